#include "gameplay/render/meshes/MergedMeshWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace Lumivane::Gameplay::Render {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

constexpr int kInitialVertices = 256;
constexpr int kInitialIndices = 1024;

int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

// Signed distance of a vertex to plane k of the line sprite's square (u >= 0, u <= 1, v >= 0,
// v <= 1); negative outside.
float LineDistance(const MergedVertex& v, int plane) {
    switch (plane) {
        case 0:
            return v.uv1.x;
        case 1:
            return 1.0f - v.uv1.x;
        case 2:
            return v.uv1.y;
        default:
            return 1.0f - v.uv1.y;
    }
}

unsigned LineOutcode(const MergedVertex& v) {
    unsigned code = 0;
    for (int plane = 0; plane < 4; ++plane) {
        if (LineDistance(v, plane) < 0.0f) {
            code |= 1u << plane;
        }
    }
    return code;
}

// Clip-space planes w + x, w - x, w + y, w - y, w + z, w - z.
float ClipDistance(const Vector4& p, int plane) {
    switch (plane) {
        case 0:
            return p.w + p.x;
        case 1:
            return p.w - p.x;
        case 2:
            return p.w + p.y;
        case 3:
            return p.w - p.y;
        case 4:
            return p.w + p.z;
        default:
            return p.w - p.z;
    }
}

unsigned ClipOutcode(const Vector4& p) {
    unsigned code = 0;
    for (int plane = 0; plane < 6; ++plane) {
        if (ClipDistance(p, plane) < 0.0f) {
            code |= 1u << plane;
        }
    }
    return code;
}

}  // namespace

void MergedMeshWriter::BoundsBox::Add(const BoundsBox& other) {
    if (!other.empty) {
        Add(other.min);
        Add(other.max);
    }
}

MergedMeshWriter::MergedMeshWriter()
    : body_(kInitialIndices),
      sides_(kInitialIndices),
      clip_(kInitialIndices),
      column_parameter_(std::numeric_limits<float>::quiet_NaN()) {}

void MergedMeshWriter::Reset(Engine::Mesh& mesh) {
    if (!(mesh.Layout() == MergedVertex::Layout())) {
        mesh.SetVertexBufferParams(0, MergedVertex::Layout());
    }
    mesh_ = &mesh;
    vertices_ = mesh.VertexStorage<MergedVertex>();
    vertex_count_ = 0;
    body_count_ = 0;
    side_count_ = 0;
    has_body_ = false;
    has_sides_ = false;
    running_ = {};
    total_ = {};
}

void MergedMeshWriter::SetSprites(const AtlasRect& body, const AtlasRect& line, bool kind) {
    body_rect_ = body;
    line_rect_ = line;
    kind_value_ = kind ? 0.25f : 0.0f;
    line_corner_uv_ = line.Map(0.0f, 0.0f);
    column_parameter_ = std::numeric_limits<float>::quiet_NaN();
}

void MergedMeshWriter::Grow(int needed) {
    Engine::Mesh& mesh = *mesh_;
    mesh.SetVertexBufferParams(std::max(needed, kInitialVertices), MergedVertex::Layout());
    vertices_ = mesh.VertexStorage<MergedVertex>();
}

int MergedMeshWriter::AddVertex(Vector3 position) {
    int index = 0;
    Append(position, index);
    return index;
}

int MergedMeshWriter::AddPlainVertex(Vector3 position, Vector2 atlas_uv, float parameter, Color32 color) {
    int index = 0;
    MergedVertex& v = Append(position, index);
    v.color = ColorValue(color);
    v.uv0 = {atlas_uv.x, atlas_uv.y, parameter, 1.0f};
    v.uv1 = {0.0f, 0.0f, 0.0f, 2.0f};
    v.uv2 = Vector4::Zero();
    v.uv3 = Vector2::Zero();
    return index;
}

void MergedMeshWriter::AddSideQuad(Vector3 p0,
                                   Vector3 p1,
                                   Vector3 offset,
                                   Vector2 parameters0,
                                   Vector2 parameters1,
                                   Color32 color) {
    if (offset.SqrMagnitude() < 1e-8f) {
        return;
    }
    const int i = AddSideVertex(p0, parameters0.x, parameters0.y, 0.0f, color);
    AddSideVertex(p1, parameters1.x, parameters1.y, 0.0f, color);
    AddSideVertex(p0 + offset, parameters0.x, parameters0.y, 1.0f, color);
    AddSideVertex(p1 + offset, parameters1.x, parameters1.y, 1.0f, color);
    AddSideQuadIndices(i, i + 1, i + 2, i + 3);
}

void MergedMeshWriter::FlushBounds() {
    total_.Add(running_);
    running_ = {};
}

Vector3 MergedMeshWriter::RunningCenter() const {
    return running_.empty ? Vector3::Zero() : (running_.min + running_.max) * 0.5f;
}

void MergedMeshWriter::RotateBlocks(int body_count, int side_count) {
    const auto rotate = [this](std::vector<std::uint32_t>& list, int count, int k) {
        if (k <= 0 || k >= count) {
            return;
        }
        // The first k indices are kept aside and written behind the others.
        if (static_cast<int>(scratch_.size()) < k) {
            scratch_.resize(static_cast<std::size_t>(NextPowerOfTwo(k)));
        }
        std::copy_n(list.begin(), k, scratch_.begin());
        std::copy(list.begin() + k, list.begin() + count, list.begin());
        std::copy_n(scratch_.begin(), k, list.begin() + (count - k));
    };
    rotate(body_, body_count_, body_count);
    rotate(sides_, side_count_, side_count);
}

int MergedMeshWriter::ClipTriangle(int a, int b, int c, unsigned outside) {
    // The polygon refers to its vertices instead of copying them: an index into the vertex array
    // when it is a corner of the triangle or a crossing written there, else -1 - k for vertex k of
    // the clip pool. A crossing of one plane lies inside the other plane of its axis, so when the
    // triangle leaves the square along one axis only no crossing is cut away again, and each is
    // written straight behind the frame's vertices. Across both axes the crossings wait in the
    // pool until the polygon is final.
    const bool direct = (outside & 0x3u) == 0 || (outside & 0xCu) == 0;
    // A plane adds at most two crossings, so four planes never write more than eight.
    if (vertex_count_ + 8 > static_cast<int>(vertices_.size())) {
        Grow(vertex_count_ + 8);
    }
    const int first_crossing = vertex_count_;
    const auto vertex = [this](int ref) -> const MergedVertex& {
        return ref >= 0 ? vertices_[static_cast<std::size_t>(ref)]
                        : clip_pool_[static_cast<std::size_t>(-1 - ref)];
    };
    auto* input = &clip_polygons_[0];
    auto* output = &clip_polygons_[1];
    (*input)[0] = a;
    (*input)[1] = b;
    (*input)[2] = c;
    int count = 3;
    int pooled = 0;
    for (int plane = 0; plane < 4 && count > 0; ++plane) {
        if ((outside & (1u << plane)) == 0) {
            continue;
        }
        // Each corner's distance is taken once, not once for each of its two edges.
        float distance[8];
        for (int k = 0; k < count; ++k) {
            distance[k] = LineDistance(vertex((*input)[static_cast<std::size_t>(k)]), plane);
        }
        int written = 0;
        for (int k = 0; k < count; ++k) {
            const int next = k + 1 == count ? 0 : k + 1;
            const int from_ref = (*input)[static_cast<std::size_t>(k)];
            const float d_from = distance[k];
            const float d_to = distance[next];
            if (d_from >= 0.0f) {
                (*output)[static_cast<std::size_t>(written++)] = from_ref;
            }
            if ((d_from >= 0.0f) != (d_to >= 0.0f)) {
                const MergedVertex crossing = MergedVertex::Lerp(
                    vertex(from_ref), vertex((*input)[static_cast<std::size_t>(next)]), d_from / (d_from - d_to));
                int ref = 0;
                if (direct) {
                    ref = vertex_count_++;
                    vertices_[static_cast<std::size_t>(ref)] = crossing;
                } else {
                    ref = -1 - pooled;
                    clip_pool_[static_cast<std::size_t>(pooled++)] = crossing;
                }
                (*output)[static_cast<std::size_t>(written++)] = ref;
            }
        }
        count = written;
        std::swap(input, output);
    }
    if (count < 3) {
        vertex_count_ = first_crossing;
        return 0;
    }
    // The polygon is fanned; crossings still in the pool are appended now.
    std::array<std::uint32_t, 8> fan{};
    for (int k = 0; k < count; ++k) {
        const int ref = (*input)[static_cast<std::size_t>(k)];
        if (ref >= 0) {
            fan[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(ref);
        } else {
            vertices_[static_cast<std::size_t>(vertex_count_)] = clip_pool_[static_cast<std::size_t>(-1 - ref)];
            fan[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(vertex_count_++);
        }
    }
    const int needed = clip_count_ + (count - 2) * 3;
    if (needed > static_cast<int>(clip_.size())) {
        clip_.resize(static_cast<std::size_t>(NextPowerOfTwo(needed)));
    }
    std::uint32_t* out = clip_.data() + clip_count_;
    for (int k = 1; k + 1 < count; ++k) {
        *out++ = fan[0];
        *out++ = fan[static_cast<std::size_t>(k)];
        *out++ = fan[static_cast<std::size_t>(k + 1)];
    }
    clip_count_ = needed;
    return count - 2;
}

int MergedMeshWriter::ClipLines(int n) {
    clip_count_ = 0;
    for (int t = 0; t + 2 < n; t += 3) {
        const int a = static_cast<int>(body_[static_cast<std::size_t>(t)]);
        const int b = static_cast<int>(body_[static_cast<std::size_t>(t + 1)]);
        const int c = static_cast<int>(body_[static_cast<std::size_t>(t + 2)]);
        const MergedVertex& va = vertices_[static_cast<std::size_t>(a)];
        const MergedVertex& vb = vertices_[static_cast<std::size_t>(b)];
        const MergedVertex& vc = vertices_[static_cast<std::size_t>(c)];
        const unsigned ca = LineOutcode(va);
        const unsigned cb = LineOutcode(vb);
        const unsigned cc = LineOutcode(vc);
        if ((ca & cb & cc) != 0) {
            continue;
        }
        const bool first_high = va.uv0.z >= 0.5f;
        const bool same_side = (vb.uv0.z >= 0.5f) == first_high && (vc.uv0.z >= 0.5f) == first_high;
        const unsigned outside = ca | cb | cc;
        if (outside != 0 && same_side) {
            ClipTriangle(a, b, c, outside);
            continue;
        }
        if (clip_count_ + 3 > static_cast<int>(clip_.size())) {
            clip_.resize(static_cast<std::size_t>(NextPowerOfTwo(clip_count_ + 3)));
        }
        clip_[static_cast<std::size_t>(clip_count_++)] = static_cast<std::uint32_t>(a);
        clip_[static_cast<std::size_t>(clip_count_++)] = static_cast<std::uint32_t>(b);
        clip_[static_cast<std::size_t>(clip_count_++)] = static_cast<std::uint32_t>(c);
    }
    return clip_count_;
}

const MergedMeshWriter::CoveragePoint& MergedMeshWriter::ClipPoint(const Engine::Matrix4x4& matrix,
                                                                   std::uint32_t index) {
    CoveragePoint& point = coverage_points_[index];
    if (point.stamp != coverage_stamp_) {
        point.stamp = coverage_stamp_;
        point.clip = matrix * Vector4{vertices_[index].position, 1.0f};
        point.code = ClipOutcode(point.clip);
        if (point.clip.w > 0.0f) {
            point.device = {point.clip.x / point.clip.w, point.clip.y / point.clip.w};
        }
    }
    return point;
}

float MergedMeshWriter::Coverage(const Engine::Matrix4x4& matrix, int n) {
    if (body_count_ == 0) {
        screen_rect_ = Vector4::Zero();
        return 0.0f;
    }
    // Quads and strips share their vertices between triangles: each is taken to clip space once per
    // call, and a stamp tells which entries belong to this call.
    if (static_cast<int>(coverage_points_.size()) < vertex_count_) {
        coverage_points_.resize(static_cast<std::size_t>(NextPowerOfTwo(vertex_count_)));
    }
    if (++coverage_stamp_ == 0) {
        for (CoveragePoint& point : coverage_points_) {
            point.stamp = 0;
        }
        coverage_stamp_ = 1;
    }
    Vector2 rect_min{1.0f, 1.0f};
    Vector2 rect_max{-1.0f, -1.0f};
    bool extended = false;
    float sum = 0.0f;
    std::array<Vector2, 12> projected{};
    for (int t = 0; t + 2 < body_count_; t += 3) {
        const CoveragePoint* corners[3];
        unsigned and_code = ~0u;
        unsigned or_code = 0;
        for (int k = 0; k < 3; ++k) {
            corners[k] = &ClipPoint(matrix, body_[static_cast<std::size_t>(t + k)]);
            and_code &= corners[k]->code;
            or_code |= corners[k]->code;
        }
        if (and_code != 0) {
            continue;
        }
        int projected_count = 0;
        if (or_code == 0) {
            // Inside every plane: the triangle is its own polygon and its corners are projected.
            if (corners[0]->clip.w <= 0.0f) {
                continue;
            }
            for (const CoveragePoint* corner : corners) {
                if (corner->clip.w > 0.0f) {
                    rect_min = Vector2::Min(rect_min, corner->device);
                    rect_max = Vector2::Max(rect_max, corner->device);
                    projected[static_cast<std::size_t>(projected_count++)] = corner->device;
                }
            }
            extended = extended || projected_count > 0;
        } else {
            auto* input = &clip_space_[0];
            auto* output = &clip_space_[1];
            for (int k = 0; k < 3; ++k) {
                (*input)[static_cast<std::size_t>(k)] = corners[k]->clip;
            }
            int count = 3;
            for (int plane = 0; plane < 6 && count > 0; ++plane) {
                if ((or_code & (1u << plane)) == 0) {
                    continue;
                }
                int written = 0;
                for (int k = 0; k < count; ++k) {
                    const Vector4 from = (*input)[static_cast<std::size_t>(k)];
                    const Vector4 to = (*input)[static_cast<std::size_t>((k + 1) % count)];
                    const float d_from = ClipDistance(from, plane);
                    const float d_to = ClipDistance(to, plane);
                    if (d_from >= 0.0f) {
                        (*output)[static_cast<std::size_t>(written++)] = from;
                    }
                    if ((d_from >= 0.0f) != (d_to >= 0.0f)) {
                        (*output)[static_cast<std::size_t>(written++)] =
                            from + (to - from) * (d_from / (d_from - d_to));
                    }
                }
                count = written;
                std::swap(input, output);
            }
            if (count < 3 || (*input)[0].w <= 0.0f) {
                continue;
            }
            // Projected points of the polygon (those in front of the camera) in device coordinates.
            for (int k = 0; k < count; ++k) {
                const Vector4 p = (*input)[static_cast<std::size_t>(k)];
                if (p.w > 0.0f) {
                    const Vector2 q{p.x / p.w, p.y / p.w};
                    rect_min = Vector2::Min(rect_min, q);
                    rect_max = Vector2::Max(rect_max, q);
                    extended = true;
                    projected[static_cast<std::size_t>(projected_count++)] = q;
                }
            }
        }
        if (t >= n) {
            continue;
        }
        for (int k = 1; k + 1 < projected_count; ++k) {
            const Vector2 a{projected[k].x - projected[0].x, projected[k].y - projected[0].y};
            const Vector2 b{projected[k + 1].x - projected[0].x, projected[k + 1].y - projected[0].y};
            sum += std::fabs(a.x * b.y - a.y * b.x) * 0.125f;
        }
    }
    screen_rect_ = extended ? Vector4{(rect_min.x + 1.0f) * 0.5f, (rect_min.y + 1.0f) * 0.5f,
                                      (rect_max.x + 1.0f) * 0.5f, (rect_max.y + 1.0f) * 0.5f}
                            : Vector4::Zero();
    return sum;
}

void MergedMeshWriter::Finish(int n) {
    if (vertex_count_ == 0) {
        return;
    }
    const int own_vertices = vertex_count_;
    ClipLines(n);
    Engine::Mesh& mesh = *mesh_;
    // The vertices are in place already; the mesh re-declares its buffers only when its
    // power-of-two capacity grew.
    mesh.SetVertexBufferParams(vertex_count_, MergedVertex::Layout());
    mesh.MarkVerticesWritten(0, vertex_count_);
    const int total = std::max(side_count_ + body_count_ + clip_count_, 1);
    mesh.SetIndexBufferParams(total);
    mesh.SetIndexBufferData(sides_, 0, 0, side_count_);
    mesh.SetIndexBufferData(body_, 0, side_count_, body_count_);
    mesh.SetIndexBufferData(clip_, 0, side_count_ + body_count_, clip_count_);
    FlushBounds();
    const Engine::Bounds bounds =
        total_.empty ? Engine::Bounds{} : Engine::Bounds::FromMinMax(total_.min, total_.max);
    mesh.SetSubMeshCount(3);
    const int starts[3] = {0, side_count_, side_count_ + body_count_};
    const int counts[3] = {side_count_, body_count_, clip_count_};
    for (int k = 0; k < 3; ++k) {
        Engine::SubMeshDescriptor sub(starts[k], counts[k]);
        sub.vertex_count = vertex_count_;
        sub.bounds = bounds;
        mesh.SetSubMesh(k, sub);
    }
    mesh.SetBounds(bounds);
    vertex_count_ = own_vertices;
}

}  // namespace Lumivane::Gameplay::Render

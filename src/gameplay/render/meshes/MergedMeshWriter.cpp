/*
 * Collects a frame's vertices and triangle indices, cuts the lines out of the body triangles and
 * hands the result to the mesh as three submeshes. Reset binds the mesh and takes its vertex
 * storage, the emitters and ReserveBlock append at the running counters, and Finish clips, copies
 * the index lists and sets the bounds. The sizes of the index vectors serve as capacity, while the
 * counters tell how much is in use. Parallel steps write to separate places for each run, and
 * storage that they share is grown only between them.
 */
#include "gameplay/render/meshes/MergedMeshWriter.h"

#include <algorithm>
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

// The smallest power of two not below value: 300 gives 512, and zero or less gives 1. The value
// must not exceed 2^30, the largest power of two an int holds.
int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

}  // namespace

// An empty box is skipped because its corners are no real points. For a filled one the two corners
// are enough to form the union.
void MergedMeshWriter::BoundsBox::Add(const BoundsBox& other) {
    if (!other.empty) {
        Add(other.min);
        Add(other.max);
    }
}

// The lists start at full size, not merely reserved, because entries are written by index. NaN is
// unequal to every number, so the first BodyColumnUV call computes its value instead of returning
// the unset cache.
MergedMeshWriter::MergedMeshWriter(int worker_count)
    : body_(kInitialIndices),
      sides_(kInitialIndices),
      clip_(kInitialIndices),
      column_parameter_(std::numeric_limits<float>::quiet_NaN()),
      parallel_(worker_count) {}

void MergedMeshWriter::Reset(Engine::Mesh& mesh) {
    // The storage is viewed as MergedVertex below, so a mesh with another layout has to be
    // re-declared first.
    if (!(mesh.Layout() == MergedVertex::Layout())) {
        mesh.SetVertexBufferParams(0, MergedVertex::Layout());
    }
    mesh_ = &mesh;
    vertices_ = mesh.VertexStorage<MergedVertex>();
    // The frame's batches run on the workers shortly; wake them now rather than at the first run.
    parallel_.Wake();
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
    // The cached column UV came from the previous body rect. NaN forces a new one even if the next
    // v is the same.
    column_parameter_ = std::numeric_limits<float>::quiet_NaN();
}

void MergedMeshWriter::Grow(int needed) {
    Engine::Mesh& mesh = *mesh_;
    mesh.SetVertexBufferParams(std::max(needed, kInitialVertices), MergedVertex::Layout());
    // Growing can move the storage, so the old span and any Block or vertex reference taken from
    // it must not be used afterwards.
    vertices_ = mesh.VertexStorage<MergedVertex>();
}

// Writes the position alone; the colour and texture coordinates keep whatever the storage holds at
// that index.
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
    // The last component tells the vertex kinds apart: 2 here, 0 or 0.25 for bodies, 1 or 1.25 for
    // sides.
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
    // Compared squared, which saves the root: 1e-8 is the square of 1e-4.
    if (offset.SqrMagnitude() < 1e-8f) {
        return;
    }
    const int i = AddSideVertex(p0, parameters0.x, parameters0.y, 0.0f, color);
    AddSideVertex(p1, parameters1.x, parameters1.y, 0.0f, color);
    AddSideVertex(p0 + offset, parameters0.x, parameters0.y, 1.0f, color);
    AddSideVertex(p1 + offset, parameters1.x, parameters1.y, 1.0f, color);
    // Append numbers vertices consecutively, so the first index gives the other three. With i = 8
    // the triangles are (8, 9, 10) and (9, 11, 10).
    AddSideQuadIndices(i, i + 1, i + 2, i + 3);
}

MergedMeshWriter::Block MergedMeshWriter::ReserveBlock(int vertex_count,
                                                       int body_count,
                                                       int side_count,
                                                       bool body,
                                                       bool sides) {
    // All growing comes before the spans are taken, since a resize afterwards would leave them
    // pointing at old memory.
    if (vertex_count_ + vertex_count > static_cast<int>(vertices_.size())) {
        Grow(vertex_count_ + vertex_count);
    }
    Reserve(body_, body_count_ + body_count);
    Reserve(sides_, side_count_ + side_count);
    const Block block{
        vertices_.subspan(static_cast<std::size_t>(vertex_count_), static_cast<std::size_t>(vertex_count)),
        vertex_count_,
        std::span(body_).subspan(static_cast<std::size_t>(body_count_), static_cast<std::size_t>(body_count)),
        std::span(sides_).subspan(static_cast<std::size_t>(side_count_),
                                  static_cast<std::size_t>(side_count))};
    // The counters move only now because the spans above start at their old values. The reserved
    // entries count as used at once, so the caller has to fill every one of them.
    vertex_count_ += vertex_count;
    body_count_ += body_count;
    side_count_ += side_count;
    has_body_ = has_body_ || body;
    has_sides_ = has_sides_ || sides;
    return block;
}

// Positions in a block bypass Append, which otherwise extends the running box.
void MergedMeshWriter::AddBounds(const BoundsBox& bounds) {
    running_.Add(bounds);
}

// Closes the current group of positions: its box joins the frame's total and a new one starts, so
// RunningCenter covers only what was added since the last flush.
void MergedMeshWriter::FlushBounds() {
    total_.Add(running_);
    running_ = {};
}

Vector3 MergedMeshWriter::RunningCenter() const {
    return running_.empty ? Vector3::Zero() : (running_.min + running_.max) * 0.5f;
}

// Changes the order of the indices only; the vertices stay put. With 18 indices and k = 6, the
// last 12 move to the front and the first 6 end at places 12 to 17. A k of zero or of the whole
// count would change nothing and returns early.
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
        // The ranges may overlap, which a forward copy allows because the destination begins
        // before the source.
        std::copy(list.begin() + k, list.begin() + count, list.begin());
        std::copy_n(scratch_.begin(), k, list.begin() + (count - k));
    };
    rotate(body_, body_count_, body_count);
    rotate(sides_, side_count_, side_count);
}

// Rounds down to whole triangles, so n = 10 gives 9 indices, and a negative n gives an empty span.
// n must stay within the body list.
std::span<const std::uint32_t> MergedMeshWriter::BodyTriangles(int n) const {
    return {body_.data(), static_cast<std::size_t>(std::max(n, 0) / 3 * 3)};
}

// Rounds up so that a partial run counts: 300 triangles make (300 + 127) / 128 = 3 runs, and none
// make 0.
int MergedMeshWriter::RunCount(std::span<const std::uint32_t> triangles) {
    return static_cast<int>((triangles.size() / 3 + kRunTriangles - 1) / kRunTriangles);
}

// The last run takes what is left: of 300 triangles, run 2 starts at index 768 and holds 132
// indices. run must be below RunCount, or the unsigned subtraction wraps.
std::span<const std::uint32_t> MergedMeshWriter::Run(std::span<const std::uint32_t> triangles, int run) {
    const std::size_t first = static_cast<std::size_t>(run) * kRunTriangles * 3;
    return triangles.subspan(first, std::min<std::size_t>(kRunTriangles * 3, triangles.size() - first));
}

// Works in two parallel passes. Each run is first clipped into its own clipper, then the counts
// are summed into start positions, and with the space known the runs copy their results side by
// side.
int MergedMeshWriter::ClipLines(int n) {
    const std::span<const std::uint32_t> body = BodyTriangles(n);
    const int runs = RunCount(body);
    // Sized before the threads start, because they index these vectors and a resize would move the
    // elements under them.
    if (static_cast<int>(clippers_.size()) < runs) {
        clippers_.resize(static_cast<std::size_t>(runs));
        clip_bases_.resize(static_cast<std::size_t>(runs));
    }
    const std::span<const MergedVertex> vertices = vertices_.first(static_cast<std::size_t>(vertex_count_));
    auto clip = [&](int run) { clippers_[static_cast<std::size_t>(run)].Clip(vertices, Run(body, run)); };
    parallel_.Run(runs, clip);
    // The runs are joined in order: crossings behind the frame's vertices, indices one after another.
    int crossings = 0;
    int indices = 0;
    for (int run = 0; run < runs; ++run) {
        const LineClipper& clipper = clippers_[static_cast<std::size_t>(run)];
        // Each run starts where the earlier ones end. With 100 vertices and 6 crossings in run 0,
        // run 1 writes its crossings from vertex 106.
        clip_bases_[static_cast<std::size_t>(run)] = {vertex_count_ + crossings, indices};
        crossings += clipper.CrossingCount();
        indices += clipper.IndexCount();
    }
    // The span used for clipping may be stale after this; the join reads the vertices_ member,
    // which Grow has renewed.
    if (vertex_count_ + crossings > static_cast<int>(vertices_.size())) {
        Grow(vertex_count_ + crossings);
    }
    if (indices > static_cast<int>(clip_.size())) {
        clip_.resize(static_cast<std::size_t>(NextPowerOfTwo(indices)));
    }
    auto join = [&](int run) {
        const std::array<int, 2> base = clip_bases_[static_cast<std::size_t>(run)];
        clippers_[static_cast<std::size_t>(run)].CopyTo(
            vertices_, base[0], std::span(clip_).subspan(static_cast<std::size_t>(base[1])));
    };
    parallel_.Run(runs, join);
    // The crossings count as vertices from here on, until Finish puts the old count back.
    vertex_count_ += crossings;
    clip_count_ = indices;
    return clip_count_;
}

float MergedMeshWriter::Coverage(const Engine::Matrix4x4& matrix, int n) {
    // The rectangle is cleared as well, so that one from an earlier call does not linger.
    if (body_count_ == 0) {
        screen_rect_ = Vector4::Zero();
        return 0.0f;
    }
    const std::span<const std::uint32_t> body = BodyTriangles(body_count_);
    const int runs = RunCount(body);
    if (static_cast<int>(meters_.size()) < runs) {
        meters_.resize(static_cast<std::size_t>(runs));
    }
    const std::span<const MergedVertex> vertices = vertices_.first(static_cast<std::size_t>(vertex_count_));
    auto measure = [&](int run) {
        // The limit n is passed relative to the start of the run: for n = 500, run 0 gets 500, run
        // 1 gets 116 and run 2 gets -268. Runs past n are still measured because the rectangle
        // takes in all bodies.
        meters_[static_cast<std::size_t>(run)].Measure(matrix, vertices, Run(body, run),
                                                       n - run * kRunTriangles * 3);
    };
    parallel_.Run(runs, measure);
    // Joined in run order, so the sum is the same on every machine.
    Vector2 rect_min{1.0f, 1.0f};
    Vector2 rect_max{-1.0f, -1.0f};
    bool extended = false;
    float sum = 0.0f;
    for (int run = 0; run < runs; ++run) {
        const CoverageMeter& meter = meters_[static_cast<std::size_t>(run)];
        sum += meter.Sum();
        if (meter.Extended()) {
            extended = true;
            rect_min = Vector2::Min(rect_min, meter.RectMin());
            rect_max = Vector2::Max(rect_max, meter.RectMax());
        }
    }
    // Maps the range -1 to 1 onto 0 to 1, so -0.5 becomes 0.25. Without an extended run the
    // inverted start values would give (1, 1, 0, 0), hence the explicit zero.
    screen_rect_ = extended ? Vector4{(rect_min.x + 1.0f) * 0.5f, (rect_min.y + 1.0f) * 0.5f,
                                      (rect_max.x + 1.0f) * 0.5f, (rect_max.y + 1.0f) * 0.5f}
                            : Vector4::Zero();
    return sum;
}

void MergedMeshWriter::Finish(int n) {
    if (vertex_count_ == 0) {
        return;
    }
    // Kept because ClipLines adds its crossings to the count, which has to be restored at the end.
    const int own_vertices = vertex_count_;
    ClipLines(n);
    Engine::Mesh& mesh = *mesh_;
    // The vertices are in place already; the mesh re-declares its buffers only when its
    // power-of-two capacity grew.
    mesh.SetVertexBufferParams(vertex_count_, MergedVertex::Layout());
    mesh.MarkVerticesWritten(0, vertex_count_);
    const int used = side_count_ + body_count_ + clip_count_;
    // Asks for at least one index even when all three lists are empty.
    mesh.SetIndexBufferParams(std::max(used, 1));
    // The three lists one after another, copied in pieces on the workers.
    const std::span<std::uint32_t> indices = mesh.IndexStorage();
    const std::array<std::span<const std::uint32_t>, 3> lists = {
        std::span<const std::uint32_t>(sides_).first(static_cast<std::size_t>(side_count_)),
        std::span<const std::uint32_t>(body_).first(static_cast<std::size_t>(body_count_)),
        std::span<const std::uint32_t>(clip_).first(static_cast<std::size_t>(clip_count_))};
    // Each piece is a window over the joined lists and copies its overlap with each of them. With
    // 3000 side and 3000 body indices, piece 0 takes all sides and 1096 body indices, and piece 1
    // takes the remaining 1904.
    auto copy = [&](int piece) {
        const std::size_t begin = static_cast<std::size_t>(piece) * kCopyIndices;
        const std::size_t end = std::min(begin + kCopyIndices, static_cast<std::size_t>(used));
        std::size_t list_start = 0;
        for (const std::span<const std::uint32_t> list : lists) {
            const std::size_t from = std::max(begin, list_start);
            const std::size_t to = std::min(end, list_start + list.size());
            if (from < to) {
                std::copy(list.begin() + static_cast<std::ptrdiff_t>(from - list_start),
                          list.begin() + static_cast<std::ptrdiff_t>(to - list_start),
                          indices.begin() + static_cast<std::ptrdiff_t>(from));
            }
            list_start += list.size();
        }
    };
    parallel_.Run((used + kCopyIndices - 1) / kCopyIndices, copy);
    mesh.MarkIndicesWritten(0, used);
    // Must come before total_ is read, or the positions since the last flush would be missing from
    // the bounds.
    FlushBounds();
    const Engine::Bounds bounds =
        total_.empty ? Engine::Bounds{} : Engine::Bounds::FromMinMax(total_.min, total_.max);
    mesh.SetSubMeshCount(3);
    // These starts have to follow the order of the lists copied above: 12 side and 30 body indices
    // put the lines at 42.
    const int starts[3] = {0, side_count_, side_count_ + body_count_};
    const int counts[3] = {side_count_, body_count_, clip_count_};
    for (int k = 0; k < 3; ++k) {
        Engine::SubMeshDescriptor sub(starts[k], counts[k]);
        // Still includes the crossings, which the line submesh refers to.
        sub.vertex_count = vertex_count_;
        sub.bounds = bounds;
        mesh.SetSubMesh(k, sub);
    }
    mesh.SetBounds(bounds);
    vertex_count_ = own_vertices;
}

}  // namespace Lumivane::Gameplay::Render

/*
 * Reduces a recorded draw list in two stages. Merge copies the draws and makes one pass over them,
 * projecting the bounds of each eligible mesh to the screen and either linking the draw into a
 * recent batch or opening a new one. It then rebuilds the list from the batches, and Write bakes a
 * batch of two or more draws into a mesh kept per vertex layout. The lists of one Merge refer to
 * each other by index, while the vertex budget and the meshes' fill counts run on until the frame
 * number changes.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/Time.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

// Seeds the minimum and maximum searches, and bounds the box of a draw whose place on screen is
// unknown, so that it overlaps everything.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Room for the device's own rounding of edges that only touch.
constexpr float kPaddingPixels = 2.0f;

// Byte offset of a three-float position, or -1 when the layout has none or has normals that a
// move to world space would have to turn too.
int PositionOffset(const VertexLayout& layout) {
    if (layout.Has(VertexAttribute::Normal))
        return -1;
    for (int i = 0; i < layout.AttributeCount(); ++i) {
        const VertexAttributeDescriptor& attribute = layout.Attribute(i);
        if (attribute.attribute == VertexAttribute::Position)
            return attribute.format == VertexAttributeFormat::Float32 && attribute.dimension == 3
                       ? layout.Offset(i)
                       : -1;
    }
    return -1;
}

// The order of the tests matters: mesh, material and shader are known to be non-null, and the pass
// and submesh indices in range, before they are used. SameKind and DepthOnly rely on this and are
// called only for draws that passed.
bool Batchable(const DrawCommand& draw) {
    const Mesh* mesh = draw.mesh;
    if (mesh == nullptr || draw.material == nullptr || draw.target != nullptr ||
        mesh->VertexCount() > DrawBatcher::kMaxSourceVertices || PositionOffset(mesh->Layout()) < 0)
        return false;
    const Shader* shader = draw.material->GetShader();
    if (shader == nullptr || draw.pass_index < 0 || draw.pass_index >= shader->PassCount() ||
        !shader->Pass(draw.pass_index).batchable)
        return false;
    return draw.sub_mesh >= 0 && draw.sub_mesh < mesh->SubMeshCount() &&
           mesh->GetSubMesh(draw.sub_mesh).topology == MeshTopology::Triangles;
}

// Writes nothing but a nearer depth: such draws give the same depth buffer in any order.
bool DepthOnly(const DrawCommand& draw) {
    const RenderState& state = draw.material->GetShader()->Pass(draw.pass_index).state;
    // Without depth writes there is no order to keep. With them, only a test that lets the nearer
    // value win ends in the same buffer whichever draw comes first.
    const bool nearest_wins = !state.depth_write || state.depth_test == CompareFunction::Less ||
                              state.depth_test == CompareFunction::LessEqual;
    return !state.color_write && !state.stencil.enabled &&
           !(draw.stencil_override.has_value() && draw.stencil_override->enabled) && nearest_wins;
}

// Pass names are compared as pointers, so equal text stored at two addresses keeps draws apart.
// Targets need no comparison because Batchable admits only draws with a null one.
bool SameKind(const DrawCommand& a, const DrawCommand& b) {
    return a.material == b.material && a.pass_index == b.pass_index &&
           a.main_texture_override == b.main_texture_override && a.user_value == b.user_value &&
           a.stencil_override == b.stencil_override && a.pass_name == b.pass_name &&
           a.mesh->Layout() == b.mesh->Layout();
}

// Edges that merely touch count as overlapping, which errs towards keeping the recorded order.
bool Overlap(const auto& a, const auto& b) {
    return a.min_x <= b.max_x && b.min_x <= a.max_x && a.min_y <= b.max_y && b.min_y <= a.max_y;
}

}  // namespace

void DrawBatcher::Merge(const Camera& camera, std::vector<DrawCommand>& draws, std::size_t first) {
    // A merge needs at least two draws. Adding to first, rather than subtracting it from the
    // unsigned size, cannot wrap when first lies past the end.
    if (draws.size() < first + 2)
        return;
    // The first Merge of a new frame rewinds the fill counts but keeps the meshes, so their
    // storage is written again from the start. Later merges in the same frame append, because
    // draws already handed out still refer to the earlier ranges.
    if (Time::FrameCount() != frame_) {
        frame_ = Time::FrameCount();
        frame_vertices_ = 0;
        for (FrameMesh& entry : meshes_)
            entry.vertices = entry.indices = entry.sub_meshes = 0;
    }
    // The draws are copied because the tail of the list is later rebuilt from them. Entry i of
    // members_ describes entry i of source_.
    source_.assign(draws.begin() + static_cast<std::ptrdiff_t>(first), draws.end());
    members_.clear();
    batches_.clear();
    const Matrix4x4 view_projection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Rect pixels = camera.PixelRect();
    // Device coordinates span 2 units across the viewport, so one pixel is 2 / width. At 1920
    // pixels the padding is 4 / 1920, about 0.002. The lower limit of one pixel avoids dividing by
    // zero.
    const float pad_x = 2.0f * kPaddingPixels / std::max(pixels.width, 1.0f);
    const float pad_y = 2.0f * kPaddingPixels / std::max(pixels.height, 1.0f);
    bool merged_any = false;
    for (std::size_t i = 0; i < source_.size(); ++i) {
        const DrawCommand& draw = source_[i];
        const bool batchable = Batchable(draw);
        // Starts as a box covering everything. A draw that cannot batch keeps it, and so does one
        // with a bounds corner at or behind the camera plane, where dividing by w would give a
        // meaningless position.
        Member member{{-kInfinity, -kInfinity, kInfinity, kInfinity}, -1};
        int target = -1;
        if (batchable) {
            // The corners of the mesh bounds on screen; a corner behind the camera could be anywhere.
            const Matrix4x4 to_clip = view_projection * draw.object_to_world;
            const Bounds& bounds = draw.mesh->GetBounds();
            const Vector3 low = bounds.Min();
            const Vector3 high = bounds.Max();
            ScreenBox box{kInfinity, kInfinity, -kInfinity, -kInfinity};
            for (int corner = 0; corner < 8; ++corner) {
                const Vector4 clip =
                    to_clip * Vector4{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                      (corner & 4) != 0 ? high.z : low.z, 1.0f};
                if (clip.w <= 1e-6f) {
                    box = member.box;
                    break;
                }
                box.min_x = std::min(box.min_x, clip.x / clip.w - pad_x);
                box.max_x = std::max(box.max_x, clip.x / clip.w + pad_x);
                box.min_y = std::min(box.min_y, clip.y / clip.w - pad_y);
                box.max_y = std::max(box.max_y, clip.y / clip.w + pad_y);
            }
            member.box = box;
            // With 20 batches the search runs from 19 down to 4, which is kLookBack of them.
            const std::size_t oldest = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
            for (std::size_t b = batches_.size(); b-- > oldest;) {
                const Batch& batch = batches_[b];
                // Joining an earlier batch would carry this draw ahead of one that does not batch,
                // so the search ends here.
                if (!batch.open)
                    break;
                // The search stops at the nearest batch of the same kind even if the draw cannot
                // join it. The draw then opens a new batch, which later draws of that kind will
                // find first.
                if (SameKind(source_[static_cast<std::size_t>(batch.first)], draw)) {
                    if (batch.vertices + draw.mesh->VertexCount() <= kMaxBatchVertices &&
                        ApartFromBatchesAfter(b, member.box, batch.depth_only))
                        target = static_cast<int>(b);
                    break;
                }
            }
        }
        // Added for unbatchable draws too, so that indices into members_ and source_ stay equal.
        members_.push_back(member);
        const int index = static_cast<int>(i);
        const int vertices = draw.mesh != nullptr ? draw.mesh->VertexCount() : 0;
        const int indices = batchable ? draw.mesh->GetSubMesh(draw.sub_mesh).index_count : 0;
        if (target < 0) {
            // A new batch has the same first and last index, which later marks it as having
            // nothing to merge.
            batches_.push_back(
                {index, index, member.box, vertices, indices, batchable, batchable && DepthOnly(draw)});
            continue;
        }
        Batch& batch = batches_[static_cast<std::size_t>(target)];
        // Appends to the batch's chain in recorded order. If draw 2 joins draw 0 past draw 1, then
        // members_[0].next becomes 2 and the list comes out as the merged 0 and 2, followed by 1.
        members_[static_cast<std::size_t>(batch.last)].next = index;
        batch.last = index;
        batch.box = {std::min(batch.box.min_x, member.box.min_x), std::min(batch.box.min_y, member.box.min_y),
                     std::max(batch.box.max_x, member.box.max_x),
                     std::max(batch.box.max_y, member.box.max_y)};
        batch.vertices += vertices;
        batch.indices += indices;
        merged_any = true;
    }
    // The list has not been touched yet, so it can stay exactly as recorded.
    if (!merged_any)
        return;
    draws.resize(first);
    for (const Batch& batch : batches_) {
        // The merged draw starts as a copy of the first member, whose material, pass and overrides
        // hold for the whole batch. Write replaces only its mesh, submesh and matrix.
        DrawCommand draw = source_[static_cast<std::size_t>(batch.first)];
        if (batch.first != batch.last && !Write(batch, draw)) {
            // No room: its draws go in one by one at its place.
            for (int m = batch.first; m >= 0; m = members_[static_cast<std::size_t>(m)].next)
                draws.push_back(source_[static_cast<std::size_t>(m)]);
            continue;
        }
        draws.push_back(draw);
    }
}

// Tells whether a draw may move ahead of the batches after the given one. The joint box of a batch
// is a quick rejection; its members are tested singly because that box also covers the gaps
// between them. Members at the left and right edges, for example, do not block a draw in the
// middle.
bool DrawBatcher::ApartFromBatchesAfter(std::size_t batch, const ScreenBox& box, bool depth_only) const {
    for (std::size_t b = batch + 1; b < batches_.size(); ++b) {
        if ((depth_only && batches_[b].depth_only) || !Overlap(batches_[b].box, box))
            continue;
        for (int m = batches_[b].first; m >= 0; m = members_[static_cast<std::size_t>(m)].next) {
            if (Overlap(members_[static_cast<std::size_t>(m)].box, box))
                return false;
        }
    }
    return true;
}

// An entry whose mesh has been destroyed is passed over and a new one added. The returned
// reference lasts only until meshes_ grows again, so it must not be held across another call.
DrawBatcher::FrameMesh& DrawBatcher::MeshFor(const VertexLayout& layout) {
    for (FrameMesh& entry : meshes_) {
        if (entry.layout == layout && entry.mesh)
            return entry;
    }
    Mesh& mesh = Mesh::Create("Batched Draws");
    mesh.MarkDynamic();
    FrameMesh& entry = meshes_.emplace_back();
    entry.layout = layout;
    entry.mesh = &mesh;
    return entry;
}

bool DrawBatcher::Write(const Batch& batch, DrawCommand& merged) {
    // Checked before anything changes, so on failure the caller can still emit the original draws.
    // The budget is shared by all layouts and has room for 16 full batches.
    if (frame_vertices_ + batch.vertices > kMaxFrameVertices)
        return false;
    frame_vertices_ += batch.vertices;
    const VertexLayout& layout = merged.mesh->Layout();
    const auto stride = static_cast<std::size_t>(layout.Stride());
    const auto position = static_cast<std::size_t>(PositionOffset(layout));
    FrameMesh& entry = MeshFor(layout);
    Mesh& mesh = *entry.mesh;
    const int first_vertex = entry.vertices;
    const int first_index = entry.indices;
    entry.vertices += batch.vertices;
    entry.indices += batch.indices;
    // Growing keeps what earlier merges of the frame wrote.
    mesh.SetVertexBufferParams(entry.vertices, layout);
    mesh.SetIndexBufferParams(entry.indices);
    // Fetched after both buffers have their new size, so that the pointers address the grown
    // storage.
    std::byte* vertices =
        mesh.VertexStorage<std::byte>().data() + static_cast<std::size_t>(first_vertex) * stride;
    std::uint32_t* indices = mesh.IndexStorage().data() + first_index;
    Vector3 low{kInfinity, kInfinity, kInfinity};
    Vector3 high{-kInfinity, -kInfinity, -kInfinity};
    // Source indices count from their own mesh's first vertex, so they are shifted by where its
    // copy begins. If the batch starts at vertex 100 and its first mesh has 4 vertices, the second
    // mesh's index 0 becomes 104.
    auto base = static_cast<std::uint32_t>(first_vertex);
    for (int m = batch.first; m >= 0; m = members_[static_cast<std::size_t>(m)].next) {
        const DrawCommand& draw = source_[static_cast<std::size_t>(m)];
        const Mesh& from = *draw.mesh;
        const std::span<const std::byte> bytes = from.VertexBytes();
        // All vertices of the source are copied even if the submesh uses only some, so a constant
        // shift is enough for its indices. Only positions are then rewritten; other attributes
        // stay as they were.
        std::memcpy(vertices, bytes.data(), bytes.size());
        for (std::byte* vertex = vertices; vertex < vertices + bytes.size(); vertex += stride) {
            Vector3 point;
            // Copied through a local because a position inside raw bytes need not be aligned for a
            // Vector3.
            std::memcpy(&point, vertex + position, sizeof(point));
            point = draw.object_to_world.MultiplyPoint3x4(point);
            std::memcpy(vertex + position, &point, sizeof(point));
            low = Vector3::Min(low, point);
            high = Vector3::Max(high, point);
        }
        vertices += bytes.size();
        const SubMeshDescriptor& sub_mesh = from.GetSubMesh(draw.sub_mesh);
        const std::span<const std::uint32_t> source = from.Indices().subspan(
            static_cast<std::size_t>(sub_mesh.index_start), static_cast<std::size_t>(sub_mesh.index_count));
        for (const std::uint32_t index : source)
            *indices++ = base + index;
        base += static_cast<std::uint32_t>(from.VertexCount());
    }
    mesh.MarkVerticesWritten(first_vertex, batch.vertices);
    mesh.MarkIndicesWritten(first_index, batch.indices);
    SubMeshDescriptor part(first_index, batch.indices);
    part.first_vertex = first_vertex;
    part.vertex_count = batch.vertices;
    part.bounds = Bounds::FromMinMax(low, high);
    mesh.SetSubMeshCount(entry.sub_meshes + 1);
    mesh.SetSubMesh(entry.sub_meshes, part);
    Bounds bounds = part.bounds;
    // Bounds must also cover the submeshes written earlier in the frame. The first submesh starts
    // afresh, which drops the bounds left from the previous frame.
    if (entry.sub_meshes > 0)
        bounds.Encapsulate(mesh.GetBounds());
    mesh.SetBounds(bounds);
    merged.mesh = &mesh;
    merged.sub_mesh = entry.sub_meshes++;
    // The vertices are already in world space, and the old matrix would move them a second time.
    merged.object_to_world = Matrix4x4::Identity();
    return true;
}

}  // namespace Engine

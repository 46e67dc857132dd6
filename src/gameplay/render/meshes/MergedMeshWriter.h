#pragma once

// The merged long-note mesh, rewritten every frame: emitters for plain sprite, body and side
// vertices, the clipping of body triangles to the line sprite's square into the line submesh, the
// screen coverage of the bodies, and the finished engine mesh (submesh 0 sides, 1 bodies and node
// sprites, 2 clipped lines). Vertices are written straight into the mesh's own storage, so nothing
// is copied when the frame is finished; index lists are the writer's own. Storage and lists grow
// by doubling or to the next power of two and never shrink, so a steady frame allocates nothing.
// Large frames are clipped and measured in runs of triangles on the writer's own worker threads,
// joined in order, so the result does not depend on the number of threads; batches may fill blocks
// of it on those threads too. Positions are in the local space of the long-note batch object.
// Called from the main thread only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/tasks/ParallelFor.h"
#include "gameplay/render/meshes/AtlasRect.h"
#include "gameplay/render/meshes/CoverageMeter.h"
#include "gameplay/render/meshes/LineClipper.h"
#include "gameplay/render/meshes/MergedVertex.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class MergedMeshWriter {
  public:
    // The corners of the positions added to it.
    struct BoundsBox {
        Engine::Vector3 min;
        Engine::Vector3 max;
        bool empty = true;
        // Inline: it runs for every vertex written.
        void Add(Engine::Vector3 point) {
            if (empty) {
                min = max = point;
                empty = false;
                return;
            }
            min = Engine::Vector3::Min(min, point);
            max = Engine::Vector3::Max(max, point);
        }
        void Add(const BoundsBox& other);
    };

    // Vertices and indices that a batch writes itself, possibly from several threads: first_vertex
    // is the index of vertices[0] in the mesh, and the index spans are parts of the body and side
    // lists. Valid until the next write to the writer.
    struct Block {
        std::span<MergedVertex> vertices;
        int first_vertex = 0;
        std::span<std::uint32_t> body;
        std::span<std::uint32_t> sides;
    };

    // worker_count: the threads besides the caller that clip, measure and write large batches.
    explicit MergedMeshWriter(int worker_count = Engine::ParallelFor::DefaultWorkerCount());

    // Starts a frame's geometry in the mesh's vertex storage; the mesh keeps its last frame until
    // Finish, which must follow in the same frame.
    void Reset(Engine::Mesh& mesh);
    // kind: slides (0.25) rather than hooks (0).
    void SetSprites(const AtlasRect& body, const AtlasRect& line, bool kind);

    int AddVertex(Engine::Vector3 position);
    int AddPlainVertex(Engine::Vector3 position,
                       Engine::Vector2 atlas_uv,
                       float parameter,
                       Engine::Color32 color);
    // The body and side emitters and the index appenders are inline, below: hook bodies and node
    // sprites write them vertex by vertex.
    int AddBodyVertex(Engine::Vector3 position,
                      float across,
                      Engine::Vector2 local,
                      float extra,
                      float width,
                      float side_value,
                      Engine::Color32 color);
    int AddSideVertex(Engine::Vector3 position, float across, float v, float w, Engine::Color32 color);
    // Four side vertices at p0, p1 and both moved by offset (w 0 and 1), with (across, v) per point;
    // nothing for an offset shorter than 1e-4.
    void AddSideQuad(Engine::Vector3 p0,
                     Engine::Vector3 p1,
                     Engine::Vector3 offset,
                     Engine::Vector2 parameters0,
                     Engine::Vector2 parameters1,
                     Engine::Color32 color);
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d);
    void AddSideQuadIndices(int a, int b, int c, int d);
    // Triangles (a, b, c) and (b, d, c) as six indices at out: the quad of AddQuad and
    // AddSideQuadIndices, for blocks written in place.
    static void WriteQuadIndices(std::uint32_t* out,
                                 std::uint32_t a,
                                 std::uint32_t b,
                                 std::uint32_t c,
                                 std::uint32_t d) {
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = b;
        out[4] = d;
        out[5] = c;
    }
    // Body rect at (0.5, v) and the body rect's axis U, cached for the last v.
    Engine::Vector4 BodyColumnUV(float v);

    // For blocks written on several threads, the pieces of the emitters without their caches: the
    // colour as the vertices hold it, the column UV of a v, and the body and side vertices from
    // those two.
    static Engine::Vector4 ColorFloats(Engine::Color32 color) {
        return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    }
    Engine::Vector4 ColumnUV(float v) const;
    MergedVertex BodyVertex(Engine::Vector3 position,
                            float across,
                            Engine::Vector2 local,
                            float extra,
                            float width,
                            float side_value,
                            Engine::Vector4 color,
                            Engine::Vector4 column) const;
    MergedVertex SideVertex(Engine::Vector3 position,
                            float across,
                            float v,
                            float w,
                            Engine::Vector4 color,
                            Engine::Vector4 column) const;
    // Appends a block of that many vertices and indices, growing the storage first; body and sides
    // tell whether it holds body and side vertices. Its positions' bounds come with AddBounds.
    Block ReserveBlock(int vertex_count, int body_count, int side_count, bool body, bool sides);
    void AddBounds(const BoundsBox& bounds);
    // The writer's worker threads, for batches that fill a block on several threads.
    Engine::ParallelFor& Workers() { return parallel_; }

    void FlushBounds();
    Engine::Vector3 RunningCenter() const;
    // Moves the first k indices of each list behind the others.
    void RotateBlocks(int body_count, int side_count);
    // Clips the first n body indices into the line list; returns its count.
    int ClipLines(int n);
    // Covered share of the screen by the body triangles of the first n indices under matrix
    // (projection * view * local-to-world); sets ScreenRect from all body triangles.
    float Coverage(const Engine::Matrix4x4& matrix, int n);
    // Clips the lines and completes the mesh: its vertex count, the three submeshes and bounds
    // (nothing when there are no vertices).
    void Finish(int n);

    int VertexCount() const { return vertex_count_; }
    int BodyIndexCount() const { return body_count_; }
    int SideIndexCount() const { return side_count_; }
    int ClipIndexCount() const { return clip_count_; }
    bool HasBody() const { return has_body_; }
    bool HasSides() const { return has_sides_; }
    // Viewport rectangle (min x, min y, max x, max y), zero when nothing is on screen.
    Engine::Vector4 ScreenRect() const { return screen_rect_; }
    const MergedVertex& Vertex(int index) const { return vertices_[static_cast<std::size_t>(index)]; }
    const std::vector<std::uint32_t>& BodyIndices() const { return body_; }
    const std::vector<std::uint32_t>& SideIndices() const { return sides_; }
    const std::vector<std::uint32_t>& ClipIndices() const { return clip_; }

  private:
    static void Reserve(std::vector<std::uint32_t>& list, int needed);
    MergedVertex& Append(Engine::Vector3 position, int& index);
    // The colour as floats; the last conversion is kept, as a batch writes one colour per note.
    Engine::Vector4 ColorValue(Engine::Color32 color);
    // Grows the mesh's storage to hold at least needed vertices, keeping what was written.
    void Grow(int needed);
    Engine::WeakHandle<Engine::Mesh> mesh_;
    // The mesh's vertex storage (its whole capacity) for this frame.
    std::span<MergedVertex> vertices_;
    std::vector<std::uint32_t> body_;
    std::vector<std::uint32_t> sides_;
    std::vector<std::uint32_t> clip_;
    std::vector<std::uint32_t> scratch_;
    // Clipping and coverage run over runs of this many body triangles, on several threads when
    // there is more than one; each run keeps its own clipper and meter.
    static constexpr int kRunTriangles = 128;
    // Finish copies the index lists into the mesh in pieces of this many indices.
    static constexpr int kCopyIndices = 4096;
    // The first n body indices in whole triangles, how many runs they make, and run k of them.
    std::span<const std::uint32_t> BodyTriangles(int n) const;
    static int RunCount(std::span<const std::uint32_t> triangles);
    static std::span<const std::uint32_t> Run(std::span<const std::uint32_t> triangles, int run);
    std::vector<LineClipper> clippers_;
    // Per run: where its crossings and its clip indices go.
    std::vector<std::array<int, 2>> clip_bases_;
    std::vector<CoverageMeter> meters_;
    int vertex_count_ = 0;
    int body_count_ = 0;
    int side_count_ = 0;
    int clip_count_ = 0;
    AtlasRect body_rect_;
    AtlasRect line_rect_;
    float kind_value_ = 0.0f;
    Engine::Vector2 line_corner_uv_;
    float column_parameter_;
    Engine::Vector4 column_uv_;
    Engine::Color32 last_color_{0, 0, 0, 0};
    Engine::Vector4 last_color_value_;
    BoundsBox running_;
    BoundsBox total_;
    bool has_body_ = false;
    bool has_sides_ = false;
    Engine::Vector4 screen_rect_;
    // Last, so that its threads are joined before anything they work on goes.
    Engine::ParallelFor parallel_;
};

inline MergedVertex& MergedMeshWriter::Append(Engine::Vector3 position, int& index) {
    if (vertex_count_ == static_cast<int>(vertices_.size())) {
        Grow(vertex_count_ + 1);
    }
    index = vertex_count_++;
    MergedVertex& vertex = vertices_[static_cast<std::size_t>(index)];
    vertex.position = position;
    running_.Add(position);
    return vertex;
}

inline Engine::Vector4 MergedMeshWriter::ColorValue(Engine::Color32 color) {
    if (!(color == last_color_)) {
        last_color_ = color;
        last_color_value_ = ColorFloats(color);
    }
    return last_color_value_;
}

inline Engine::Vector4 MergedMeshWriter::ColumnUV(float v) const {
    const Engine::Vector2 point = body_rect_.Map(0.5f, v);
    return {point.x, point.y, body_rect_.axis_u.x, body_rect_.axis_u.y};
}

inline Engine::Vector4 MergedMeshWriter::BodyColumnUV(float v) {
    if (v != column_parameter_) {
        column_parameter_ = v;
        column_uv_ = ColumnUV(v);
    }
    return column_uv_;
}

inline MergedVertex MergedMeshWriter::BodyVertex(Engine::Vector3 position,
                                                 float across,
                                                 Engine::Vector2 local,
                                                 float extra,
                                                 float width,
                                                 float side_value,
                                                 Engine::Vector4 color,
                                                 Engine::Vector4 column) const {
    MergedVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = {(across - 0.5f) * width, local.y, side_value, width};
    v.uv1 = {local.x, local.y, extra, kind_value_};
    v.uv2 = column;
    v.uv3 = line_rect_.Map(local.x, local.y);
    return v;
}

inline MergedVertex MergedMeshWriter::SideVertex(Engine::Vector3 position,
                                                 float across,
                                                 float v_value,
                                                 float w,
                                                 Engine::Vector4 color,
                                                 Engine::Vector4 column) const {
    MergedVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = {across - 0.5f, v_value, w, 1.0f};
    v.uv1 = {0.0f, 0.0f, 0.0f, kind_value_ + 1.0f};
    v.uv2 = column;
    v.uv3 = line_corner_uv_;
    return v;
}

inline int MergedMeshWriter::AddBodyVertex(Engine::Vector3 position,
                                           float across,
                                           Engine::Vector2 local,
                                           float extra,
                                           float width,
                                           float side_value,
                                           Engine::Color32 color) {
    const Engine::Vector4 column = BodyColumnUV(local.y);
    int index = 0;
    Append(position, index) =
        BodyVertex(position, across, local, extra, width, side_value, ColorValue(color), column);
    has_body_ = true;
    return index;
}

inline int MergedMeshWriter::AddSideVertex(Engine::Vector3 position,
                                           float across,
                                           float v_value,
                                           float w,
                                           Engine::Color32 color) {
    const Engine::Vector4 column = BodyColumnUV(v_value);
    int index = 0;
    Append(position, index) = SideVertex(position, across, v_value, w, ColorValue(color), column);
    has_sides_ = true;
    return index;
}

inline void MergedMeshWriter::Reserve(std::vector<std::uint32_t>& list, int needed) {
    if (needed > static_cast<int>(list.size())) {
        list.resize(static_cast<std::size_t>(std::max(static_cast<int>(list.size()) * 2, needed)));
    }
}

inline void MergedMeshWriter::AddTriangle(int a, int b, int c) {
    Reserve(body_, body_count_ + 3);
    std::uint32_t* out = body_.data() + body_count_;
    out[0] = static_cast<std::uint32_t>(a);
    out[1] = static_cast<std::uint32_t>(b);
    out[2] = static_cast<std::uint32_t>(c);
    body_count_ += 3;
}

inline void MergedMeshWriter::AddQuad(int a, int b, int c, int d) {
    Reserve(body_, body_count_ + 6);
    WriteQuadIndices(body_.data() + body_count_, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                     static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(d));
    body_count_ += 6;
}

inline void MergedMeshWriter::AddSideQuadIndices(int a, int b, int c, int d) {
    if (side_count_ + 6 > static_cast<int>(sides_.size())) {
        sides_.resize(std::max(sides_.size() * 2, static_cast<std::size_t>(side_count_ + 6)));
    }
    WriteQuadIndices(sides_.data() + side_count_, static_cast<std::uint32_t>(a),
                     static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c),
                     static_cast<std::uint32_t>(d));
    side_count_ += 6;
}

}  // namespace Lumivane::Gameplay::Render

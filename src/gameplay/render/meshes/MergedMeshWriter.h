#pragma once

// The merged long-note mesh, rewritten every frame: emitters for plain sprite, body and side
// vertices, the clipping of body triangles to the line sprite's square into the line submesh, the
// screen coverage of the bodies, and the finished engine mesh (submesh 0 sides, 1 bodies and node
// sprites, 2 clipped lines). Vertices are written straight into the mesh's own storage, so nothing
// is copied when the frame is finished; index lists are the writer's own. Storage and lists grow
// by doubling or to the next power of two and never shrink, so a steady frame allocates nothing.
// Positions are in the local space of the long-note batch object. Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "gameplay/render/meshes/AtlasRect.h"
#include "gameplay/render/meshes/MergedVertex.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class MergedMeshWriter {
  public:
    MergedMeshWriter();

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
    // Body rect at (0.5, v) and the body rect's axis U, cached for the last v.
    Engine::Vector4 BodyColumnUV(float v);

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

    // A body vertex in clip space for the coverage measure, with its outcode and, in front of the
    // camera, its device coordinates; valid when stamp is the current call's.
    struct CoveragePoint {
        Engine::Vector4 clip;
        Engine::Vector2 device;
        unsigned code = 0;
        std::uint32_t stamp = 0;
    };

    static void Reserve(std::vector<std::uint32_t>& list, int needed);
    const CoveragePoint& ClipPoint(const Engine::Matrix4x4& matrix, std::uint32_t index);
    MergedVertex& Append(Engine::Vector3 position, int& index);
    // Grows the mesh's storage to hold at least needed vertices, keeping what was written.
    void Grow(int needed);
    int ClipTriangle(int a, int b, int c, unsigned outside);

    Engine::WeakHandle<Engine::Mesh> mesh_;
    // The mesh's vertex storage (its whole capacity) for this frame.
    std::span<MergedVertex> vertices_;
    std::vector<std::uint32_t> body_;
    std::vector<std::uint32_t> sides_;
    std::vector<std::uint32_t> clip_;
    std::vector<std::uint32_t> scratch_;
    // The line clipping's two polygons (vertex references) and the vertices its crossings made.
    std::array<std::array<int, 8>, 2> clip_polygons_{};
    std::array<MergedVertex, 8> clip_pool_{};
    std::vector<CoveragePoint> coverage_points_;
    std::uint32_t coverage_stamp_ = 0;
    std::array<std::array<Engine::Vector4, 12>, 2> clip_space_{};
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
    BoundsBox running_;
    BoundsBox total_;
    bool has_body_ = false;
    bool has_sides_ = false;
    Engine::Vector4 screen_rect_;
};

}  // namespace Lumivane::Gameplay::Render

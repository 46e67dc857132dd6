#pragma once

// Draws every hook and slide body of the frame through one dynamic mesh ("LongNoteMerged") with
// three submeshes (sides, bodies, lines): once per frame after all updates it has the two body
// builders write their notes, orders the two batches back to front, writes the sprites of the
// registered hook node views (whose own renderers stay disabled) in sort order, measures the
// bodies' screen coverage for the note render feature and uploads the mesh. Made by the render
// service at start. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/SpriteVertex.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class SpriteAtlas;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class HookBodyMeshBuilder;
class NoteAtlasCache;
class SlideBodyMeshBuilder;

class LongNoteMeshBuilder final : public Engine::Component {
  public:
    // Makes "LongNote Batches" on the hook builder's layer under parent and sets it up; the atlas
    // errors of NoteAtlasCache surface here.
    static LongNoteMeshBuilder& Create(Engine::Material& material,
                                       const Engine::SpriteAtlas* atlas,
                                       HookBodyMeshBuilder& hooks,
                                       SlideBodyMeshBuilder& slides,
                                       Engine::Transform* parent);
    LongNoteMeshBuilder();
    ~LongNoteMeshBuilder() override;

    void Build();
    // A hook node view's sprite renderers (single, link left, link right, link line; null for
    // absent ones), kept in registration order; a view registered twice stays once.
    void RegisterNode(Engine::Component& view, const std::array<Engine::SpriteRenderer*, 4>& renderers);
    void UnregisterNode(const Engine::Component& view);
    int RegisteredNodeCount() const { return static_cast<int>(nodes_.size()); }
    Engine::Camera* GetCamera() const;
    void SetCamera(Engine::Camera* camera);
    const MergedMeshWriter& Writer() const { return writer_; }
    Engine::Mesh* GetMesh() const;
    Engine::MeshRenderer* GetRenderer() const;

  protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Node {
        Engine::WeakHandle<Engine::Component> view;
        std::array<Engine::WeakHandle<Engine::SpriteRenderer>, 4> renderers;
    };
    struct SpriteEntry {
        Engine::SpriteRenderer* renderer;
        float distance;
        int layer;
        int order;
        int index;
    };

    void CollectSprites(const Engine::Camera* camera);
    void WriteSprite(const Engine::SpriteRenderer& renderer, const Engine::Matrix4x4& to_local);
    void Setup(Engine::Material& material, const Engine::SpriteAtlas* atlas);

    Engine::WeakHandle<HookBodyMeshBuilder> hooks_;
    Engine::WeakHandle<SlideBodyMeshBuilder> slides_;
    std::unique_ptr<NoteAtlasCache> cache_;
    Engine::WeakHandle<Engine::Mesh> mesh_;
    Engine::WeakHandle<Engine::Material> batch_material_;
    Engine::WeakHandle<Engine::Material> sides_material_;
    Engine::WeakHandle<Engine::Material> lines_material_;
    Engine::WeakHandle<Engine::MeshRenderer> renderer_;
    Engine::WeakHandle<Engine::Camera> camera_;
    bool side_pass_on_ = true;
    bool line_pass_on_ = true;
    MergedMeshWriter writer_;
    std::vector<Node> nodes_;
    std::vector<SpriteEntry> sprites_;
    // Reused by every node sprite's geometry.
    std::vector<Engine::SpriteVertex> sprite_vertices_;
    std::vector<std::uint32_t> sprite_indices_;
};

}  // namespace Lumivane::Gameplay::Render

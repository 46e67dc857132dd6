#pragma once

// Draws every shown track as one quad of one dynamic mesh ("Dynamic Tracks" on a child object),
// rebuilt in LateUpdate from the tracks' draw records, farthest first. The quad capacity grows to
// a power of two of at least 32 and never shrinks; the index buffer is written only then. Tracks
// register while shown (the note visuals do it); each keeps its index in the list. Main thread
// only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "gameplay/render/meshes/TrackVertex.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Sprite;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Lumivane::Gameplay::Notes {
class Track;
}

namespace Lumivane::Gameplay::Render {

class TrackMeshBuilder final : public Engine::Component {
  public:
    static constexpr int kMinimumQuads = 32;

    // Makes "Track Batches" on the layer under parent (world placement not kept) and sets it up.
    static TrackMeshBuilder& Create(Engine::Sprite* sprite,
                                    int layer,
                                    Engine::Transform* parent,
                                    Engine::Material& material);
    void Setup(Engine::Material& material, Engine::Sprite* sprite);

    void Register(Notes::Track& track);
    void Unregister(Notes::Track& track);
    const std::vector<Notes::Track*>& Registered() const { return tracks_; }

    void Build();
    Engine::Camera* GetCamera() const;
    void SetCamera(Engine::Camera* camera);
    int QuadCapacity() const { return quad_capacity_; }
    int DrawnQuads() const { return static_cast<int>(draw_list_.size()); }
    Engine::Mesh* GetMesh() const;
    Engine::MeshRenderer* GetRenderer() const;
    Engine::Material* BatchMaterial() const;

  protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Entry {
        Notes::Track* track;
        float key;
        int index;
    };

    void RefreshSprite();
    void SetRendererEnabled(bool enabled);

    std::vector<Notes::Track*> tracks_;  // Owned by the chart's track blocks.
    std::vector<Entry> draw_list_;
    std::vector<TrackVertex> vertices_;
    Engine::WeakHandle<Engine::Material> material_;
    Engine::WeakHandle<Engine::Sprite> sprite_;
    Engine::WeakHandle<Engine::Texture2D> sprite_texture_;
    Engine::Vector2 pivot_;
    Engine::Vector2 corner_uv_[4];
    bool sprite_ready_ = false;
    Engine::Vector4 shadow_bounds_;
    float shadow_plane_y_ = 0.0f;
    int quad_capacity_ = 0;
    Engine::WeakHandle<Engine::Mesh> mesh_;
    Engine::WeakHandle<Engine::MeshRenderer> renderer_;
    Engine::WeakHandle<Engine::Camera> camera_;
};

}  // namespace Lumivane::Gameplay::Render

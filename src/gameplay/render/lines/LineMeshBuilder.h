#pragma once

// The base of the bar-line and sync-line builders: one dynamic mesh on the builder's object with
// one submesh per material, the per-frame vertex and index lists, and the writer of line quads
// that the line shader widens in screen space. Set up at Start from the editor-set line shader;
// without one it logs an error and disables itself. Lists are reused between frames, so a steady
// frame allocates nothing. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "gameplay/render/lines/LineVertex.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Shader;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class LineMeshBuilder : public Engine::Component {
  public:
    Engine::WeakHandle<Engine::Shader> lineShader;
    // The material whose note fade values the lines copy (the tap note's); may be set late.
    Engine::WeakHandle<Engine::Material> tapMaterial;

    // Alpha of a line at depth z: 1 up to 80, fading to 0 at 90, 0 behind the judge line.
    static float Fade(float depth);

    virtual void Clear();
    bool BeginWrite();
    void AddLine(Engine::Vector3 a,
                 Engine::Color32 color_a,
                 Engine::Vector3 b,
                 Engine::Color32 color_b,
                 int submesh);
    void EndWrite();

    Engine::Mesh* GetMesh() const;
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount(int submesh) const {
        return static_cast<int>(indices_[static_cast<std::size_t>(submesh)].size());
    }
    const std::vector<LineVertex>& Vertices() const { return vertices_; }

  protected:
    struct MaterialSpec {
        std::string name;
        int render_queue;
        float line_width;
        float line_alpha;
        // The pass tag switched off on this material, or empty.
        std::string disabled_pass;
    };
    virtual std::vector<MaterialSpec> CreateMaterials() const = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void CopyTapValues();
    void GrowBounds(const Engine::Camera& camera, Engine::Vector3 centre, Engine::Vector3 extents);

    Engine::WeakHandle<Engine::Mesh> mesh_;
    Engine::WeakHandle<Engine::MeshRenderer> renderer_;
    std::vector<Engine::WeakHandle<Engine::Material>> materials_;
    std::vector<std::vector<std::uint32_t>> indices_;
    std::vector<LineVertex> vertices_;
    Engine::Matrix4x4 world_to_local_ = Engine::Matrix4x4::Identity();
    float widest_ = 0.0f;
    bool built_ = false;
    bool copied_ = false;
};

}  // namespace Lumivane::Gameplay::Render

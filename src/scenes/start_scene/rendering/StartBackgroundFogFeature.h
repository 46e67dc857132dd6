#pragma once

// The render feature that covers the start scene's background with height fog right after the
// sky: it owns the fog material and its StartBackgroundFogPass, and queues the pass for base
// cameras whose blended volumes hold the fog in effect, asking those frames for the camera depth
// texture and an intermediate colour texture. Its fields are pipeline data; Create applies them.
// Main thread only.

#include <memory>

#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/Shader.h"
#include "scenes/start_scene/rendering/StartBackgroundFogPass.h"

namespace Lumivane::Scenes::StartScene::Rendering {

class StartBackgroundFogFeature final : public Engine::RenderFeature {
  public:
    StartBackgroundFogFeature() { Create(); }
    ~StartBackgroundFogFeature() override { Dispose(); }
    StartBackgroundFogFeature(const StartBackgroundFogFeature&) = delete;
    StartBackgroundFogFeature& operator=(const StartBackgroundFogFeature&) = delete;

    // Pipeline data. Without a shader, the one named StartBackgroundFogShader::kName.
    Engine::WeakHandle<Engine::Shader> m_Shader;
    Engine::RenderStage m_RenderPassEvent = Engine::RenderStage::AfterSkybox;
    // Used clamped to [1, 4].
    int m_ResolutionDivisor = 4;

    // Takes the shader and makes a new pass (after the fields changed).
    void Create();
    // Destroys the material and drops the pass.
    void Dispose();

    static int ClampDivisor(int divisor);

    Engine::RenderStage Stage() const override { return m_RenderPassEvent; }
    void Setup(Engine::RenderContext& context) override;
    void Record(Engine::RenderContext& context) override;

  private:
    Engine::WeakHandle<Engine::Shader> shader_;
    Engine::WeakHandle<Engine::Material> material_;
    std::unique_ptr<StartBackgroundFogPass> pass_;
    // Whether the pass was queued for the camera being recorded.
    bool queued_ = false;
};

}  // namespace Lumivane::Scenes::StartScene::Rendering

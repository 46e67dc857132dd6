#pragma once

// Animates the play screen's procedural sky: the star field streams with the chart's scroll-speed
// factor (of the first judged group, else group 0) and stretches with speed, and the two health
// tints ease towards the values the gameplay manager sets. It draws through a private copy of
// the sky renderer's material, installed when it starts (and whenever its scene becomes the
// active one) and taken back when it is destroyed. With a sky-body shader it also renders the
// costly sky body at a quarter of the gameplay camera's resolution at the start of that camera's
// rendering, into the "Sky Body" texture that the sky copy then samples. Main thread only.

#include <optional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "gameplay/background/SkyFlow.h"

namespace Engine {
class Camera;
class RenderContext;
}  // namespace Engine

namespace Lumivane::Gameplay::Background {

class SkyboxFlowController final : public Engine::Component {
  public:
    static constexpr const char* kCachedBodyKeyword = "LUMIVANE_SKY_CACHED_BODY";
    static constexpr const char* kSingleHemisphereKeyword = "LUMIVANE_SKY_SINGLE_HEMISPHERE";

    // Scene data: the renderer that draws the sky (its material is the scene's sky material) and
    // the shader of the body pass (null: the sky shader draws its body itself).
    SkyboxFlowController(Engine::Renderer* sky_renderer,
                         SkyFlowSettings settings = {},
                         Engine::Shader* sky_body_shader = nullptr);

    void UpdateFlow(float chart_time_ms);
    void ResetFlow() { flow_.ResetFlow(); }
    void SetBlood(float blood) { flow_.SetBlood(blood); }
    void SetBloodGray(float gray) { flow_.SetBloodGray(gray); }

    // The copy the sky draws with; null before the sky was taken over.
    Engine::Material* SkyCopy() const { return copy_.Get(); }
    // The body pass's material; null without a body shader or sky copy.
    Engine::Material* BodyMaterial() const { return body_.Get(); }
    // The quarter-resolution body texture; null until a body pass ran.
    Engine::RenderTarget* BodyTexture() const { return body_texture_.Get(); }
    const SkyFlow& Flow() const { return flow_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Installs a copy of the renderer's material unless it already draws with the copy.
    void TakeOverSky();
    void RebuildBodyMaterial();
    void WriteTints();
    void OnBeginCamera(Engine::RenderContext& context);
    bool WantsBodyPass(const Engine::Camera& camera) const;
    void ResizeBodyTexture(int width, int height);

    Engine::WeakHandle<Engine::Renderer> sky_renderer_;
    Engine::WeakHandle<Engine::Shader> body_shader_;
    Engine::WeakHandle<Engine::Material> original_;
    Engine::WeakHandle<Engine::Material> copy_;
    Engine::WeakHandle<Engine::Material> body_;
    Engine::WeakHandle<Engine::RenderTarget> body_texture_;
    int body_width_ = 0;
    int body_height_ = 0;
    std::optional<Engine::CommandBuffer> body_commands_;
    Engine::EventHandlerId begin_camera_handler_ = 0;
    Engine::EventHandlerId active_scene_handler_ = 0;
    SkyFlow flow_;
};

}  // namespace Lumivane::Gameplay::Background

#pragma once

// Animates the play screen's procedural sky: the star field streams with the chart's scroll-speed
// factor (of the first judged group, else group 0) and stretches with speed, and the two health
// tints ease towards the values the gameplay manager sets. It draws through a private copy of
// the sky renderer's material, installed when it starts and taken back when it is destroyed.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "gameplay/background/SkyFlow.h"

namespace Lumivane::Gameplay::Background {

class SkyboxFlowController final : public Engine::Component {
  public:
    // Scene data: the renderer that draws the sky (its material is the scene's sky material).
    SkyboxFlowController(Engine::Renderer* sky_renderer, SkyFlowSettings settings = {});

    void UpdateFlow(float chart_time_ms);
    void ResetFlow() { flow_.ResetFlow(); }
    void SetBlood(float blood) { flow_.SetBlood(blood); }
    void SetBloodGray(float gray) { flow_.SetBloodGray(gray); }

    // The copy the sky draws with; null before the sky was taken over.
    Engine::Material* SkyCopy() const { return copy_.Get(); }
    const SkyFlow& Flow() const { return flow_; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Installs a copy of the renderer's material unless it already draws with the copy.
    void TakeOverSky();
    void WriteTints();

    Engine::WeakHandle<Engine::Renderer> sky_renderer_;
    Engine::WeakHandle<Engine::Material> original_;
    Engine::WeakHandle<Engine::Material> copy_;
    SkyFlow flow_;
};

}  // namespace Lumivane::Gameplay::Background

#pragma once

// The start scene's user-interface background: a black curtain that hides the scene until the
// global start-up has finished, then the intro (the curtain fades away while the decorative group
// fades in from a slightly larger scale, and each intro item fades, slides and scales in after its
// own delay), and every frame the spinning and pulsing decorations. The intro runs on unscaled
// time and its holds on real time; spins and pulses on scaled time. A missing curtain is made at
// creation ("StartSceneBlackCurtain", sorting order 32766). Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace Lumivane::Scenes::StartScene {

class StartBackgroundUI final : public Engine::Component {
  public:
    static constexpr int kCurtainSortingOrder = 32766;

    struct Spin {
        Engine::WeakHandle<Engine::Transform> Target;
        float DegreesPerSecond = 0.0f;
        // In the target's own space; zero turns about the forward axis.
        Engine::Vector3 Axis;
    };
    struct IntroItem {
        Engine::WeakHandle<Engine::GameObject> Target;
        float Delay = 0.0f;     // s of real time
        float Duration = 0.0f;  // s
        // Above 0: the scale the item starts from, as a factor of its own.
        float FromScale = 0.0f;
        // Added to a rectangle's anchored position at the start.
        Engine::Vector2 FromOffset;
    };
    struct Pulse {
        Engine::WeakHandle<Engine::Transform> Target;
        float Amplitude = 0.0f;
        float Speed = 0.0f;  // cycles per second
        float Phase = 0.0f;  // cycles
    };
    // Scene data.
    struct Fields {
        std::vector<Spin> spins;
        std::vector<IntroItem> introItems;
        std::vector<Pulse> pulses;
        Engine::WeakHandle<Engine::CanvasGroup> decorativeGroup;
        Engine::WeakHandle<Engine::CanvasGroup> blackCurtain;
        float blackHold = 0.35f;       // s of real time
        float introDuration = 1.1f;    // s
        float introScaleFrom = 1.04f;  // the decorative group's scale as the intro begins
    };

    explicit StartBackgroundUI(Fields fields) : fields_(std::move(fields)) {}

    Engine::CanvasGroup* Curtain() const { return fields_.blackCurtain.Get(); }

    // The axis a spin turns about: the normalised axis, or forward for a zero one.
    static Engine::Vector3 SpinAxis(Engine::Vector3 axis);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Engine::Task<void> IntroAsync(Engine::CancellationToken token);
    Engine::Task<void> CurtainAsync(Engine::CancellationToken token);
    static Engine::Task<void> ItemAsync(IntroItem item, Engine::CancellationToken token);
    void MakeCurtain();

    Fields fields_;
    std::vector<Engine::Vector3> pulse_bases_;
    double elapsed_ = 0.0;  // s
};

}  // namespace Lumivane::Scenes::StartScene

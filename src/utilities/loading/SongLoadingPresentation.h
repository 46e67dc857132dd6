#pragma once

// The card of the chosen song that the loading screen shows while it changes to the gameplay
// scene: cover, title, artist, chart designer and difficulty, sliding and fading in while the
// song's assets load and fading out with the overlay. It lives inside the loading screen's
// template, which hands it its parts. Each show loads its own cover; Hide cancels a show still
// loading, and a superseded show lets go of what it loaded. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/game_flow/SongSelection.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Utilities::Loading {

class SongLoadingPresentation final : public Engine::Component {
  public:
    static constexpr float kIntroSeconds = 0.65f;
    static constexpr float kCoverRise = 48.0f;
    static constexpr float kWingTravel = 64.0f;

    // What the template sets.
    struct Parts {
        Engine::CanvasGroup* opacity = nullptr;
        Engine::RectTransform* cover_group = nullptr;
        Engine::Image* cover = nullptr;
        Engine::Label* title = nullptr;
        Engine::Label* artist = nullptr;
        Engine::Label* difficulty = nullptr;
        Engine::Label* chart_designer = nullptr;
        std::vector<Engine::RectTransform*> left_wings;
        std::vector<Engine::RectTransform*> right_wings;
    };
    void SetParts(const Parts& parts);

    // Fills and shows the card; completes once the cover is set (the default cover when the
    // song's cannot be loaded, none when that fails too). Fails with a cancellation when the
    // token or a Hide cancels it.
    Engine::Task<void> ShowAsync(std::shared_ptr<const Scenes::GameFlow::SongSelection> selection,
                                 Engine::CancellationToken cancellation);
    bool IsIntroFinished() const { return !intro_running_ && intro_clock_ >= kIntroSeconds; }
    // Card alpha for the overlay's exit progress d in [0, 1].
    void FadeOutStep(float d);
    void Hide();

    // The intro pose at progress p in [0, 1].
    void ApplyIntro(float p);
    float IntroClockForTesting() const { return intro_clock_; }
    Engine::Sprite* CoverSpriteForTesting() const;

  protected:
    void Awake() override { CapturePositions(); }
    void Update() override;
    void OnDestroy() override;

  private:
    using CoverReference = Assets::AssetReference<Engine::Sprite>;

    void CapturePositions();
    Engine::Task<void> Show(std::shared_ptr<const Scenes::GameFlow::SongSelection> selection,
                            Engine::CancellationToken cancellation,
                            std::uint64_t show);
    static void OffsetGroup(const std::vector<Engine::WeakHandle<Engine::RectTransform>>& group,
                            const std::vector<Engine::Vector2>& positions,
                            Engine::Vector2 offset);

    Engine::WeakHandle<Engine::CanvasGroup> opacity_;
    Engine::WeakHandle<Engine::RectTransform> cover_group_;
    Engine::WeakHandle<Engine::Image> cover_;
    Engine::WeakHandle<Engine::Label> title_, artist_, difficulty_, chart_designer_;
    std::vector<Engine::WeakHandle<Engine::RectTransform>> left_wings_, right_wings_;
    Engine::Vector2 cover_group_position_;
    std::vector<Engine::Vector2> left_positions_, right_positions_;

    std::unique_ptr<CoverReference> cover_reference_;
    std::unique_ptr<Engine::CancellationTokenSource> show_cancellation_;
    std::uint64_t show_count_ = 0;
    float intro_clock_ = 0.0f;
    bool intro_running_ = false;
};

}  // namespace Lumivane::Utilities::Loading

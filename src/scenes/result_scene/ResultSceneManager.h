#pragma once

// The result scene's controller: shows the session's result and selection at once, plays a staged
// intro of 2.75 s in which the panels slide and fade in and the numbers count up, and at its end
// broadcasts this play's rating change. Back leaves for song select, Retry plays the same
// selection again from the kept session. Ready for the loading screen once the rank image has
// loaded or failed. Flows that await a scene change touch the manager afterwards only through a
// weak handle. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/fonts/TextEffect.h"
#include "scenes/game_flow/GameplayResult.h"
#include "scenes/game_flow/GameplayResultStatus.h"
#include "scenes/game_flow/SongSelection.h"
#include "scenes/result_scene/JudgementVisualizationGraphic.h"
#include "scenes/result_scene/ResultCounter.h"
#include "scenes/result_scene/ResultIntroElement.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/loading/ISceneReady.h"

namespace Lumivane::Scenes::GameFlow {

class ResultSceneManager final : public Engine::Component, public Utilities::Loading::ISceneReady {
  public:
    static constexpr float kIntroSeconds = 2.75f;

    // What the scene data sets; a missing intro target is skipped and missing images are ignored.
    struct Fields {
        Engine::WeakHandle<Engine::RectTransform> cardRoot, titleBar, resultHeading, footer, character;
        Engine::WeakHandle<Engine::Label> titleValue, artistValue, difficultyLabel, accuracyValue,
            statusLabel;
        Fonts::TextEffect allPreciseEffect =
            Fonts::TextEffect::Glow({1.0f, 214.0f / 255.0f, 102.0f / 255.0f, 1.0f}, 1.0f, 0.25f, 0.7f, 0.02f);
        Fonts::TextEffect fullComboEffect =
            Fonts::TextEffect::Glow({102.0f / 255.0f, 204.0f / 255.0f, 1.0f, 1.0f}, 1.0f, 0.25f, 0.7f, 0.02f);
        Fonts::TextEffect clearEffect =
            Fonts::TextEffect::Glow({1.0f, 1.0f, 1.0f, 128.0f / 255.0f}, 1.0f, 0.25f, 0.7f, 0.02f);
        Fonts::TextEffect failedEffect =
            Fonts::TextEffect::Glow({200.0f / 255.0f, 48.0f / 255.0f, 48.0f / 255.0f, 1.0f},
                                    1.0f,
                                    0.25f,
                                    0.7f,
                                    0.02f);
        Engine::WeakHandle<Engine::Label> presentScore, highScore, highScoreDifference, maxCombo,
            preciseCount, erraticCount, astrayCount, errorCount;
        Engine::WeakHandle<Engine::Button> backButton, retryButton;
        Engine::WeakHandle<Engine::Image> cover, rank, characterTachie;
        Engine::WeakHandle<JudgementVisualizationGraphic> judgementVisualization;
    };

    explicit ResultSceneManager(Fields fields) : fields_(std::move(fields)) {}

    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override;
    void OnBack();
    void OnRetry();

    // The status's text ("TRACK FAILED", "TRACK CLEAR", "FULL COMBO", "ALL PRECISE").
    static std::string_view StatusText(GameplayResultStatus status);
    bool IsIntroDone() const { return intro_done_; }
    // The next result scene fails its readiness once, so end-to-end runs can check a rolled-back
    // change to it.
    static void FailNextReadinessForTesting() { fail_next_readiness_ = true; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowResult(const SongSelection* selection, const GameplayResult* result);
    void SetStatus(GameplayResultStatus status);
    static void SetImage(Engine::Image* image, Engine::Sprite* sprite);
    void BuildIntro(const GameplayResult& result);
    void AddIntroElement(Engine::RectTransform* target,
                         float start,
                         float duration,
                         Engine::Vector2 offset,
                         float start_scale);
    void AddCounter(Engine::Label* label,
                    std::int64_t target,
                    std::string format,
                    float start,
                    float duration,
                    std::string prefix,
                    std::string suffix,
                    double divisor);
    Engine::Task<void> PlayIntroAsync(Engine::CancellationToken cancellation);
    void CompleteIntro();
    Engine::Task<void> LoadVisualsAsync(std::int32_t score, Engine::CancellationToken cancellation);
    Engine::Task<void> BackAsync();
    Engine::Task<void> RetryAsync();

    static inline bool fail_next_readiness_ = false;

    Fields fields_;
    std::vector<ResultIntroElement> elements_;
    std::vector<ResultCounter> counters_;
    bool intro_built_ = false;
    bool intro_done_ = false;
    bool busy_ = false;
    float rating_change_ = 0.0f;
    Utilities::Assets::AssetReference<Engine::Sprite> rank_sprite_;
    Engine::TaskCompletionSource<void> ready_source_;
    Engine::EventHandlerId back_handler_ = 0;
    Engine::EventHandlerId retry_handler_ = 0;
};

}  // namespace Lumivane::Scenes::GameFlow

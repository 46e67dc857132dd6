#pragma once
// Plays the pause menu's enter and exit animations on unscaled time, so they run while the song
// and the game clock are stopped: parts slide and fade in, the time labels scramble before they
// settle, the progress bar fills; on exit everything but the pressed button slides away. During a
// retry exit it also tells the playfield which time to show, moving back to the start.
// Main thread only.
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/TextBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "gameplay/pause/ExitAnimKind.h"
#include "gameplay/pause/PauseMenuParts.h"

namespace Lumivane::Gameplay::Pause {

class PauseMenuAnimator : public Engine::Component {
  public:
    // RewindTime's answer when the playfield should show the current time.
    static constexpr int kNoRewind = std::numeric_limits<int>::min();

    void Bind(const PauseMenuParts& parts);
    // Starts the enter animation from its first frame.
    void Reset();
    void BeginExit(ExitAnimKind kind);
    bool IsExiting() const { return exiting_; }
    bool IsEntering() const { return entering_; }
    ExitAnimKind ExitKind() const { return exit_kind_; }
    // Times in chart ms.
    void SetProgress(int current_ms, int total_ms);
    void SetTotal(int total_ms);
    // During a retry exit, the time to draw the playfield at; kNoRewind otherwise.
    int RewindTime(int current_ms, int start_ms) const;
    // Puts every sliding part back at its resting place, where a menu hidden before an animation
    // ended (an exit, or Exit during the entry) left it displaced.
    void PlaceAtRest();
    // Reads the buttons' laid-out positions as their resting places.
    void RefreshButtonBases();
    // Enter and exit length in seconds: the largest delay plus one.
    float AnimationLength() const { return max_delay_ + 1.0f; }

    Engine::Event<>& ExitFinished() { return exit_finished_; }

    // Writes ms as "mm:ss" (negative as 0).
    static void FormatTime(int ms, Engine::TextBuilder& out);

  protected:
    void Update() override;

  private:
    enum class ButtonRole { None, Resume, Retry, Exit };
    struct SlideEntry {
        Engine::WeakHandle<Engine::RectTransform> rect;
        Engine::Vector2 base;
        float offset;
        float delay;
        ButtonRole role;
    };
    struct FadeEntry {
        Engine::WeakHandle<Engine::Graphic> graphic;
        Engine::Color base;
    };

    void Step(float dt);
    void EnterStep(float dt);
    void ExitStep(float dt);
    void SpinStep(float dt);
    void ApplyWidth(float width);
    void SetFadeAlpha(float factor);
    void ShowTime(Engine::Label* label, int ms, int& last_shown, Engine::TextBuilder& text);
    void ShowRealTimes();
    void PlaceTitle(float offset_y, float spacing_factor, float divider_scale);

    PauseMenuParts parts_;
    Engine::WeakHandle<Engine::Label> title_;
    Engine::WeakHandle<Engine::RectTransform> divider_;
    Engine::WeakHandle<Engine::RectTransform> border_;
    Engine::Vector2 title_base_;
    Engine::Vector2 divider_base_;
    Engine::Vector2 border_base_;
    Engine::Quaternion playhead_base_ = Engine::Quaternion::Identity();
    std::vector<SlideEntry> slides_;
    std::vector<FadeEntry> fades_;
    float max_delay_ = 0.0f;
    float track_start_ = 0.0f;
    float track_width_ = 0.0f;

    bool entering_ = false;
    float enter_time_ = 0.0f;
    float scramble_timer_ = 0.0f;
    float spin_time_ = 0.0f;
    bool exiting_ = false;
    float exit_time_ = 0.0f;
    ExitAnimKind exit_kind_ = ExitAnimKind::Resume;
    float fraction_ = 0.0f;
    int current_ms_ = 0;
    int total_ms_ = 0;
    int shown_current_ms_ = -1;
    int shown_total_ms_ = -1;
    std::minstd_rand random_{0x5EED};
    Engine::TextBuilder current_text_{16};
    Engine::TextBuilder total_text_{16};
    Engine::Event<> exit_finished_;
};

}  // namespace Lumivane::Gameplay::Pause

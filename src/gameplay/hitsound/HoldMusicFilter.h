#pragma once

// The music filter of held notes on the Buffered mixer, which carries the song: held slides move a
// parametric EQ across the spectrum by where they are on screen, held hooks close a high-pass and a
// low-pass around their lanes, and a flick briefly lifts the EQ. Each stage is each sent to the native
// library only when its values moved far enough since the last successful send (or the last send failed). A
// library without the filter entry points switches the effect off for the filter's life with one warning; the
// music then plays unfiltered.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/hitsound/FilterStageMemory.h"

namespace Lumivane::Gameplay::Notes {
class HookNote;
class SlideNote;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay::HitSound {

class HoldMusicFilter {
  public:
    static constexpr const char* kMissingFilterWarning =
        "Tervox 原生库没有实时滤波导出，长按音符音乐 FX 已停用。";
    // A flick colours the music for this long.
    static constexpr int kFlickAccentMs = 180;
    // A note counts as held while it was reported within this many frames.
    static constexpr std::int64_t kHeldFrames = 2;

    HoldMusicFilter();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsSwitchedOff() const { return switched_off_; }
    // What each stage last sent.
    const FilterStageMemory& EqForTesting() const { return eq_.memory; }
    const FilterStageMemory& HighpassForTesting() const { return highpass_.memory; }
    const FilterStageMemory& LowpassForTesting() const { return lowpass_.memory; }
    void SetLastFlickTime(int chart_time_ms) { last_flick_time_ms_ = chart_time_ms; }

    // Reports a note held in the current frame. What the update needs is read at once, so a
    // registration never outlives the chart's notes; a slide counts only on a track and while the
    // chart time lies within its segment.
    void HoldHook(const Notes::HookNote& hook);
    void HoldSlide(const Notes::SlideNote& slide, int chart_time_ms);
    // One frame while the song plays, at chart time t.
    void Update(int chart_time_ms);
    // The song is not playing: every stage is sent again at its last frequency with mix 0.
    void EffectOff();
    // Forgets the last flick, resets the mixer's filters and the stage memory.
    void Reset();

  private:
    enum class Kind { ParamEq, Highpass, Lowpass };
    struct Stage {
        Kind kind;
        FilterStageMemory memory;
    };

    struct Held {
        std::int64_t frame;
        // Hooks: strength and lane x; slides: weight and screen position, both in [-1, 1].
        float weight;
        float position;
    };

    void DropStale();
    void ClearRegistrations();
    void Apply(Stage& stage, float frequency, float second, float mix);
    bool Send(Kind kind, float frequency, float second, float mix);

    bool enabled_ = true;
    bool switched_off_ = false;
    std::optional<int> last_flick_time_ms_;
    std::vector<Held> held_hooks_;
    std::vector<Held> held_slides_;
    Stage eq_{Kind::ParamEq, {200.0f, 1.0f}};
    Stage highpass_{Kind::Highpass, {40.0f, 0.0f}};
    Stage lowpass_{Kind::Lowpass, {10000.0f, 0.0f}};
};

}  // namespace Lumivane::Gameplay::HitSound

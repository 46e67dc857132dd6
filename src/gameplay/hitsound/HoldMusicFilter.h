#pragma once

// The music filter of held notes on the Buffered mixer, which carries the song: a parametric EQ, a
// high-pass and a low-pass stage, each sent to the native library only when its values moved far
// enough since the last successful send (or the last send failed). A library without the filter
// entry points switches the effect off for the filter's life with one warning; the music then plays
// unfiltered.
//
// Main thread only.

#include <optional>

#include "gameplay/hitsound/FilterStageMemory.h"

namespace Lumivane::Gameplay::HitSound {

class HoldMusicFilter {
  public:
    static constexpr const char* kMissingFilterWarning =
        "Tervox 原生库没有实时滤波导出，长按音符音乐 FX 已停用。";
    // A flick colours the music for this long.
    static constexpr int kFlickAccentMs = 180;

    HoldMusicFilter();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsSwitchedOff() const { return switched_off_; }
    void SetLastFlickTime(int chart_time_ms) { last_flick_time_ms_ = chart_time_ms; }

    // One frame while the song plays, at chart time t. No note is held in this system's hold path
    // yet, so only the flick accent moves the EQ; the hook stages rest at their open frequencies.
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

    void Apply(Stage& stage, float frequency, float second, float mix);
    bool Send(Kind kind, float frequency, float second, float mix);

    bool enabled_ = true;
    bool switched_off_ = false;
    std::optional<int> last_flick_time_ms_;
    Stage eq_{Kind::ParamEq, {200.0f, 1.0f}};
    Stage highpass_{Kind::Highpass, {40.0f, 0.0f}};
    Stage lowpass_{Kind::Lowpass, {10000.0f, 0.0f}};
};

}  // namespace Lumivane::Gameplay::HitSound

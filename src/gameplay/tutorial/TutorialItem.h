#pragma once
// One timed entry of a tutorial script: when it shows (chart ms, half-open [BeginMs, EndMs)), how
// it fades in and out, and where it is anchored. Plain data shared read-only with the director;
// any thread.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gameplay/tutorial/TutorialAnchorSpace.h"

namespace Lumivane::Gameplay::Tutorial {

class TutorialItem {
  public:
    virtual ~TutorialItem() = default;

    std::int32_t BeginMs() const { return begin_ms_; }
    void SetBeginMs(std::int32_t ms) { begin_ms_ = ms; }
    std::int32_t EndMs() const { return end_ms_; }
    void SetEndMs(std::int32_t ms) { end_ms_ = ms; }
    // Below 1 means no fade.
    std::int32_t FadeInMs() const { return fade_in_ms_; }
    void SetFadeInMs(std::int32_t ms) { fade_in_ms_ = ms; }
    std::int32_t FadeOutMs() const { return fade_out_ms_; }
    void SetFadeOutMs(std::int32_t ms) { fade_out_ms_ = ms; }
    TutorialAnchorSpace AnchorSpace() const { return anchor_space_; }
    void SetAnchorSpace(TutorialAnchorSpace space) { anchor_space_ = space; }
    // Screen: x and y in the canvas; World: a point of the play field.
    Engine::Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Engine::Vector3 anchor) { anchor_ = anchor; }
    // Added to the placed position, in canvas units.
    Engine::Vector2 Offset() const { return offset_; }
    void SetOffset(Engine::Vector2 offset) { offset_ = offset; }

    // Opacity 0..1 at chart time t: 0 outside [BeginMs, EndMs), else the smaller of the two ramps.
    float AlphaAt(std::int32_t time_ms) const;

  private:
    std::int32_t begin_ms_ = 0;
    std::int32_t end_ms_ = 0;
    std::int32_t fade_in_ms_ = 150;
    std::int32_t fade_out_ms_ = 150;
    TutorialAnchorSpace anchor_space_ = TutorialAnchorSpace::Screen;
    Engine::Vector3 anchor_;
    Engine::Vector2 offset_;
};

}  // namespace Lumivane::Gameplay::Tutorial

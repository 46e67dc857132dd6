#pragma once
// The eight per-frame inputs of the clear banner's source pass at one timeline time, and the
// change detection that decides whether the expensive source pass must run again: each input is
// also kept in a recorded form that leaves out what never changes the source (the frame counter)
// or changes it only in the window where the glitch moves, and a recorded value that differs from
// the last frame's marks the source dirty. Fixed-size state; main thread only.
#include <array>

#include "engine/math/Vector4.h"
#include "gameplay/clear/ClearBannerLayout.h"
#include "gameplay/clear/GameplayClearStyle.h"

namespace Lumivane::Gameplay::Clear {

class ClearSourceInputs {
  public:
    enum Slot {
        kWords,
        kPreviousWords,
        kShape,
        kCover,
        kCursor,
        kReveal,
        kDisplacement,
        kContentX,
        kSlotCount
    };
    using Values = std::array<Engine::Vector4, kSlotCount>;

    // Takes the layout of a newly prepared style; the next Update reports a change.
    void Prepare(const ClearBannerLayout& layout, const GameplayClearStyle& style);

    // Computes every input for timeline time t. Returns true when a recorded input differs from
    // the previous call's (or nothing was recorded yet), that is when the source must be drawn.
    // With cache_source off the content range covers everything.
    bool Update(const GameplayClearStyle& style, float t, bool cache_source);

    // What the passes are sent.
    const Values& Sent() const { return sent_; }

    // Word positions at progress p, centred on the canvas: (first x, first y, second x, second y).
    static Engine::Vector4 WordPositions(const GameplayClearStyle& style, float p);

  private:
    Engine::Vector4 ContentRange(const GameplayClearStyle& style,
                                 float t,
                                 float settle,
                                 bool cache_source) const;

    ClearBannerLayout layout_;
    // Offsets from each word's centre to its left and right content edge.
    float first_offset_low_ = 0.0f;
    float first_offset_high_ = 0.0f;
    float second_offset_low_ = 0.0f;
    float second_offset_high_ = 0.0f;
    float margin_ = 0.0f;
    Values sent_{};
    Values recorded_{};
    bool has_recorded_ = false;
};

}  // namespace Lumivane::Gameplay::Clear

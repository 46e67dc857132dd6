/*
 * Picks the clear banner from a play's judgement counts and converts real seconds since Play into
 * banner timeline seconds.
 */
#include "gameplay/clear/GameplayClearStyle.h"

#include "gameplay/clear/ClearTimeline.h"

namespace Lumivane::Gameplay::Clear {

GameplayClearStyle::ClearResult GameplayClearStyle::TryGetClearKind(int total,
                                                                    int judged,
                                                                    int errors,
                                                                    int erratic,
                                                                    int astray,
                                                                    float health) {
    ClearResult result;
    // The kind ignores errors, so it means something only when clear is true. With total 500,
    // judged 500, errors 0, erratic 2 and health 0.4, clear is true and the kind is FullCombo.
    result.kind = erratic == 0 && astray == 0 ? GameplayClearKind::AllPrecise : GameplayClearKind::FullCombo;
    result.clear = total > 0 && judged == total && health > 0.0f && errors == 0;
    return result;
}

float GameplayClearStyle::Duration() const {
    return startDelay + ClearTimeline::kLength / playbackSpeed;
}

// At a positive speed this is negative during the start delay and comes to ClearTimeline::kLength
// at Duration().
float GameplayClearStyle::TimelineTime(float elapsed) const {
    return (elapsed - startDelay) * playbackSpeed;
}

}  // namespace Lumivane::Gameplay::Clear

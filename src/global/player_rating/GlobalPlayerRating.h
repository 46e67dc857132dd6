#pragma once

// The player's overall rating for this run: recomputed from the database's best and recent chart
// ratings at start-up and after every saved play, with the change of the last recompute for the
// result screen and an event for every new value. Neither recompute lets an exception escape:
// failures are logged and the previous rating stays. Static state, main thread only; handlers
// run synchronously inside Recompute.

#include "engine/base/Event.h"
#include "global/database/GlobalDatabase.h"
#include "global/rating/RatingTier.h"

namespace Lumivane::GlobalManager {

class GlobalPlayerRating {
  public:
    using RatingChangedHandler = std::function<void(float)>;

    // The unrounded rating; 0 until the first recompute.
    static float Rating() { return rating_; }
    static bool HasRating() { return has_rating_; }
    // FloorTo2 of the new rating minus FloorTo2 of the previous one, from the last recompute; 0
    // for the first one of a run and after a recompute that failed or found no open database.
    static float LastDelta() { return last_delta_; }
    static RatingTier Tier();

    static Engine::EventHandlerId AddRatingChanged(RatingChangedHandler handler) {
        return rating_changed_.Add(std::move(handler));
    }
    static void RemoveRatingChanged(Engine::EventHandlerId id) { rating_changed_.Remove(id); }

    // Rewrites the best ratings whose chart constant changed (logging how many), then recomputes.
    // Does nothing without an open database.
    static void ReconcileAndRecompute(const GlobalDatabase::ChartConstantLookup& chart_constant_of);

    // Computes the rating from the 20 best records and the 5 best of the 20 latest plays, and
    // raises the event when it differs from the current one (or is the first of the run).
    static void Recompute();

    // Back to the start-up state; run before the first scene loads.
    static void ResetStatics();

  private:
    static inline float rating_ = 0.0f;
    static inline bool has_rating_ = false;
    static inline float last_delta_ = 0.0f;
    static inline Engine::Event<float> rating_changed_;
};

}  // namespace Lumivane::GlobalManager

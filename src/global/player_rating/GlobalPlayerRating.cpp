/*
 * Turns the stored chart ratings into the player's rating and tells listeners when it moves.
 * ReconcileAndRecompute lets the database correct its best ratings first and then goes through
 * Recompute, which measures the change against the old rating before overwriting it.
 */
#include "global/player_rating/GlobalPlayerRating.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "global/rating/PlayerRatingFormula.h"

namespace Lumivane::GlobalManager {

RatingTier GlobalPlayerRating::Tier() {
    return PlayerRatingFormula::Tier(rating_);
}

void GlobalPlayerRating::ReconcileAndRecompute(const GlobalDatabase::ChartConstantLookup& chart_constant_of) {
    GlobalDatabase& database = GlobalDatabase::Instance();
    if (!database.IsOpen())
        return;
    try {
        const int changed = database.ReconcileBestRatings(chart_constant_of);
        if (changed > 0) {
            Engine::Log::Info("Reconciled " + std::to_string(changed) +
                              " best-score ratings against the current chart constants.");
        }
    } catch (const std::exception& error) {
        // A failed reconcile does not stop the recompute, which then works on the ratings as they
        // are stored.
        Engine::Log::Exception(error);
    }
    Recompute();
}

void GlobalPlayerRating::Recompute() {
    // Cleared first, so a recompute that fails or finds no database never shows the change of
    // the play before.
    last_delta_ = 0.0f;
    try {
        GlobalDatabase& database = GlobalDatabase::Instance();
        if (!database.IsOpen())
            return;
        const float rating =
            PlayerRatingFormula::PlayerRating(database.TopBestRatings(20), database.RecentPlayRatings(20));
        const bool had = has_rating_;
        // Both sides are floored first, so the change agrees with the two-decimal texts: from
        // 12.339 to 12.341 it is 12.34 - 12.33 = 0.01.
        if (had)
            last_delta_ = PlayerRatingFormula::FloorTo2(rating) - PlayerRatingFormula::FloorTo2(rating_);
        has_rating_ = true;
        if (had && Engine::Mathf::Approximately(rating, rating_))
            return;
        // Stored before the event is raised, because a handler may read Rating() while it runs.
        rating_ = rating;
        rating_changed_.Raise(rating);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void GlobalPlayerRating::ResetStatics() {
    rating_ = 0.0f;
    has_rating_ = false;
    last_delta_ = 0.0f;
    // Handlers are dropped too, so listeners have to be added again after a reset.
    rating_changed_.Clear();
}

}  // namespace Lumivane::GlobalManager

/*
 * Matches taps to clicks as they arrive and later reduces them to one suggested offset. Record
 * appends every tap to taps_, and Analyze reads that list without changing it, so it can be called
 * at any point of a run.
 */
#include "prefabs/offset_calibration/CalibrationAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "prefabs/offset_calibration/ClickTrack.h"

namespace Lumivane::Prefabs::Settings {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The middle value, or the mean of the two middle ones; the values are taken by copy to sort.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The list must not be empty, or values[half - 1] would be read out of range. Analyze ensures
    // this by returning early without accented taps; later lists then hold at least one value.
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

double MedianDeviation(const std::vector<double>& values, double median) {
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double value : values)
        deviations.push_back(std::abs(value - median));
    return Median(std::move(deviations));
}

}  // namespace

TapKind CalibrationAnalyzer::Record(double time_ms) {
    for (int beat = 0; beat < ClickTrack::kClickCount; ++beat) {
        const double offset = time_ms - ClickTrack::ClickTimeMs(beat);
        // The window is 600 ms wide, exactly the click interval, so neighbouring windows meet
        // without overlapping. A tap at 2800 is 500 ms after beat 3 and is passed on to beat 4, at
        // 2900, with offset -100.
        if (offset < -kEarlyWindowMs || offset >= kLateWindowMs)
            continue;
        TapKind kind = TapKind::Preparation;
        if (ClickTrack::IsAccented(beat)) {
            const bool tapped =
                std::any_of(taps_.begin(), taps_.end(), [beat](const Tap& tap) { return tap.Beat == beat; });
            kind = tapped ? TapKind::Repeated : TapKind::Measured;
        }
        // Repeated taps are stored too, because Analyze may prefer a later tap to the first.
        taps_.push_back({beat, offset});
        return kind;
    }
    taps_.push_back({-1, kNaN});
    return TapKind::Ignored;
}

CalibrationResult CalibrationAnalyzer::Analyze() const {
    CalibrationResult result;
    result.Taps = static_cast<int>(taps_.size());
    std::vector<double> accented;
    for (const Tap& tap : taps_) {
        if (tap.Beat >= 0 && ClickTrack::IsAccented(tap.Beat))
            accented.push_back(tap.OffsetMs);
    }
    // The median stays NaN and Measured stays 0, so the result is not reliable.
    if (accented.empty())
        return result;
    const double overall = Median(accented);

    // One value per accented click: the tap nearest the overall median (the first of equals).
    std::vector<double> nearest;
    for (int beat = 4; beat <= 16; beat += 4) {
        const Tap* best = nullptr;
        for (const Tap& tap : taps_) {
            if (tap.Beat == beat &&
                (best == nullptr || std::abs(tap.OffsetMs - overall) < std::abs(best->OffsetMs - overall)))
                best = &tap;
        }
        if (best != nullptr)
            nearest.push_back(best->OffsetMs);
    }
    result.Measured = static_cast<int>(nearest.size());

    const double median = Median(nearest);
    // The floor of 60 ms keeps closely grouped taps from rejecting ordinary ones. For 100, 110,
    // 120 and 300 the median is 115 and the MAD 10, so the threshold is 60; 300 is dropped and 110
    // is suggested.
    const double threshold = std::max(4.5 * MedianDeviation(nearest, median), 60.0);
    std::vector<double> kept;
    for (double value : nearest) {
        if (std::abs(value - median) <= threshold)
            kept.push_back(value);
    }
    result.Kept = static_cast<int>(kept.size());
    result.Median = Median(kept);
    result.Mad = MedianDeviation(kept, result.Median);
    result.Suggested = static_cast<int>(std::nearbyint(result.Median));
    return result;
}

}  // namespace Lumivane::Prefabs::Settings

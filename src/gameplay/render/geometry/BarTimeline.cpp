/*
 * Walks the chart in segments between tempo and meter events and emits the bar starts inside each
 * one. Two indices move forward through the sorted copies of the events as the segment start t
 * advances. The beats counted since the last meter event are carried from segment to segment,
 * which keeps a bar in phase across a tempo change.
 */
#include "gameplay/render/geometry/BarTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumivane::Gameplay::Render {

void BarTimeline::BarTimes(std::span<const Tempo> tempo_events,
                           std::span<const Meter> meter_events,
                           int end_ms,
                           std::vector<int>& bars) {
    bars.clear();
    std::vector<Tempo> tempos;
    for (const Tempo& tempo : tempo_events) {
        if (tempo.bpm > 0.0f && std::isfinite(tempo.bpm)) {
            tempos.push_back(tempo);
        }
    }
    std::vector<Meter> meters(meter_events.begin(), meter_events.end());
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.time_ms < b.time_ms; });
    std::stable_sort(meters.begin(), meters.end(),
                     [](const Meter& a, const Meter& b) { return a.time_ms < b.time_ms; });
    if (tempos.empty()) {
        return;
    }
    // If a meter comes before the first tempo, bars start at the meter and already use that
    // tempo's bpm.
    double t = tempos.front().time_ms;
    if (!meters.empty()) {
        t = std::min(t, static_cast<double>(meters.front().time_ms));
    }
    const double end = end_ms;
    double bpm = tempos.front().bpm;
    double beats_per_bar = 4.0;
    // Beats counted since the last meter change.
    double beats = 0.0;
    std::size_t next_tempo = 0;
    std::size_t next_meter = 0;
    while (t < end) {
        for (; next_tempo < tempos.size() && tempos[next_tempo].time_ms <= t; ++next_tempo) {
            bpm = tempos[next_tempo].bpm;
        }
        for (; next_meter < meters.size() && meters[next_meter].time_ms <= t; ++next_meter) {
            beats_per_bar = meters[next_meter].beats_per_bar;
            beats = 0.0;
        }
        double next = std::numeric_limits<double>::infinity();
        if (next_tempo < tempos.size()) {
            next = tempos[next_tempo].time_ms;
        }
        if (next_meter < meters.size()) {
            next = std::min(next, static_cast<double>(meters[next_meter].time_ms));
        }
        const double ms_per_beat = 60000.0 / bpm;
        // Also skips a meter of zero or fewer beats, which the division and the loop below could
        // not handle.
        if (beats_per_bar * ms_per_beat >= kShortestBarMs) {
            const double limit = std::min(next, end);
            // g is the first bar number not before t; the 1e-9 stops rounding error in beats from
            // skipping a bar that falls on t. With 4 beats per bar, 2 beats counted at t = 1000
            // and 60 bpm, g is 1 and the bar lands at (4 - 2) * 1000 + 1000 = 3000.
            for (double g = std::ceil(beats / beats_per_bar - 1e-9);; g += 1.0) {
                const double bar = (beats_per_bar * g - beats) * ms_per_beat + t;
                if (bar >= limit) {
                    break;
                }
                const int rounded = static_cast<int>(std::nearbyint(bar));
                // A bar just before a segment's limit can round to the same millisecond as the
                // next segment's first bar.
                if (bars.empty() || bars.back() != rounded) {
                    bars.push_back(rounded);
                }
            }
        }
        if (!std::isfinite(next)) {
            break;
        }
        beats += (next - t) / ms_per_beat;
        t = next;
    }
}

}  // namespace Lumivane::Gameplay::Render

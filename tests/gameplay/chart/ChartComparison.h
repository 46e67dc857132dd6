/*
 * Walks two charts in parallel and reports differences through GoogleTest, group by group and then
 * list by list. Each list has its size asserted before its elements are paired by index, so order
 * matters as well as content. Times, lanes, types and colours must match exactly, while other
 * numbers that pass through decimal text go through CloseFloats.
 */
#pragma once

// Field-by-field comparison of two charts for the round-trip suites, floats within a tolerance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/chart/Chart.h"

namespace Lumivane::Gameplay::Chart::Testing {

// Rounding to six decimals moves a float by at most 5e-7; reading the decimal back adds at most
// half a float step.
inline bool CloseFloats(float a, float b) {
    // The fixed part covers the rounding to six decimals, and the relative part covers the float
    // step, which grows with the value. At 10000 one step is about 0.00098 and the allowance about
    // 0.0012; at 0.5 the allowance is about 5.6e-7. A NaN on either side compares false and so
    // counts as a difference.
    return std::fabs(a - b) <= 5e-7f + std::fabs(a) * 1.2e-7f;
}

// The relative tolerance is taken from the first chart, so callers pass the original first and the
// reread chart second. A failed ASSERT returns from this function only: the remaining lists and
// groups go unchecked, but the calling test carries on.
inline void ExpectSameCharts(const Chart& a, const Chart& b) {
// EXPECT_PRED2 prints both arguments when the predicate fails, which a plain EXPECT_TRUE would
// not. The macro is undefined at the end of the function so that it does not leak into files that
// include this header.
#define LUMIVANE_EXPECT_CLOSE(x, y) EXPECT_PRED2(CloseFloats, x, y)
    EXPECT_EQ(a.offset, b.offset);
    // The sizes have to agree before the loop, which indexes both charts by the count of the
    // first; with fewer groups in the second it would read past the end. The same holds for each
    // size assertion below.
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (std::size_t g = 0; g < a.groups.size(); ++g) {
        // Adds the group number to failures inside this pass, since the messages themselves name
        // only the compared expressions.
        SCOPED_TRACE("group " + std::to_string(g));
        const ChartGroup& x = *a.groups[g];
        const ChartGroup& y = *b.groups[g];
        EXPECT_EQ(x.settings->displayed, y.settings->displayed);
        EXPECT_EQ(x.settings->judged, y.settings->judged);
        // Tempo and measure events are compared for the first group only; those of later groups
        // are not looked at.
        if (g == 0) {
            ASSERT_EQ(x.bpm_events.size(), y.bpm_events.size());
            for (std::size_t i = 0; i < x.bpm_events.size(); ++i) {
                EXPECT_EQ(x.bpm_events[i]->Time(), y.bpm_events[i]->Time());
                LUMIVANE_EXPECT_CLOSE(x.bpm_events[i]->Bpm(), y.bpm_events[i]->Bpm());
            }
            ASSERT_EQ(x.beat_events.size(), y.beat_events.size());
            for (std::size_t i = 0; i < x.beat_events.size(); ++i) {
                EXPECT_EQ(x.beat_events[i]->Time(), y.beat_events[i]->Time());
                EXPECT_EQ(x.beat_events[i]->BeatsPerMeasure(), y.beat_events[i]->BeatsPerMeasure());
            }
        }
        ASSERT_EQ(x.speed_events.size(), y.speed_events.size());
        for (std::size_t i = 0; i < x.speed_events.size(); ++i) {
            EXPECT_EQ(x.speed_events[i]->Time(), y.speed_events[i]->Time());
            LUMIVANE_EXPECT_CLOSE(x.speed_events[i]->SpeedFactor(), y.speed_events[i]->SpeedFactor());
        }
        // Taps are paired by position, so two taps at the same time on different lanes count as
        // different if they trade places.
        ASSERT_EQ(x.lane_taps.size(), y.lane_taps.size());
        for (std::size_t i = 0; i < x.lane_taps.size(); ++i) {
            EXPECT_EQ(x.lane_taps[i]->Time(), y.lane_taps[i]->Time());
            EXPECT_EQ(x.lane_taps[i]->Lane(), y.lane_taps[i]->Lane());
            EXPECT_EQ(x.lane_taps[i]->GroupIndex(), y.lane_taps[i]->GroupIndex());
        }
        ASSERT_EQ(x.track_blocks.size(), y.track_blocks.size());
        for (std::size_t i = 0; i < x.track_blocks.size(); ++i) {
            const TrackBlock& p = *x.track_blocks[i];
            const TrackBlock& q = *y.track_blocks[i];
            // Start, end and colour are compared exactly; position, rotation and width get the
            // float tolerance.
            EXPECT_EQ(p.track->Time(), q.track->Time());
            EXPECT_EQ(p.track->EndTime(), q.track->EndTime());
            EXPECT_EQ(p.track->Color(), q.track->Color());
            LUMIVANE_EXPECT_CLOSE(p.track->PositionX(), q.track->PositionX());
            LUMIVANE_EXPECT_CLOSE(p.track->PositionY(), q.track->PositionY());
            LUMIVANE_EXPECT_CLOSE(p.track->Rotation(), q.track->Rotation());
            LUMIVANE_EXPECT_CLOSE(p.track->Width(), q.track->Width());
            ASSERT_EQ(p.track_taps.size(), q.track_taps.size());
            for (std::size_t k = 0; k < p.track_taps.size(); ++k) {
                EXPECT_EQ(p.track_taps[k]->Time(), q.track_taps[k]->Time());
                LUMIVANE_EXPECT_CLOSE(p.track_taps[k]->X(), q.track_taps[k]->X());
                LUMIVANE_EXPECT_CLOSE(p.track_taps[k]->Width(), q.track_taps[k]->Width());
            }
            ASSERT_EQ(p.catches.size(), q.catches.size());
            for (std::size_t k = 0; k < p.catches.size(); ++k) {
                EXPECT_EQ(p.catches[k]->Time(), q.catches[k]->Time());
                LUMIVANE_EXPECT_CLOSE(p.catches[k]->X(), q.catches[k]->X());
                LUMIVANE_EXPECT_CLOSE(p.catches[k]->Width(), q.catches[k]->Width());
            }
            ASSERT_EQ(p.slide_chains.size(), q.slide_chains.size());
            for (std::size_t k = 0; k < p.slide_chains.size(); ++k) {
                const SlideChain& m = *p.slide_chains[k];
                const SlideChain& n = *q.slide_chains[k];
                // Nodes and segments are separate lists with their own sizes. A slide with a
                // single node has no segments, so the second loop does nothing for it.
                ASSERT_EQ(m.nodes.size(), n.nodes.size());
                for (std::size_t j = 0; j < m.nodes.size(); ++j) {
                    EXPECT_EQ(m.nodes[j]->Time(), n.nodes[j]->Time());
                    EXPECT_EQ(m.nodes[j]->Type(), n.nodes[j]->Type());
                    LUMIVANE_EXPECT_CLOSE(m.nodes[j]->X(), n.nodes[j]->X());
                    LUMIVANE_EXPECT_CLOSE(m.nodes[j]->Width(), n.nodes[j]->Width());
                }
                ASSERT_EQ(m.segments.size(), n.segments.size());
                for (std::size_t j = 0; j < m.segments.size(); ++j) {
                    // Both easings are compared, since a segment can move its position and its
                    // width along different curves.
                    EXPECT_EQ(m.segments[j]->XEasing(), n.segments[j]->XEasing());
                    EXPECT_EQ(m.segments[j]->WidthEasing(), n.segments[j]->WidthEasing());
                    EXPECT_EQ(m.segments[j]->EndTime(), n.segments[j]->EndTime());
                }
            }
        }
        ASSERT_EQ(x.hook_chains.size(), y.hook_chains.size());
        for (std::size_t i = 0; i < x.hook_chains.size(); ++i) {
            const HookChain& p = *x.hook_chains[i];
            const HookChain& q = *y.hook_chains[i];
            ASSERT_EQ(p.segments.size(), q.segments.size());
            for (std::size_t k = 0; k < p.segments.size(); ++k) {
                // Nothing in a hook segment needs the tolerance: its times, lanes and ending type
                // are all compared exactly.
                EXPECT_EQ(p.segments[k]->Time(), q.segments[k]->Time());
                EXPECT_EQ(p.segments[k]->EndTime(), q.segments[k]->EndTime());
                EXPECT_EQ(p.segments[k]->StartLane(), q.segments[k]->StartLane());
                EXPECT_EQ(p.segments[k]->EndLane(), q.segments[k]->EndLane());
                EXPECT_EQ(p.segments[k]->Ending().Type(), q.segments[k]->Ending().Type());
            }
        }
    }
#undef LUMIVANE_EXPECT_CLOSE
}

}  // namespace Lumivane::Gameplay::Chart::Testing

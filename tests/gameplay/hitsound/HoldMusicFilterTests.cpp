#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "gameplay/hitsound/FilterStageMemory.h"
#include "gameplay/hitsound/HoldMusicFilter.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::HitSound {
namespace {

using Plugins::Tervox::Audio::NativeLibrary;
using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

// A stage is sent again only when a value moved past its threshold, or after a failed send.
TEST(FilterStageMemoryTest, ResendThresholds) {
    struct Case {
        const char* what;
        float frequency;
        float second;
        float mix;
        bool sends;
    };
    const float f = 1000.0f;
    for (const Case& c : {
             Case{"unchanged", f, 1.0f, 0.5f, false},
             Case{"mix within 0.004", f, 1.0f, 0.503f, false},
             Case{"mix beyond 0.004", f, 1.0f, 0.505f, true},
             Case{"second within 0.01", f, 1.009f, 0.5f, false},
             Case{"second beyond 0.01", f, 1.011f, 0.5f, true},
             Case{"frequency within 0.01 octave", f * std::exp2(0.009f), 1.0f, 0.5f, false},
             Case{"frequency beyond 0.01 octave", f * std::exp2(-0.011f), 1.0f, 0.5f, true},
         }) {
        SCOPED_TRACE(c.what);
        FilterStageMemory memory(200.0f, 1.0f);
        EXPECT_TRUE(memory.NeedsSend(f, 1.0f, 0.5f));
        memory.Remember(f, 1.0f, 0.5f);
        EXPECT_EQ(memory.NeedsSend(c.frequency, c.second, c.mix), c.sends);
        memory.Mark();
        EXPECT_TRUE(memory.NeedsSend(c.frequency, c.second, c.mix));
    }
}

// On a library without the filter entry points the first filter call logs one warning and switches
// the effect off; later updates make no native call and log nothing.
TEST(HoldMusicFilterTest, MissingFiltersWarnOnce) {
    Engine::Log::ScopedCapture log;
    Tervox::Destroy();
    Tervox::ResetStateForTesting();
    NativeLibrary::SetNameForTesting("Tervox_Core_NoFilters");
    TervoxOffline::Use(true);
    ASSERT_TRUE(Tervox::Create(48000));
    HoldMusicFilter filter;
    filter.SetLastFlickTime(1000);
    for (int t = 1000; t < 1300; t += 16) {
        filter.Update(t);
    }
    filter.EffectOff();
    filter.Reset();
    EXPECT_TRUE(filter.IsSwitchedOff());
    int warnings = 0;
    for (const auto& line : log.Entries()) {
        warnings += line.message == HoldMusicFilter::kMissingFilterWarning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    Tervox::Destroy();
    NativeLibrary::SetNameForTesting(Tervox::LibraryName);
}

// A held hook closes the high-pass and low-pass around its lane's cutoff (spread to a ratio of 8);
// a held slide centres the EQ by its place on screen; both let go once no longer reported.
TEST(HoldMusicFilterTest, HeldNotesDriveTheStages) {
    Tervox::Destroy();
    Tervox::ResetStateForTesting();
    NativeLibrary::SetNameForTesting(Tervox::LibraryName);
    TervoxOffline::Use(true);
    ASSERT_TRUE(Tervox::Create(48000));
    HoldMusicFilter filter;

    Notes::HookNote hook;
    hook.SetLanes(0, 0);
    hook.SetBody(Notes::HookBodyJudgeState::Active, 0, 0);
    filter.HoldHook(hook);
    filter.Update(1000);
    const float x = std::clamp(Runtime::LaneGeometry::LanePosition(0).x / 6.0f, -1.0f, 1.0f);
    const float u = std::clamp((x + 1.0f) / 2.0f, 0.0f, 1.0f);
    const float cutoff = 40.0f * std::pow(250.0f, u * u);
    EXPECT_NEAR(filter.HighpassForTesting().Frequency(), cutoff / 2.8284f, 0.01f);
    EXPECT_NEAR(filter.LowpassForTesting().Frequency(), cutoff * 2.8284f, 0.1f);
    EXPECT_FLOAT_EQ(filter.LowpassForTesting().Mix(), 0.5f);
    EXPECT_FLOAT_EQ(filter.EqForTesting().Mix(), 0.0f);

    Notes::Track track;
    track.SetWidth(3.0f);
    Notes::SlideNote slide;
    slide.SetTrack(&track);
    slide.SetTime(0);
    slide.SetEndTime(2000);
    slide.SetX(0.0f, 0.0f);
    slide.SetBody(Notes::SlideBodyJudgeState::Grace1, 0, 0);
    filter.HoldSlide(slide, 1000);
    filter.Update(1000);
    EXPECT_NEAR(filter.EqForTesting().Frequency(), 200.0f * std::sqrt(40.0f), 0.1f);
    EXPECT_FLOAT_EQ(filter.EqForTesting().Mix(), 0.4f);

    // Three frames without a report: both notes are let go and the stages open again.
    for (int frame = 0; frame < 3; ++frame) {
        Engine::Time::AdvanceFrame(1.0 / 60.0);
    }
    filter.Update(1050);
    EXPECT_FLOAT_EQ(filter.EqForTesting().Mix(), 0.0f);
    EXPECT_FLOAT_EQ(filter.HighpassForTesting().Frequency(), 40.0f);
    EXPECT_FLOAT_EQ(filter.LowpassForTesting().Frequency(), 10000.0f);
    EXPECT_FLOAT_EQ(filter.LowpassForTesting().Mix(), 0.0f);
    Tervox::Destroy();
}

}  // namespace
}  // namespace Lumivane::Gameplay::HitSound

#include <gtest/gtest.h>

#include <cmath>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "gameplay/hitsound/FilterStageMemory.h"
#include "gameplay/hitsound/HoldMusicFilter.h"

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

}  // namespace
}  // namespace Lumivane::Gameplay::HitSound

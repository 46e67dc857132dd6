#pragma once

// Test fixture for the binding: the real library on its offline backend, so the DSP clock moves
// only when the test mixes frames. Every test starts with no engine and the lifecycle flags reset.

#include <gtest/gtest.h>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/core/Application.h"

namespace Plugins::Tervox::Audio::Tests {

class TervoxTestEngine : public ::testing::Test {
  protected:
    static constexpr int kRate = 48000;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        NativeLibrary::SetNameForTesting(Tervox::LibraryName);
        Tervox::Destroy();
        Tervox::ResetStateForTesting();
        Tervox::SetDebugLogFunction(&IgnoreNativeLog);
        TervoxOffline::Use(true);
    }

    // Mixes frames and drops them.
    static void Pump(int frames) { ASSERT_EQ(TervoxOffline::Render({}, frames), frames); }

    static void IgnoreNativeLog(const char*) {}
};

}  // namespace Plugins::Tervox::Audio::Tests

#pragma once

// The headless GL window of a GL suite. Where no GL context can be made the test is skipped, so
// a developer without Mesa's drivers can still run the rest; with CI=true the machine is known to
// have them, and a missing context fails the test instead of hiding every GL check behind a skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderPipeline.h"

namespace Lumivane::Testing {

inline bool CiExpectsGl() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// A width x height headless window drawing `pipeline`, or null after the test was marked skipped
// (or failed, under CI); the caller returns at once when it gets null.
inline std::unique_ptr<Engine::SdlPlatform> MakeGlPlatform(int width,
                                                           int height,
                                                           Engine::RenderPipeline& pipeline) {
    try {
        return std::make_unique<Engine::SdlPlatform>(Engine::SdlPlatformOptions{width, height, true, "tests"},
                                                     pipeline);
    } catch (const Engine::InvalidOperationException& failure) {
        if (CiExpectsGl()) {
            [&] {
                FAIL() << "CI=true expects an OpenGL 3.3 context, but none can be made: " << failure.what();
            }();
        } else {
            [&] {
                GTEST_SKIP() << "No OpenGL 3.3 context can be made here (" << failure.what()
                             << "); install Mesa's EGL and DRI drivers (libegl-mesa0, libgl1-mesa-dri).";
            }();
        }
        return nullptr;
    }
}

}  // namespace Lumivane::Testing

#pragma once

// Fixture for the audio plug-in's component suites: a fixed-step application on the null platform,
// whose loop runs the components and the task scheduler, over the native library's offline backend,
// whose DSP clock moves only when the test mixes frames. Frames and mixing are driven separately, so
// a test decides exactly where the DSP clock stands when a component updates.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio::Testing {

class AudioAppTest : public ::testing::Test {
  protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        ResetEngine();
        ASSERT_TRUE(Tervox::Create(kRate));
        Engine::SceneRegistry::Register("Tests/Audio Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Audio Scene");
    }
    void TearDown() override {
        app_.reset();
        ResetEngine();
    }

    void Frame() { app_->RunFrame(); }

    // Mixes frames up to the DSP time (rounded to a whole frame) and answers the mix.
    static std::vector<float> MixTo(double dsp_time) {
        const auto frames = static_cast<int>(std::nearbyint((dsp_time - Tervox::OutputDSPTime()) * kRate));
        std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2);
        if (frames > 0)
            TervoxOffline::Render(out, frames);
        return out;
    }

    // The first frame of the mix that is not silent, or -1.
    static long FirstSoundFrame(const std::vector<float>& mix) {
        for (std::size_t i = 0; i < mix.size(); ++i) {
            if (mix[i] != 0.0f)
                return static_cast<long>(i / 2);
        }
        return -1;
    }

    // Runs frames until the condition holds, waiting for worker hops in between.
    template <typename Predicate>
    void FramesUntil(Predicate done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            Frame();
            if (!done())
                Engine::MainThreadScheduler::Current()->WaitForPostedWorkForTesting(
                    std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done());
    }

    // Runs frames until the task has ended and answers its
    // result (or rethrows its failure).
    template <typename T>
    T Complete(Engine::Task<T> task) {
        std::optional<Stored<T>> result;
        std::exception_ptr failure;
        Engine::Task<> waiter = Store(std::move(task), result, failure);
        FramesUntil([&] { return waiter.IsCompleted(); });
        if (failure)
            std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>)
            return std::move(*result);
    }

    Engine::Log::ScopedCapture log_;

  private:
    static void ResetEngine() {
        NativeLibrary::SetNameForTesting(Tervox::LibraryName);
        Tervox::Destroy();
        Tervox::ResetStateForTesting();
        Tervox::SetDebugLogFunction(+[](const char*) {});
        TervoxOffline::Use(true);
    }

    // Takes what it writes to as parameters, so it never outlives them.
    template <typename T>
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    template <typename T>
    static Engine::Task<> Store(Engine::Task<T> task,
                                std::optional<Stored<T>>& result,
                                std::exception_ptr& failure) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
};

}  // namespace Plugins::Tervox::Audio::Testing

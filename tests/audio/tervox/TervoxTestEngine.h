#pragma once

// Test fixture for the binding: the real library on its offline backend, so the DSP clock moves
// only when the test mixes frames, and a task scheduler of the test's own that it runs by hand.
// Every test starts with no engine and the lifecycle flags reset.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/core/Application.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"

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

    // Mixes frames up to the DSP time (a whole number of frames) and answers what was mixed.
    static std::vector<float> PumpTo(double dsp_time) {
        const auto target = static_cast<int>(dsp_time * kRate + 0.5);
        const auto now = static_cast<int>(Tervox::OutputDSPTime() * kRate + 0.5);
        std::vector<float> out(static_cast<std::size_t>(target - now) * 2);
        TervoxOffline::Render(out, target - now);
        return out;
    }

    // Runs the task to its end, running scheduler timings and waiting for worker hops in between.
    template <typename T>
    T Complete(Engine::Task<T> task) {
        std::optional<T> result;
        std::exception_ptr failure;
        Engine::Task<void> waiter = Store(std::move(task), result, failure);
        Drive(waiter);
        if (failure != nullptr) {
            std::rethrow_exception(failure);
        }
        return *result;
    }
    void Complete(Engine::Task<void> task) {
        std::exception_ptr failure;
        Engine::Task<void> waiter = StoreVoid(std::move(task), failure);
        Drive(waiter);
        if (failure != nullptr) {
            std::rethrow_exception(failure);
        }
    }

    void Drive(const Engine::Task<void>& waiter) {
        using namespace std::chrono_literals;
        for (int i = 0; i < 1000 && !waiter.IsCompleted(); ++i) {
            scheduler_->WaitForPostedWorkForTesting(20ms);
            scheduler_->Run(Engine::PlayerLoopTiming::Update);
            scheduler_->Run(Engine::PlayerLoopTiming::LateUpdate);
            scheduler_->Run(Engine::PlayerLoopTiming::EndOfFrame);
        }
        ASSERT_TRUE(waiter.IsCompleted());
    }

    // Coroutines take what they touch as parameters, so none outlives what it writes to.
    template <typename T>
    static Engine::Task<void> Store(Engine::Task<T> task,
                                    std::optional<T>& result,
                                    std::exception_ptr& failure) {
        try {
            result = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    static Engine::Task<void> StoreVoid(Engine::Task<void> task, std::exception_ptr& failure) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    std::optional<Engine::MainThreadScheduler> scheduler_{std::in_place};
};

}  // namespace Plugins::Tervox::Audio::Tests

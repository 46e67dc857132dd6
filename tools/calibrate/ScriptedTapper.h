#pragma once

// The player of lumivane-calibrate: it listens to the offline mix, and each time a click starts
// sounding it taps the screen at that moment plus its offset (plus, with jitter, a whole number of
// ms drawn from [-jitter, +jitter] by its seeded generator), as a finger that anticipates or lags
// the beat. Its taps go through the scripted touch proxy, stamped with their own times on the
// uptime clock, which the tapper keeps standing at each frame's real time: a tap due before a frame
// reaches the touch handler before that frame, and a tap meant for a moment already heard (a
// negative offset) arrives late but carries its own time, as a late touch report would.
//
// Times: the uptime clock in whole ms; DSP and real times in seconds, which the offline platform
// keeps equal. Main thread only; the proxy delivers on its own thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace Halvoric::Input {
class InputHandler;
namespace Engine::Android {
class ScriptedTouchProxy;
}
}  // namespace Halvoric::Input

namespace Tools {

class ScriptedTapper {
  public:
    struct Options {
        int offset_ms = 0;
        int jitter_ms = 0;
        std::uint32_t seed = 0;
    };

    // A finger rests this long on the screen for each tap.
    static constexpr int kTapLengthMs = 40;

    // Registers the scripted proxy as the touch proxy class and stops the uptime clock; before the
    // touch handler starts. `screen` is the screen's size in pixels.
    ScriptedTapper(Options options, Engine::Vector2 screen);
    // Unregisters the proxy class and lets the clock run again.
    ~ScriptedTapper();
    ScriptedTapper(const ScriptedTapper&) = delete;
    ScriptedTapper& operator=(const ScriptedTapper&) = delete;

    // Stands the uptime clock at a frame's real time (s).
    void BeginFrame(double real_time);
    // Hears one step of the mix; each click that starts in it is tapped at its offset. Clicks are
    // only listened for once Listen has been called.
    void Hear(std::span<const float> frames, double first_dsp_time, int rate);
    // Sends the taps due by now to the touch handler and waits until it has them.
    void Deliver();

    // A tap at a screen point (pixels from the bottom left) at the given uptime, lifted
    // kTapLengthMs later.
    void TapAt(Engine::Vector2 point, std::int64_t uptime_ms);
    // The finger's parts of a tap: down at a point, and up where it was put down.
    void Press(Engine::Vector2 point, std::int64_t uptime_ms);
    void Lift(std::int64_t uptime_ms);
    // Clicks from now on are tapped at `point`.
    void Listen(Engine::Vector2 point);

    // The uptime of the current frame, and its real time in ms from the run's start.
    std::int64_t NowMs() const { return base_ms_ + now_ms_; }
    std::int64_t RunTimeMs(std::int64_t uptime_ms) const { return uptime_ms - base_ms_; }
    // The offset put on each click heard, in click order.
    const std::vector<int>& Injected() const { return injected_; }

  private:
    struct PlannedTap {
        std::int64_t uptime_ms;
        bool down;
        Engine::Vector2 point;
    };

    void OnBatch(Halvoric::Input::InputHandler* handler, double time);
    void Plan(const PlannedTap& tap);
    int NextOffset();

    Options options_;
    Engine::Vector2 screen_;
    std::mt19937 random_;
    const std::int64_t base_ms_;
    std::int64_t now_ms_ = 0;
    std::shared_ptr<Halvoric::Input::Engine::Android::ScriptedTouchProxy> proxy_;
    // Owned by the touch source's manager, and used only while its generation lasts.
    Halvoric::Input::InputHandler* subscribed_ = nullptr;
    std::uint64_t subscribed_generation_ = 0;
    std::vector<PlannedTap> planned_;  // Ordered by time.
    std::vector<int> injected_;
    Engine::Vector2 last_press_;
    bool listening_ = false;
    Engine::Vector2 click_point_;
    // Frames since the last sound; a click starts after at least 100 ms of silence.
    std::int64_t silent_frames_ = 0;
    std::atomic<std::int64_t> batches_{0};
    std::int64_t sent_ = 0;
};

}  // namespace Tools

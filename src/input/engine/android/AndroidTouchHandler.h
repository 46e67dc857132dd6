#pragma once

// The touch handler the game uses: pointer frames from the platform's touch proxy, positions in
// platform pixels from the top-left corner (y downwards), times in seconds of the uptime clock.
// Every lift or cancel is followed by a null frame at the same time. Threads as for
// AndroidInputHandler: OnFeed runs on the proxy's thread.

#include <cstdint>
#include <string>

#include "input/core/ReferenceCue.h"
#include "input/engine/android/AndroidInputHandler.h"

namespace Halvoric::Input::Engine::Android {

class AndroidTouchHandler : public AndroidInputHandler<AndroidTouchHandler> {
  public:
    static constexpr const char* kClassPath = "halvoric/input/engine/android/TouchProxy";

    AndroidTouchHandler() : AndroidInputHandler(kClassPath) {}
    // Switches the proxy off while this is still a whole touch handler: a delivery in progress
    // finishes first, so the callback never reaches a handler whose touch part is gone.
    ~AndroidTouchHandler() override { Deactivate(); }

    bool IsNullable() const override { return true; }
    std::uint8_t Dimension() const override { return 2; }
    // Pixels, y flipped against the screen, pivot at the top: maps to pixels from the bottom left.
    const Input::ReferenceCue& ReferenceCue() const override;
    // "Android Touch" for 0; any other number fails with an argument-out-of-range error.
    std::string GetTypeName(std::int32_t type) const override;
    // Seconds of the uptime clock in whole milliseconds, the clock of the frames.
    double GetCurrentTimestamp() const override;

    // The proxy's callback (time in uptime milliseconds). Failures, also those of subscribers, are
    // logged at level 4 and never leave it.
    static void OnFeed(std::int32_t id,
                       std::int32_t action,
                       std::int64_t time,
                       float x,
                       float y,
                       float z,
                       float w) noexcept;
};

}  // namespace Halvoric::Input::Engine::Android

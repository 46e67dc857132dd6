#pragma once

// One sample of one pointer: its time in seconds on the producing handler's clock and its position
// in that handler's space. A null frame ends the pointer (lifted or cancelled) and has no position.
// Plain value type, any thread; callbacks receive their own copies.

#include <string>

#include "input/core/InputVector.h"

namespace Halvoric::Input {

struct InputFrame {
    double Time = 0.0;  // Seconds on the handler's clock (InputHandler::GetCurrentTimestamp).
    bool IsNull = true;
    InputVector Vector;

    constexpr InputFrame() = default;
    // A null frame at the time.
    constexpr explicit InputFrame(double time) : Time(time) {}
    constexpr InputFrame(double time, InputVector vector) : Time(time), IsNull(false), Vector(vector) {}

    bool operator==(const InputFrame&) const = default;

    // "null@<time>" for a null frame, else "<vector>@<time>".
    std::string ToString() const;
};

}  // namespace Halvoric::Input

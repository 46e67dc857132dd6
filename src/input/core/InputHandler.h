#pragma once

// Turns one platform input facility into frames per pointer and hands them to subscribers. A
// handler is inactive until its first OnInput subscriber and becomes inactive again when the last
// one leaves; OnBatch subscribers alone never activate it.
// Threads: subscribing, unsubscribing, Dispose and destruction on the main thread; Feed and Batch
// on the thread the platform delivers input on, so subscribers must be safe to call there. Once an
// unsubscription returns, that callback is not called again.

#include <cstdint>
#include <string>

#include "input/core/CallbackList.h"
#include "input/core/InputCallback.h"
#include "input/core/InputFrame.h"
#include "input/core/InputIdentifier.h"
#include "input/core/ReferenceCue.h"

namespace Halvoric::Input {

class InputHandler;

// One frame of one pointer; may be called off the main thread.
using InputFrameHandler = InputCallback<InputIdentifier, InputFrame>;
// The end of one batch of frames, with its time in seconds on the handler's clock.
using InputBatchHandler = InputCallback<InputHandler*, double>;

class InputHandler {
  public:
    virtual ~InputHandler() = default;
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // Releases the platform resources; calls Dispose(true).
    void Dispose() { Dispose(true); }
    // disposing false: called on destruction without an earlier Dispose().
    virtual void Dispose(bool disposing) = 0;

    // True when every pointer ends with a null frame.
    virtual bool IsNullable() const = 0;
    // How many vector components carry data, counted from X.
    virtual std::uint8_t Dimension() const = 0;
    virtual const Input::ReferenceCue& ReferenceCue() const = 0;
    // Display name of one of the handler's source numbers.
    virtual std::string GetTypeName(std::int32_t type) const = 0;
    // The handler's clock now, in seconds, on the time base of its frames.
    virtual double GetCurrentTimestamp() const = 0;

    // The first subscriber activates the handler; it is in the list before the activation, so it
    // sees the first frames, and a failed activation takes it out again and propagates. A callback
    // is held once; adding it again moves it to the end.
    void AddOnInput(const InputFrameHandler& callback);
    // Removing the last subscriber deactivates the handler; without subscribers nothing happens.
    void RemoveOnInput(const InputFrameHandler& callback);
    void AddOnBatch(const InputBatchHandler& callback);
    void RemoveOnBatch(const InputBatchHandler& callback);

  protected:
    InputHandler() = default;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    // Calls every OnInput subscriber, in order, with the pointer (this handler, type, id) and the
    // frame. Allocates nothing.
    void Feed(std::int32_t type, std::int32_t id, InputFrame frame);
    // Calls every OnBatch subscriber with (this handler, time).
    void Batch(double time);

  private:
    CallbackList<InputFrameHandler> on_input_;
    CallbackList<InputBatchHandler> on_batch_;
};

}  // namespace Halvoric::Input

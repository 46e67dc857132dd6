#pragma once

// Lets one initialisation of an object run at a time: a call while one is under way waits for that
// one to end instead of starting a second. Main thread only.

#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WaitUntilAwaiter.h"

namespace Engine {

class InitializationGate {
  public:
    // Runs `initialize(token)` unless one is under way, else waits for it. A failure is logged
    // against `context`, never thrown. Answers true when this call ran the initialisation to its end
    // (failed or not), false when it waited or the token was cancelled, which means the owner is
    // gone and nothing of it may be touched.
    template <typename Initialize>
    Task<bool> RunAsync(Initialize initialize, CancellationToken token, const LogContext* context) {
        if (running_) {
            try {
                co_await WaitUntil([this] { return !running_; }, token);
            } catch (const OperationCanceledException&) {
                // The owner is gone: there is nothing left to wait for.
            }
            co_return false;
        }
        running_ = true;
        try {
            co_await initialize(token);
        } catch (const OperationCanceledException&) {
            co_return false;
        } catch (const std::exception& failure) {
            Log::Exception(failure, context);
        }
        running_ = false;
        co_return true;
    }

  private:
    bool running_ = false;
};

}  // namespace Engine

/*
 * Posts the continuation to the current scheduler unless IsMainThread holds, which it also does
 * when no scheduler exists.
 */
#include "engine/tasks/SwitchToMainThreadAwaiter.h"

#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

bool SwitchToMainThreadAwaiter::await_ready() const {
    return MainThreadScheduler::IsMainThread();
}

void SwitchToMainThreadAwaiter::await_suspend(std::coroutine_handle<> continuation) const {
    MainThreadScheduler::Current()->PostResume(continuation);
}

}  // namespace Engine

#include "audio/containers/AsyncLock.h"

#include <utility>

#include "engine/tasks/WaitUntilAwaiter.h"

namespace Plugins::Tervox::Algorithm {

AsyncLock::Holder::Holder(Holder&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}

AsyncLock::Holder& AsyncLock::Holder::operator=(Holder&& other) noexcept {
    if (this != &other) {
        Dispose();
        lock_ = std::exchange(other.lock_, nullptr);
    }
    return *this;
}

void AsyncLock::Holder::Dispose() {
    if (AsyncLock* lock = std::exchange(lock_, nullptr))
        lock->held_ = false;
}

Engine::Task<AsyncLock::Holder> AsyncLock::LockAsync(Engine::CancellationToken token) {
    // The scheduler asks waits in registration order and resumes each one before asking the next,
    // so the first waiter to see the lock free takes it and the later ones keep waiting.
    co_await Engine::WaitUntil([this] { return !held_; }, std::move(token));
    held_ = true;
    co_return Holder(*this);
}

}  // namespace Plugins::Tervox::Algorithm

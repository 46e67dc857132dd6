/*
 * Forwards to the shared state and treats a token without one as never cancelled.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationState.h"
#include "engine/tasks/CancellationTokenRegistration.h"

namespace Engine {

bool CancellationToken::IsCancellationRequested() const {
    return state_ != nullptr && state_->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    return CancellationTokenRegistration(*this, std::move(callback));
}

// False has two meanings; a caller that must tell them apart asks IsCancellationRequested, which
// is true only for a cancelled state.
bool CancellationToken::TryAdd(CancellationCallback& callback) const {
    return state_ != nullptr && state_->TryAdd(callback);
}

}  // namespace Engine

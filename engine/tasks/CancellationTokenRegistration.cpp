#include "engine/tasks/CancellationTokenRegistration.h"

#include "engine/tasks/CancellationState.h"

namespace Engine {

CancellationTokenRegistration::CancellationTokenRegistration(CancellationToken token,
                                                             std::function<void()> callback) {
    if (!token.CanBeCanceled() || !callback)
        return;
    if (token.IsCancellationRequested()) {
        callback();
        return;
    }
    node_ = std::make_unique<Node>(token, std::move(callback));
    token.TryAdd(*node_);
}

bool CancellationTokenRegistration::Unregister() {
    const bool waiting = node_ != nullptr && node_->IsLinked();
    node_.reset();
    return waiting;
}

void CancellationTokenRegistration::Node::OnCanceled() {
    // The registration may be destroyed by its own callback; run a copy so nothing freed is touched.
    std::function<void()> callback = callback_;
    callback();
}

}  // namespace Engine

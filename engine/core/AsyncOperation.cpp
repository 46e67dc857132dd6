/*
 * Completion happens once: handlers added earlier are raised and dropped, later ones run at once
 * and get id 0.
 */
#include "engine/core/AsyncOperation.h"

namespace Engine {

EventHandlerId AsyncOperation::AddCompleted(CompletedHandler handler) {
    if (done_) {
        handler(*this);
        return 0;
    }
    return completed_.Add(std::move(handler));
}

void AsyncOperation::Complete(std::string error) {
    if (done_)
        return;
    error_ = std::move(error);
    if (error_.empty())
        progress_ = 1.0f;
    // Result and done flag are stored before the raise, so handlers see the final status.
    done_ = true;
    completed_.Raise(*this);
    completed_.Clear();
}

}  // namespace Engine

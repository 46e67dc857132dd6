/*
 * Builds scene handles and forwards completion from the operation each handle owns.
 */
#include "engine/packages/SceneHandle.h"

namespace Engine {

std::shared_ptr<SceneHandle> SceneHandle::Failed(std::string location, std::string error) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete(std::move(error));
    return std::make_shared<SceneHandle>(std::move(location), std::move(operation));
}

EventHandlerId SceneHandle::AddCompleted(CompletedHandler handler) {
    // The handler reaches the handle through a weak pointer, because the handle owns the operation
    // and a strong capture would keep both alive in a cycle.
    return operation_->AddCompleted([self = weak_from_this(), handler = std::move(handler)](AsyncOperation&) {
        if (const std::shared_ptr<SceneHandle> handle = self.lock())
            handler(*handle);
    });
}

}  // namespace Engine

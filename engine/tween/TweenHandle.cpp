#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRegistry.h"

namespace Engine {

TweenNode* TweenHandle::Node() const {
    const std::shared_ptr<TweenRegistry> registry = registry_.lock();
    return registry ? registry->Find(handle_) : nullptr;
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
    if (TweenNode* node = Node()) {
        node->ease = ease;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
    if (TweenNode* node = Node()) {
        node->SetDelay(seconds);
    }
    return *this;
}

const TweenHandle& TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenNode* node = Node()) {
        node->unscaled = unscaled;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetId(int id) const {
    if (TweenNode* node = Node()) {
        node->id = id;
    }
    return *this;
}

const TweenHandle& TweenHandle::SetTarget(const void* target) const {
    if (TweenNode* node = Node()) {
        node->target = target;
    }
    return *this;
}

const TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenNode* node = Node()) {
        node->on_update = std::move(callback);
    }
    return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenNode* node = Node()) {
        node->on_complete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (const std::shared_ptr<TweenRegistry> registry = registry_.lock()) {
        registry->Kill(handle_, complete);
    }
}

}  // namespace Engine

/*
 * Turns calls on a handle into changes to a node, looking the node up anew each time instead of
 * keeping a pointer. The setters pass a small change function to IfActive, which runs it only if
 * Node still finds a live node. Kill goes to the registry instead, which looks among its top-level
 * nodes and sweeps the stopped one.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenRegistry.h"

namespace Engine {

TweenNode* TweenHandle::Node() const {
    const std::shared_ptr<TweenRegistry> registry = registry_.lock();
    return registry ? registry->Find(handle_) : nullptr;
}

template <typename Change>
const TweenHandle& TweenHandle::IfActive(Change change) const {
    if (TweenNode* node = Node()) {
        change(*node);
    }
    return *this;
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
    return IfActive([&](TweenNode& node) { node.ease = ease; });
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
    return IfActive([&](TweenNode& node) { node.SetDelay(seconds); });
}

const TweenHandle& TweenHandle::SetUnscaled(bool unscaled) const {
    return IfActive([&](TweenNode& node) { node.unscaled = unscaled; });
}

const TweenHandle& TweenHandle::SetId(int id) const {
    return IfActive([&](TweenNode& node) { node.id = id; });
}

const TweenHandle& TweenHandle::SetTarget(const void* target) const {
    return IfActive([&](TweenNode& node) { node.target = target; });
}

const TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) const {
    return IfActive([&](TweenNode& node) { node.on_update = std::move(callback); });
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
    return IfActive([&](TweenNode& node) { node.on_complete = std::move(callback); });
}

void TweenHandle::Kill(bool complete) const {
    // The locked pointer keeps the registry alive through the call, even when a completion
    // callback destroys the runner that owned it.
    if (const std::shared_ptr<TweenRegistry> registry = registry_.lock()) {
        registry->Kill(handle_, complete);
    }
}

}  // namespace Engine

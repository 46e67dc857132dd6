/*
 * Builds value tweens and sequences and hands them to a shared registry, which does the playing
 * and killing. The public To and FromTo overloads pass through AddTo and AddFromTo, which check
 * the functions, create the node and give it to Adopt. The returned handle pairs a weak reference
 * to the registry with the node's number, so the runner holds the lasting shared reference.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/base/Exceptions.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

TweenRunner::TweenRunner() : registry_(std::make_shared<TweenRegistry>()) {}

TweenRunner::~TweenRunner() = default;

// Built on the first call and, being a function-local static, kept until the program exits.
TweenRunner& TweenRunner::Default() {
    static TweenRunner runner;
    return runner;
}

// Both functions are checked before a node is created, so a throw here leaves the registry
// unchanged. A duration of 0 or less becomes 0: the first Update that reaches the end of the delay
// writes end and finishes the tween.
template <typename T>
TweenHandle TweenRunner::AddTo(std::function<T()> getter,
                               std::function<void(T)> setter,
                               T end,
                               float duration) {
    if (!getter) {
        throw ArgumentNullException("getter");
    }
    if (!setter) {
        throw ArgumentNullException("setter");
    }
    return {registry_, Adopt(std::make_unique<ValueTween<T>>(*registry_, std::move(getter), std::move(setter),
                                                             end, duration))};
}

template <typename T>
TweenHandle TweenRunner::AddFromTo(std::function<void(T)> setter, T start, T end, float duration) {
    if (!setter) {
        throw ArgumentNullException("setter");
    }
    return {registry_,
            Adopt(std::make_unique<ValueTween<T>>(*registry_, std::move(setter), start, end, duration))};
}

// The templates behind these overloads are defined in this .cpp, so another value type needs its
// own overload here to be usable elsewhere.
TweenHandle TweenRunner::To(std::function<float()> getter,
                            std::function<void(float)> setter,
                            float end,
                            float duration) {
    return AddTo(std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::To(std::function<Vector2()> getter,
                            std::function<void(Vector2)> setter,
                            Vector2 end,
                            float duration) {
    return AddTo(std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::To(std::function<Vector3()> getter,
                            std::function<void(Vector3)> setter,
                            Vector3 end,
                            float duration) {
    return AddTo(std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::To(std::function<Color()> getter,
                            std::function<void(Color)> setter,
                            Color end,
                            float duration) {
    return AddTo(std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenRunner::FromTo(std::function<void(float)> setter, float start, float end, float duration) {
    return AddFromTo(std::move(setter), start, end, duration);
}

TweenHandle TweenRunner::FromTo(std::function<void(Vector2)> setter,
                                Vector2 start,
                                Vector2 end,
                                float duration) {
    return AddFromTo(std::move(setter), start, end, duration);
}

TweenHandle TweenRunner::FromTo(std::function<void(Vector3)> setter,
                                Vector3 start,
                                Vector3 end,
                                float duration) {
    return AddFromTo(std::move(setter), start, end, duration);
}

TweenHandle TweenRunner::FromTo(std::function<void(Color)> setter, Color start, Color end, float duration) {
    return AddFromTo(std::move(setter), start, end, duration);
}

// An empty sequence lasts 0 seconds, so one left unfilled and undelayed finishes in the next
// Update.
SequenceHandle TweenRunner::Sequence() {
    return {registry_, Adopt(std::make_unique<TweenSequence>(*registry_))};
}

std::uint64_t TweenRunner::Adopt(std::unique_ptr<TweenNode> node) {
    // Read before the move, which leaves node null.
    const std::uint64_t handle = node->Handle();
    registry_->AddRoot(std::move(node));
    return handle;
}

void TweenRunner::Update(float delta_time, float unscaled_delta_time) {
    registry_->Update(delta_time, unscaled_delta_time);
}

int TweenRunner::KillByTarget(const void* target, bool complete) {
    return registry_->KillByTarget(target, complete);
}

// Nodes start with id 0, so passing 0 matches the top-level nodes whose id was not set.
int TweenRunner::KillById(int id, bool complete) {
    return registry_->KillById(id, complete);
}

// With complete, callbacks may create tweens; those are not killed by this call and play on.
int TweenRunner::KillAll(bool complete) {
    return registry_->KillAll(complete);
}

// A sequence counts as one, however many tweens it holds.
std::size_t TweenRunner::ActiveCount() const {
    return registry_->RootCount();
}

}  // namespace Engine

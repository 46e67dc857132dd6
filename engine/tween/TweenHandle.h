#pragma once

// A weak handle to a tween or sequence of a TweenRunner. The runner owns the tween; the handle only
// names it, so it may be kept after the tween has finished, been killed or its runner destroyed:
// then IsActive is false and every call does nothing. Setters return the handle for chaining and
// are meant to be used before the tween starts (the next runner update). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

class TweenNode;
class TweenRegistry;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenRegistry> registry, std::uint64_t handle)
        : registry_(std::move(registry)), handle_(handle) {}

    // Playing or waiting for its delay: not finished, not killed.
    bool IsActive() const { return Node() != nullptr; }

    const TweenHandle& SetEase(Ease ease) const;
    const TweenHandle& SetDelay(float seconds) const;
    // On unscaled time (true) a time scale of 0 does not stop it; inside a sequence the
    // sequence's setting counts.
    const TweenHandle& SetUnscaled(bool unscaled) const;
    // A number and an object to kill it by (TweenRunner::KillById, KillByTarget).
    const TweenHandle& SetId(int id) const;
    const TweenHandle& SetTarget(const void* target) const;
    // Runs after every advance once the delay is over.
    const TweenHandle& OnUpdate(std::function<void()> callback) const;
    // Runs once, when it reaches its end (also through Kill(true)); never after Kill(false).
    const TweenHandle& OnComplete(std::function<void()> callback) const;

    // Stops it. With complete it first jumps to its end value and runs OnComplete. A tween inside
    // a sequence is stopped through its sequence.
    void Kill(bool complete = false) const;

    std::uint64_t Id() const { return handle_; }

  protected:
    // SequenceHandle looks into the tweens it is given.
    friend class SequenceHandle;
    TweenNode* Node() const;
    const std::weak_ptr<TweenRegistry>& Registry() const { return registry_; }

  private:
    // Applies change to the node when it is still active; returns this handle.
    template <typename Change>
    const TweenHandle& IfActive(Change change) const;

    std::weak_ptr<TweenRegistry> registry_;
    std::uint64_t handle_ = 0;
};

}  // namespace Engine

#pragma once

// A weak handle to a sequence of a TweenRunner, with the calls that build its timeline. A tween
// put into a sequence leaves the runner's top level: the sequence owns it, plays it on its own
// clock and in its own time mode, and its handle still sets ease and callbacks. Only tweens that
// have not started yet, of the same runner and not already in a sequence, can be added
// (ArgumentException or InvalidOperationException otherwise), and only before the sequence
// starts. On a sequence that is gone every call does nothing. Main thread only.

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace Engine {

class TweenSequence;

class SequenceHandle : public TweenHandle {
  public:
    using TweenHandle::TweenHandle;

    // The tween starts where the sequence currently ends.
    const SequenceHandle& Append(const TweenHandle& tween) const;
    // The tween starts with the item added last.
    const SequenceHandle& Join(const TweenHandle& tween) const;
    // The tween starts at_seconds after the sequence's start.
    const SequenceHandle& Insert(float at_seconds, const TweenHandle& tween) const;
    // A pause of seconds at the current end.
    const SequenceHandle& AppendInterval(float seconds) const;
    const SequenceHandle& AppendCallback(std::function<void()> callback) const;
    const SequenceHandle& InsertCallback(float at_seconds, std::function<void()> callback) const;

  private:
    TweenSequence* Sequence() const;
    enum class Placement { kAppend, kJoin, kInsert };
    const SequenceHandle& Add(Placement placement, float at_seconds, const TweenHandle& tween) const;
};

}  // namespace Engine

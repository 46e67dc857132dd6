/*
 * Builds a sequence's timeline through a weak handle. The tween calls go through Add, which
 * validates both handles, takes the tween's node out of the registry's top level and hands its
 * ownership to the sequence. Intervals and callbacks have no node to move, so they go straight to
 * the sequence. Calls return the handle itself, which lets them be chained.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/base/Exceptions.h"
#include "engine/tween/TweenRegistry.h"
#include "engine/tween/TweenSequence.h"

namespace Engine {

// The cast is unchecked and relies on that rule; a null node stays null, which callers use to
// detect a sequence that is gone.
TweenSequence* SequenceHandle::Sequence() const {
    // Only the runner makes sequence handles, always for a TweenSequence.
    return static_cast<TweenSequence*>(Node());
}

// The tests run before anything is detached, so a refused tween stays where it was. Only Insert
// uses at_seconds; Append and Join pass 0.
const SequenceHandle& SequenceHandle::Add(Placement placement,
                                          float at_seconds,
                                          const TweenHandle& tween) const {
    TweenSequence* sequence = Sequence();
    if (sequence == nullptr) {
        return *this;
    }
    const std::shared_ptr<TweenRegistry> registry = Registry().lock();
    if (tween.Id() == Id()) {
        throw ArgumentException("A sequence cannot contain itself.", "tween");
    }
    // Comparing the locked registries ties both handles to the same runner, and the activity test
    // must precede the use of tween.Node() below.
    if (tween.Registry().lock() != registry || !tween.IsActive()) {
        throw ArgumentException("The tween is not an active tween of this runner.", "tween");
    }
    if (sequence->HasStarted()) {
        throw InvalidOperationException("A sequence cannot be changed once it has started.");
    }
    if (tween.Node()->HasStarted()) {
        throw InvalidOperationException("A tween that has started cannot be added to a sequence.");
    }
    // From here the local pointer is the node's owner until the switch moves it into the sequence.
    // A null result means the active tween was not at the top level, so another sequence already
    // holds it.
    std::unique_ptr<TweenNode> node = registry->DetachRoot(tween.Id());
    if (!node) {
        throw InvalidOperationException("The tween already belongs to a sequence.");
    }
    switch (placement) {
        case Placement::kAppend:
            sequence->Append(std::move(node));
            break;
        case Placement::kJoin:
            sequence->Join(std::move(node));
            break;
        case Placement::kInsert:
            sequence->Insert(at_seconds, std::move(node));
            break;
    }
    return *this;
}

const SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) const {
    return Add(Placement::kAppend, 0.0f, tween);
}

const SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) const {
    return Add(Placement::kJoin, 0.0f, tween);
}

const SequenceHandle& SequenceHandle::Insert(float at_seconds, const TweenHandle& tween) const {
    return Add(Placement::kInsert, at_seconds, tween);
}

const SequenceHandle& SequenceHandle::AppendInterval(float seconds) const {
    if (TweenSequence* sequence = Sequence()) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

const SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) const {
    if (TweenSequence* sequence = Sequence()) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

const SequenceHandle& SequenceHandle::InsertCallback(float at_seconds, std::function<void()> callback) const {
    if (TweenSequence* sequence = Sequence()) {
        sequence->InsertCallback(at_seconds, std::move(callback));
    }
    return *this;
}

}  // namespace Engine

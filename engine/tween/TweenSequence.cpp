#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Engine {

void TweenSequence::Append(std::unique_ptr<TweenNode> tween) {
    Insert(static_cast<float>(Duration()), std::move(tween));
}

void TweenSequence::Join(std::unique_ptr<TweenNode> tween) {
    Insert(static_cast<float>(last_start_), std::move(tween));
}

void TweenSequence::Insert(float at_seconds, std::unique_ptr<TweenNode> tween) {
    Add({std::max(at_seconds, 0.0f), std::move(tween), nullptr});
}

void TweenSequence::AppendInterval(float seconds) {
    CheckNotStarted();
    appended_end_ = Duration() + std::max(seconds, 0.0f);
}

void TweenSequence::AppendCallback(std::function<void()> callback) {
    InsertCallback(static_cast<float>(Duration()), std::move(callback));
}

void TweenSequence::InsertCallback(float at_seconds, std::function<void()> callback) {
    Add({std::max(at_seconds, 0.0f), nullptr, std::move(callback)});
}

void TweenSequence::CheckNotStarted() const {
    // Items are visited by reference while the sequence plays, so its timeline is fixed by then.
    if (HasStarted()) {
        throw InvalidOperationException("A sequence cannot be changed once it has started.");
    }
}

void TweenSequence::Add(Item item) {
    CheckNotStarted();
    last_start_ = item.start;
    // After every item with the same start, so equal times keep the order of adding.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

double TweenSequence::Duration() const {
    double end = appended_end_;
    for (const Item& item : items_) {
        end = std::max(end, item.start + (item.tween ? item.tween->TotalDuration() : 0.0));
    }
    return end;
}

void TweenSequence::Apply(double local) {
    // Step through the timeline's event times (starts, ends of delays, ends) between the time
    // applied last and local, so that what happens earlier on the timeline happens first even
    // when one frame passes several events.
    while (!IsKilled()) {
        double next = local;
        for (const Item& item : items_) {
            const double delay = item.tween ? item.tween->Delay() : 0.0;
            const double total = item.tween ? item.tween->TotalDuration() : 0.0;
            for (const double time : {item.start, item.start + delay, item.start + total}) {
                if (time > applied_ && time < next) {
                    next = time;
                }
            }
        }
        ApplyAt(next);
        applied_ = next;
        if (next >= local) {
            break;
        }
    }
}

void TweenSequence::ApplyAt(double time) {
    for (Item& item : items_) {
        if (item.start > time || IsKilled()) {
            break;
        }
        if (item.tween) {
            item.tween->AdvanceTo(time - item.start);
        } else if (!item.fired) {
            item.fired = true;
            item.callback();
        }
    }
}

}  // namespace Engine

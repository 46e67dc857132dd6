#pragma once

// A timeline of tweens and callbacks placed at fixed times: appended one after another, joined to
// start with the previous one, inserted at a time, or separated by intervals. Advancing it visits
// its items at each event time in turn, and at one time in the order of their start times (ties in
// the order they were added), so callbacks and completions come in timeline order even when one
// frame passes several of them. It owns its tweens. Items are
// added before it starts; adding later throws InvalidOperationException. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace Engine {

class TweenSequence final : public TweenNode {
  public:
    explicit TweenSequence(TweenRegistry& registry) : TweenNode(registry, 0.0f) {}

    // The tween starts where the sequence currently ends.
    void Append(std::unique_ptr<TweenNode> tween);
    // The tween starts with the item appended, joined or inserted last.
    void Join(std::unique_ptr<TweenNode> tween);
    void Insert(float at_seconds, std::unique_ptr<TweenNode> tween);
    // Lengthens the sequence by seconds.
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float at_seconds, std::function<void()> callback);

    double Duration() const override;

  private:
    struct Item {
        double start = 0.0;
        std::unique_ptr<TweenNode> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    void CheckNotStarted() const;
    void Add(Item item);
    void Apply(double local) override;
    void ApplyAt(double time);

    std::vector<Item> items_;
    double applied_ = 0.0;
    double last_start_ = 0.0;
    double appended_end_ = 0.0;
};

}  // namespace Engine

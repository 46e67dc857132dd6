#pragma once

// A value with a change event, for UI state that several views follow. Set always notifies, also
// when the value did not change; SetSilently never does. Subscribing and unsubscribing are safe
// from any thread: they replace the handler list as a whole, so concurrent changes never lose a
// handler and a running Set keeps the list it started with. Value, Set and SetSilently belong to
// one thread at a time; Set runs the handlers on the calling thread, in the order they were added.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace Lumivane::Utilities::Events {

template <typename T>
class ObservableValue {
  public:
    using Handler = std::function<void(const T&)>;

    ObservableValue() = default;
    explicit ObservableValue(T initial) : value_(std::move(initial)) {}

    const T& Value() const { return value_; }

    void Set(T value) {
        value_ = std::move(value);
        const T current = value_;
        for (const Entry& entry : *Handlers())
            entry.handler(current);
    }

    void SetSilently(T value) { value_ = std::move(value); }

    Engine::EventHandlerId AddChanged(Handler handler) {
        std::lock_guard lock(mutex_);
        const Engine::EventHandlerId id = ++last_id_;
        auto next = std::make_shared<std::vector<Entry>>(*handlers_);
        next->push_back({id, std::move(handler)});
        handlers_ = std::move(next);
        return id;
    }

    // Unknown ids are ignored.
    void RemoveChanged(Engine::EventHandlerId id) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Entry>>(*handlers_);
        std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
        handlers_ = std::move(next);
    }

  private:
    struct Entry {
        Engine::EventHandlerId id;
        Handler handler;
    };

    std::shared_ptr<const std::vector<Entry>> Handlers() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    T value_{};
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Entry>> handlers_ = std::make_shared<const std::vector<Entry>>();
    Engine::EventHandlerId last_id_ = 0;
};

}  // namespace Lumivane::Utilities::Events

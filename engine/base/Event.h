#pragma once

// A multicast event: handlers run in the order they were added. Adding or removing a handler
// while the event is raised is safe: a removed handler is not called again, and one added during
// a raise is first called on the next raise. Raising allocates nothing. Main thread only; events
// fed from other threads guard themselves with their own lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Identifies one added handler; 0 is never handed out.
using EventHandlerId = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventHandlerId Add(Handler handler) {
        const EventHandlerId id = ++last_id_;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Removes the handler; unknown ids are ignored.
    void Remove(EventHandlerId id) {
        for (auto& entry : entries_) {
            if (entry.id == id && entry.handler) {
                entry.handler = nullptr;
                ++removed_;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) {
            if (entry.handler) {
                entry.handler = nullptr;
                ++removed_;
            }
        }
        Compact();
    }

    bool Empty() const { return entries_.size() == removed_; }
    std::size_t Count() const { return entries_.size() - removed_; }

    void Raise(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Holding a reference keeps the handler alive if it removes itself while running.
            if (std::shared_ptr<Handler> handler = entries_[i].handler)
                (*handler)(args...);
        }
        --depth_;
        Compact();
    }

    void operator()(Args... args) { Raise(args...); }

  private:
    struct Entry {
        EventHandlerId id;
        std::shared_ptr<Handler> handler;
    };

    void Compact() {
        if (depth_ != 0 || removed_ == 0)
            return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.handler; });
        removed_ = 0;
    }

    std::vector<Entry> entries_;
    EventHandlerId last_id_ = 0;
    std::size_t removed_ = 0;
    int depth_ = 0;
};

}  // namespace Engine

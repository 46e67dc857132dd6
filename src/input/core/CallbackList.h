#pragma once

// The subscriber list behind one input event. Changes (main thread) build a new list and replace
// the old one as a whole; Invoke (the input thread) works on the list it read once and allocates
// nothing. Remove returns only once no Invoke can still call the removed callback: it waits for an
// Invoke running on another thread, and an Invoke on the same thread (a callback removing itself or
// another) skips callbacks removed after it started. So a removed subscriber is never called after
// its removal returns. A callback must not wait on the thread that removes subscribers.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Halvoric::Input {

template <typename Callback>
class CallbackList {
  public:
    bool Empty() const { return Load()->empty(); }

    // Removes the callback if present, then appends it.
    void Add(const Callback& callback) {
        auto next = std::make_shared<List>(*Load());
        std::erase(*next, callback);
        next->push_back(callback);
        Store(std::move(next));
    }

    // Returns true when the callback was present.
    bool Remove(const Callback& callback) {
        const std::shared_ptr<const List> current = Load();
        if (std::find(current->begin(), current->end(), callback) == current->end())
            return false;
        auto next = std::make_shared<List>(*current);
        std::erase(*next, callback);
        Store(std::move(next));
        if (invoking_thread_.load() != std::this_thread::get_id())
            std::lock_guard wait_for_invoke(invoke_mutex_);
        return true;
    }

    template <typename... Args>
    void Invoke(const Args&... args) {
        std::lock_guard invoking(invoke_mutex_);
        invoking_thread_.store(std::this_thread::get_id());
        struct ClearThread {
            std::atomic<std::thread::id>& thread;
            ~ClearThread() { thread.store(std::thread::id()); }
        } clear_thread{invoking_thread_};

        const std::shared_ptr<const List> list = Load();
        const std::uint64_t version = version_.load();
        for (const Callback& callback : *list) {
            if (version_.load() != version && !Contains(callback))
                continue;
            callback(args...);
        }
    }

  private:
    using List = std::vector<Callback>;

    std::shared_ptr<const List> Load() const {
        std::lock_guard lock(list_mutex_);
        return list_;
    }

    void Store(std::shared_ptr<const List> next) {
        std::lock_guard lock(list_mutex_);
        list_ = std::move(next);
        version_.fetch_add(1);
    }

    bool Contains(const Callback& callback) const {
        const std::shared_ptr<const List> current = Load();
        return std::find(current->begin(), current->end(), callback) != current->end();
    }

    mutable std::mutex list_mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    std::atomic<std::uint64_t> version_ = 0;
    std::mutex invoke_mutex_;
    std::atomic<std::thread::id> invoking_thread_;
};

}  // namespace Halvoric::Input

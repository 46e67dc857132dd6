#pragma once

// Keeps spare objects for reuse: Get hands out a spare one or makes a new one, Recycle takes it
// back. Optional callbacks make an object, prepare it on every Get and clean it on every Recycle.
// T is a value or an owning handle such as std::unique_ptr; the pool owns only its spares.
// Not thread-safe.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Plugins::Tervox::Algorithm {

template <typename T>
class ObjectPool {
  public:
    using Constructor = std::function<T()>;
    using Callback = std::function<void(T&)>;

    ObjectPool(Constructor constructor, std::size_t initial_capacity)
        : ObjectPool(std::move(constructor), nullptr, nullptr, initial_capacity) {}

    ObjectPool(Constructor constructor,
               Callback initialization,
               Callback cleaning,
               std::size_t initial_capacity)
        : cstr_(std::move(constructor)), init_(std::move(initialization)), cln_(std::move(cleaning)) {
        spare_.reserve(initial_capacity);
    }

    // A spare object, else a new one from the constructor (a default T when there is none); the
    // initialisation callback runs on it either way.
    T Get() {
        T obj{};
        if (!spare_.empty()) {
            obj = std::move(spare_.back());
            spare_.pop_back();
        } else if (cstr_) {
            obj = cstr_();
        }
        if (init_)
            init_(obj);
        return obj;
    }

    void Recycle(T obj) {
        if (cln_)
            cln_(obj);
        spare_.push_back(std::move(obj));
    }

  private:
    Constructor cstr_;
    Callback init_;
    Callback cln_;
    std::vector<T> spare_;
};

}  // namespace Plugins::Tervox::Algorithm

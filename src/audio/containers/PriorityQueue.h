#pragma once

// A binary min-heap: Pop returns the smallest element by operator<. The backing list keeps a
// default-constructed placeholder in slot 0, so the elements sit in slots 1..Count with the parent of
// slot i at i / 2 and its children at 2i and 2i + 1. Equal elements come out in no fixed order.
// Not thread-safe: one owner at a time.

#include <cstddef>
#include <ranges>
#include <utility>
#include <vector>

#include "audio/containers/IndexOutOfRange.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {

template <typename T>
class PriorityQueue {
  public:
    PriorityQueue() : heap_(1) {}

    explicit PriorityQueue(std::size_t capacity) {
        heap_.reserve(capacity + 1);
        heap_.emplace_back();
    }

    template <std::ranges::input_range Range>
    explicit PriorityQueue(Range&& items) : heap_(1) {
        for (auto&& item : items)
            heap_.push_back(std::forward<decltype(item)>(item));
        for (std::size_t i = 1; i < heap_.size(); ++i)
            Float(i);
    }

    std::size_t Count() const { return heap_.size() - 1; }
    std::size_t Capacity() const { return heap_.capacity() - 1; }
    // Throws ArgumentOutOfRangeException below Count, as shrinking would drop elements.
    void SetCapacity(std::size_t capacity) {
        if (capacity < Count())
            throw Engine::ArgumentOutOfRangeException("value");
        if (capacity + 1 > heap_.capacity()) {
            heap_.reserve(capacity + 1);
            return;
        }
        std::vector<T> resized;
        resized.reserve(capacity + 1);
        for (T& item : heap_)
            resized.push_back(std::move(item));
        heap_ = std::move(resized);
    }

    bool HasNext() const { return heap_.size() > 1; }

    void Clear() {
        heap_.clear();
        heap_.emplace_back();
    }

    void Push(T item) {
        heap_.push_back(std::move(item));
        Float(heap_.size() - 1);
    }

    // Removes and returns the smallest element; throws ArgumentOutOfRangeException when empty.
    T Pop() {
        RequireElement();
        T top = std::move(heap_[1]);
        Discard();
        return top;
    }

    // The smallest element; throws ArgumentOutOfRangeException when empty.
    const T& Peek() const {
        RequireElement();
        return heap_[1];
    }

    // Pop without the result.
    void Discard() {
        RequireElement();
        if (heap_.size() == 2) {
            heap_.pop_back();
            return;
        }
        heap_[1] = std::move(heap_.back());
        heap_.pop_back();
        Sink(1);
    }

    // Moves the element in slot i (1..Count) up until its parent is not greater.
    void Float(std::size_t i) {
        RequireSlot(i);
        T item = std::move(heap_[i]);
        while (i > 1 && item < heap_[i / 2]) {
            heap_[i] = std::move(heap_[i / 2]);
            i /= 2;
        }
        heap_[i] = std::move(item);
    }

    // Moves the element in slot i (1..Count) down until no child is less than it.
    void Sink(std::size_t i) {
        RequireSlot(i);
        T item = std::move(heap_[i]);
        std::size_t child = 2 * i;
        while (child < heap_.size()) {
            if (child + 1 < heap_.size() && heap_[child + 1] < heap_[child])
                ++child;
            if (!(heap_[child] < item))
                break;
            heap_[i] = std::move(heap_[child]);
            i = child;
            child = 2 * child;
        }
        heap_[i] = std::move(item);
    }

  private:
    void RequireElement() const {
        if (heap_.size() < 2)
            ThrowIndexOutOfRange();
    }

    // Slot 0 is the placeholder, never an element: sinking it would loop on itself.
    void RequireSlot(std::size_t i) const {
        if (i == 0 || i >= heap_.size())
            ThrowIndexOutOfRange();
    }

    std::vector<T> heap_;
};

}  // namespace Plugins::Tervox::Algorithm

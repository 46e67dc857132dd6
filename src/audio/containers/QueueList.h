#pragma once

// A list read front to back through a cursor: the sequencer fills it, sorts it and then takes the
// next element whenever its time comes, rewinding the cursor instead of refilling. All list
// operations stay available; the cursor is not adjusted when elements are inserted or removed.
// Not thread-safe.

#include <cstddef>
#include <ranges>
#include <vector>

#include "audio/containers/IndexOutOfRange.h"

namespace Plugins::Tervox::Algorithm {

template <typename T>
class QueueList : public std::vector<T> {
  public:
    using std::vector<T>::vector;

    std::size_t IndexNext() const { return index_next_; }
    void SetIndexNext(std::size_t index) { index_next_ = index; }

    // Elements at or after the cursor; 0 when the cursor stands past the end.
    std::size_t RemainCount() const { return HasNext() ? this->size() - index_next_ : 0; }
    bool HasNext() const { return index_next_ < this->size(); }

    // The element at the cursor, then advances; throws ArgumentOutOfRangeException past the end.
    T& Next() {
        T& item = Peek();
        ++index_next_;
        return item;
    }

    // The element at the cursor; throws ArgumentOutOfRangeException past the end.
    T& Peek() {
        if (!HasNext())
            ThrowIndexOutOfRange();
        return (*this)[index_next_];
    }

    void Skip() { ++index_next_; }
    void Restart() { index_next_ = 0; }

    void ClearAndRestart() {
        this->clear();
        index_next_ = 0;
    }

    T GetNextOrDefault(T default_value) {
        if (!HasNext())
            return default_value;
        return Next();
    }

    T PeekOrDefault(T default_value) {
        if (!HasNext())
            return default_value;
        return Peek();
    }

  private:
    std::size_t index_next_ = 0;
};

// A queue list holding a copy of the range's elements, cursor at the start.
template <std::ranges::input_range Range>
QueueList<std::ranges::range_value_t<Range>> ToQueueList(Range&& range) {
    return QueueList<std::ranges::range_value_t<Range>>(std::ranges::begin(range), std::ranges::end(range));
}

}  // namespace Plugins::Tervox::Algorithm

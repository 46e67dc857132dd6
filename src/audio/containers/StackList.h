#pragma once

// A list used as a stack whose top is the list's end. All list operations stay available.
// Not thread-safe.

#include <utility>
#include <vector>

#include "audio/containers/IndexOutOfRange.h"

namespace Plugins::Tervox::Algorithm {

template <typename T>
class StackList : public std::vector<T> {
  public:
    using std::vector<T>::vector;

    bool Empty() const { return this->empty(); }

    // Removes and returns the top; throws ArgumentOutOfRangeException when empty.
    T Pop() {
        if (this->empty())
            ThrowIndexOutOfRange();
        T top = std::move(this->back());
        this->pop_back();
        return top;
    }

    // False, with result set to a default T, when empty.
    bool TryPop(T& result) {
        if (this->empty()) {
            result = T{};
            return false;
        }
        result = Pop();
        return true;
    }
};

}  // namespace Plugins::Tervox::Algorithm

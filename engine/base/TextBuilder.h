#pragma once

// A reusable character buffer that text is appended to, for per-frame labels: Clear keeps the
// storage, and the storage grows by powers of two, so a label that has reached its usual length
// appends without touching the heap. The text is always followed by a '\0'.
// Not thread-safe: one owner at a time.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

class TextBuilder {
  public:
    explicit TextBuilder(std::size_t initial_capacity = 64);

    // Empties the text; the storage stays.
    void Clear() { Resize(0); }

    void Append(char c) {
        Reserve(size_ + 1);
        storage_[size_] = c;
        Resize(size_ + 1);
    }
    void Append(std::string_view text);
    // Appends count copies of c.
    void AppendRepeated(char c, std::size_t count);

    std::string_view View() const { return {storage_.data(), size_}; }
    const char* CStr() const { return storage_.data(); }
    std::size_t Size() const { return size_; }
    // Characters that fit before the storage has to grow.
    std::size_t Capacity() const { return storage_.size() - 1; }

  private:
    void Reserve(std::size_t size);
    void Resize(std::size_t size) {
        size_ = size;
        storage_[size_] = '\0';
    }

    std::vector<char> storage_;
    std::size_t size_ = 0;
};

}  // namespace Engine

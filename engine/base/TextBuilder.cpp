/*
 * Each append reserves room for the text and its terminator, writes past the current end, then
 * lets Resize move the end and put the '\0' back; a write must never come before its Reserve.
 */
#include "engine/base/TextBuilder.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Engine {

// A capacity of 64 needs 65 characters and rounds up to 128; 0 counts as 1 and gives 2.
TextBuilder::TextBuilder(std::size_t initial_capacity)
    : storage_(std::bit_ceil(std::max<std::size_t>(initial_capacity, 1) + 1)) {
    Resize(0);
}

void TextBuilder::Append(std::string_view text) {
    // The text may be a view of this builder's own storage, which growing would move.
    const char* const begin = storage_.data();
    // std::less orders pointers into unrelated arrays, where a plain < gives no specified result.
    const std::less<const char*> before;
    if (!before(text.data(), begin) && before(text.data(), begin + storage_.size())) {
        const std::size_t offset = static_cast<std::size_t>(text.data() - begin);
        Reserve(size_ + text.size());
        text = std::string_view(storage_.data() + offset, text.size());
    } else {
        Reserve(size_ + text.size());
    }
    std::copy(text.begin(), text.end(), storage_.begin() + static_cast<std::ptrdiff_t>(size_));
    Resize(size_ + text.size());
}

void TextBuilder::AppendRepeated(char c, std::size_t count) {
    Reserve(size_ + count);
    std::fill_n(storage_.begin() + static_cast<std::ptrdiff_t>(size_), count, c);
    Resize(size_ + count);
}

void TextBuilder::Reserve(std::size_t size) {
    // One more for the terminating '\0'.
    if (size + 1 > storage_.size()) {
        storage_.resize(std::bit_ceil(size + 1));
    }
}

}  // namespace Engine

/*
 * Passes built text to a label by way of one array that is reused from call to call.
 */
#include "gameplay/runtime/TextBuffer.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Label.h"

namespace Lumivane::Gameplay::Runtime {

TextBuffer::TextBuffer() : builder_(kInitialCapacity), characters_(kInitialCapacity) {}

void TextBuffer::ApplyTo(Engine::Label& label) {
    const std::string_view text = builder_.View();
    std::size_t capacity = characters_.size();
    // The size starts at 16 and never falls, so doubling always gets there: 20 characters take it
    // to 32.
    while (capacity < text.size())
        capacity *= 2;
    if (capacity != characters_.size())
        characters_.resize(capacity);
    std::copy(text.begin(), text.end(), characters_.begin());
    label.SetText(std::string_view(characters_.data(), text.size()));
}

}  // namespace Lumivane::Gameplay::Runtime

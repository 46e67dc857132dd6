#pragma once

// Sets per-frame numbers and texts on a label without allocating: numbers are formatted into a
// reused builder, copied into a character array that only grows (doubling from 16), and handed to
// the label as a character range. The score, combo and pause-menu labels each own one. Main thread.

#include <vector>

#include "engine/base/TextBuilder.h"

namespace Engine {
class Label;
}

namespace Lumivane::Gameplay::Runtime {

class TextBuffer {
  public:
    static constexpr std::size_t kInitialCapacity = 16;

    TextBuffer();

    // The buffer to write the next text into; cleared by the caller (Engine::NumberFormat appends).
    Engine::TextBuilder& Builder() { return builder_; }

    // Copies the built text into the character array (doubling it until the text fits) and sets
    // that range on the label.
    void ApplyTo(Engine::Label& label);

    std::size_t Capacity() const { return characters_.size(); }

  private:
    Engine::TextBuilder builder_;
    std::vector<char> characters_;
};

}  // namespace Lumivane::Gameplay::Runtime

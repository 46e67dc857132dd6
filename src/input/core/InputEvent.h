#pragma once

// One change of one pointer: its previous frame and its new one. For a pointer seen for the first
// time, From is a null frame carrying the new frame's time. Plain value type, any thread.

#include <string>

#include "input/core/InputFrame.h"
#include "input/core/InputIdentifier.h"

namespace Halvoric::Input {

struct InputEvent {
    InputIdentifier Identifier;
    InputFrame From;
    InputFrame To;

    bool operator==(const InputEvent&) const = default;

    // "[<identifier>] <from> -> <to>".
    // Appends in place: GCC 12 reports a false -Wrestrict for a literal prefixed to a temporary.
    std::string ToString() const {
        std::string text = "[";
        text += Identifier.ToString();
        text += "] ";
        text += From.ToString();
        text += " -> ";
        text += To.ToString();
        return text;
    }
};

}  // namespace Halvoric::Input

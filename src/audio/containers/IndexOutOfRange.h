#pragma once

// The one index failure of the plug-in's containers: reading past the end of a list or popping an
// empty heap or stack. Any thread.

#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Algorithm {

[[noreturn]] inline void ThrowIndexOutOfRange() {
    throw Engine::ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
}

}  // namespace Plugins::Tervox::Algorithm

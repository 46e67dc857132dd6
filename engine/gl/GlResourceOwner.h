#pragma once

// Ties GL objects held by assets to the context that made them: the device keeps the token, the
// resources a weak copy, and a resource whose context is gone drops its names without calling GL
// (deleting names of a destroyed context would touch whatever context is current).
// Main thread only.

#include <memory>

namespace Engine {

using GlContextToken = std::shared_ptr<const int>;
using GlContextWatch = std::weak_ptr<const int>;

}  // namespace Engine

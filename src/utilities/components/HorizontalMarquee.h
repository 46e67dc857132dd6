#pragma once

// The menus' marquee. It scrolls a one-line label exactly as the gameplay's does, so it is that
// component under the menus' name rather than a second copy of the same behaviour.

#include "gameplay/utility/HorizontalMarquee.h"

namespace Lumivane::Utilities {

using HorizontalMarquee = Utility::HorizontalMarquee;

}  // namespace Lumivane::Utilities

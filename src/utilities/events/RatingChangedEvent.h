#pragma once

// Raised by the result screen with the change of the player rating; the profile widget shows it.
// Main thread only.

#include "utilities/events/UiEvent.h"

namespace Lumivane::Utilities::Events {

class RatingChangedEvent : public UiValueEvent<float> {};

}  // namespace Lumivane::Utilities::Events

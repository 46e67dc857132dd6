#pragma once

// Raised by every settings control after it stored a value; the profile widget shows the user
// name again. Main thread only.

#include "utilities/events/UiEvent.h"

namespace Lumivane::Utilities::Events {

class SettingsChangedEvent : public UiEvent {};

}  // namespace Lumivane::Utilities::Events

#pragma once

// The two switches of a chart group: whether its notes are judged and whether they are drawn.
// Shared by the group and its runtime, so a change shows in both. Main thread only.

namespace Lumivane::Gameplay::Notes {

struct GroupSettings {
    bool judged = false;
    bool displayed = false;
};

}  // namespace Lumivane::Gameplay::Notes

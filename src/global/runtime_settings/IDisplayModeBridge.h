#pragma once

// What the display-mode requests need of the platform: the current activity's display (its
// current mode, its supported modes, its refresh rate), a way to run work on the platform's
// user-interface thread, and the window's preferred display mode. Phones have one; the desktop
// has none, which the requests treat as "no activity". Any method may throw; callers catch. The
// query methods run on the main thread, the window methods on the user-interface thread.

#include <cstdint>
#include <functional>
#include <vector>

#include "global/runtime_settings/DisplayMode.h"

namespace Lumivane::GlobalManager {

class IDisplayModeBridge {
  public:
    virtual ~IDisplayModeBridge() = default;

    // False when no activity is running (then nothing else is asked).
    virtual bool HasActivity() = 0;
    virtual DisplayMode CurrentMode() = 0;
    virtual std::vector<DisplayMode> SupportedModes() = 0;
    virtual float DisplayRefreshRate() = 0;  // Hz
    virtual void RunOnUiThread(std::function<void()> runnable) = 0;
    virtual std::int32_t PreferredDisplayModeId() = 0;
    virtual void SetPreferredDisplayModeId(std::int32_t mode_id) = 0;
};

}  // namespace Lumivane::GlobalManager

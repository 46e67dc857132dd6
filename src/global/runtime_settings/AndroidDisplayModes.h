#pragma once

// The display-mode requests of the runtime settings, spoken through the platform's display-mode
// bridge: choose the fastest mode of the current physical size up to a cap, ask the window on the
// UI thread to prefer it, and describe the display for the frame-rate log. Without a bridge (the
// desktop) there is no activity: Request answers 0 after its warning and Describe says so.
// Main thread, except ApplyOnUiThread.

#include <cstdint>
#include <span>
#include <string>

#include "global/runtime_settings/DisplayMode.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"

namespace Lumivane::GlobalManager {

class IDisplayModeBridge;

class GlobalRuntimeSettings::AndroidDisplayModes {
  public:
    struct Choice {
        float rate = 0.0f;  // Hz; 0 when no mode qualifies.
        std::int32_t mode_id = 0;
    };

    // The fastest mode of exactly the current mode's size whose rate is at most cap + 1 (the
    // first listed among equals). Modes of other sizes and non-finite rates are never chosen.
    static Choice ChooseMode(const DisplayMode& current, std::span<const DisplayMode> modes, float cap);

    // The chosen mode's rate rounded half to even, after posting its id to the UI thread
    // (unless the id is 0); 0 without an activity or on any failure of the bridge.
    static std::int32_t Request(float cap);
    static void ApplyOnUiThread(std::int32_t mode_id);
    static std::string Describe();

    // Gives the requests a bridge (none: no activity, as on the desktop); tests only.
    static void SetBridgeForTesting(IDisplayModeBridge* bridge) { bridge_ = bridge; }

  private:
    static inline IDisplayModeBridge* bridge_ = nullptr;
};

}  // namespace Lumivane::GlobalManager

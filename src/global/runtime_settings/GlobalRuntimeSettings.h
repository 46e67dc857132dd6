#pragma once

// Turns two player settings into engine state: FrameRate becomes the target frame rate (vsync
// off; "120" and "Unlimited" also ask the display for its fastest mode at the current size),
// GraphicQuality the render scale of every hybrid-resolution camera compositor. Start-up binds
// it to the settings store once; afterwards a change of either setting is applied inside the
// store's Set, and each newly loaded scene's compositors get the current scale. A static class.
// Main thread only, except the display-mode request that runs on the platform's UI thread.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "utilities/game_prefs/SettingsPrefs.h"

namespace Lumivane::GlobalManager {

class GlobalSettingsStore;
class GlobalRuntimeSettings {
  public:
    class AndroidDisplayModes;

    // Binds the store (moving the subscription from a store bound before) and applies both
    // settings. Throws ArgumentNullException "preferences" for no store; a setting missing from
    // the store throws after the subscriptions are made.
    static void Apply(GlobalSettingsStore* preferences);
    // Unbinds the store, forgets the scene-loaded subscription, cancels pending checks, and puts
    // the frame rate back to 60 and the render scale to 0.4. Runs at subsystem registration.
    static void ResetState();

    static void OnSettingChanged(Utilities::GamePrefs::SettingsPrefs key, const std::string& text);
    static void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);

    static void ApplyFrameRate(std::string_view text);
    static void ApplyGraphicQuality(std::string_view text);
    // Sets the current render scale on every compositor of the loaded scenes, inactive ones too.
    static void ApplyCompositorScale();

    // "Unlimited" (trimmed, any case): the display's highest rate; "120": 120, after asking the
    // display for a mode up to 120 Hz; anything else 60.
    static int ParseFrameRate(std::string_view text);
    // "high" 1.0, "medium" or "meduim" 0.7 (trimmed, any case), anything else 0.4.
    static float ParseRenderScale(std::string_view text);
    // The display mode's answer, else the screen's refresh rate rounded, else 60; an unknown or
    // non-finite rate counts as none.
    static int HighestDisplayRate();
    // "<width>x<height>@<rate>Hz" of the screen, rate formatted "0.##" (0 when unknown).
    static std::string ScreenDescription();

    static int TargetFrameRateForTesting() { return target_frame_rate_; }
    static float RenderScaleForTesting() { return render_scale_; }

  private:
    static void LaunchFrameRateCheck();

    static inline GlobalSettingsStore* store_ = nullptr;
    static inline Engine::EventHandlerId store_subscription_ = 0;
    static inline Engine::EventHandlerId scene_subscription_ = 0;
    static inline int target_frame_rate_ = 60;
    static inline float render_scale_ = 0.4f;
};

}  // namespace Lumivane::GlobalManager

/*
 * Request reads the display's modes through the bridge, lets ChooseMode pick one, logs the whole
 * picture and posts the picked id to the UI thread, where ApplyOnUiThread writes it to the window.
 * The rate it returns is the one asked for, not one the window has confirmed. Describe queries the
 * bridge afresh for a later log line. All three catch std::exception, so such a failure ends in a
 * log line or a short text and does not reach the caller.
 */
#include "global/runtime_settings/AndroidDisplayModes.h"

#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "global/runtime_settings/IDisplayModeBridge.h"

namespace Lumivane::GlobalManager {

using Engine::NumberFormat;

GlobalRuntimeSettings::AndroidDisplayModes::Choice GlobalRuntimeSettings::AndroidDisplayModes::ChooseMode(
    const DisplayMode& current,
    std::span<const DisplayMode> modes,
    float cap) {
    Choice best;
    // The extra 1 Hz admits a mode reported slightly above its nominal rate: cap 120 gives 121, so
    // 120.5 qualifies and 144 does not. Adding 1 to the largest float changes nothing, and every
    // finite rate then passes.
    const float limit = cap + 1.0f;
    for (const DisplayMode& mode : modes) {
        // A non-finite rate is no rate: it would pass no comparison as a real one should.
        if (!std::isfinite(mode.refresh_rate))
            continue;
        // best.rate starts at 0, so a rate of zero or below cannot win. With a current size of
        // 1080x2400 and cap 120, the modes 1080x2400@60, 1080x2400@120 and 1440x3200@144 leave the
        // second one.
        if (mode.width == current.width && mode.height == current.height && mode.refresh_rate > best.rate &&
            mode.refresh_rate <= limit) {
            best.rate = mode.refresh_rate;
            best.mode_id = mode.id;
        }
    }
    return best;
}

std::int32_t GlobalRuntimeSettings::AndroidDisplayModes::Request(float cap) {
    try {
        if (bridge_ == nullptr || !bridge_->HasActivity()) {
            Engine::Log::Warning("[FrameRate] currentActivity is null, display mode not requested.");
            return 0;
        }
        const DisplayMode current = bridge_->CurrentMode();
        const std::vector<DisplayMode> modes = bridge_->SupportedModes();
        std::string supported;
        for (const DisplayMode& mode : modes)
            supported += NumberFormat::Format(" #{0} {1}x{2}@{3:0.##}", mode.id, mode.width, mode.height,
                                              mode.refresh_rate);
        const Choice best = ChooseMode(current, modes, cap);
        // HighestDisplayRate passes the largest float to mean no cap, which would otherwise print
        // as a very long number.
        const std::string cap_text = cap >= std::numeric_limits<float>::max()
                                         ? std::string("none")
                                         : NumberFormat::ToString(cap, "0.##");
        Engine::Log::Info(
            NumberFormat::Format("[FrameRate] android current mode #{0} ", current.id) +
            NumberFormat::Format("{0}x{1}@{2:0.##}, ", current.width, current.height, current.refresh_rate) +
            NumberFormat::Format("display.getRefreshRate={0:0.##}, ", bridge_->DisplayRefreshRate()) +
            "cap=" + cap_text + ", " +
            NumberFormat::Format("supported:{0}; requesting #{1}@{2:0.##}", supported, best.mode_id,
                                 best.rate));
        // No mode qualified. HighestDisplayRate takes the 0 as a cue to use the screen's own rate.
        if (best.rate <= 0.0f)
            return 0;
        // On Android a preferred mode id of 0 stands for no preference, so posting it would
        // request nothing.
        if (best.mode_id != 0) {
            const std::int32_t mode_id = best.mode_id;
            // The id is captured by value because the runnable may run after this call has
            // returned.
            bridge_->RunOnUiThread([mode_id] { ApplyOnUiThread(mode_id); });
        }
        return static_cast<std::int32_t>(std::nearbyint(best.rate));
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[FrameRate] Could not query Android display modes: ") +
                             error.what());
        return 0;
    }
}

void GlobalRuntimeSettings::AndroidDisplayModes::ApplyOnUiThread(std::int32_t mode_id) {
    try {
        // Asked again here, since the activity can go away between the post and this run.
        if (bridge_ == nullptr || !bridge_->HasActivity()) {
            Engine::Log::Warning(
                "[FrameRate] currentActivity is null on the UI thread, display mode not applied.");
            return;
        }
        const std::int32_t previous = bridge_->PreferredDisplayModeId();
        bridge_->SetPreferredDisplayModeId(mode_id);
        // The id is read back after the write, so the log shows what the window holds and not just
        // what was asked for.
        Engine::Log::Info(NumberFormat::Format("[FrameRate] window preferredDisplayModeId {0} -> {1}",
                                               previous, bridge_->PreferredDisplayModeId()));
    } catch (const std::exception& error) {
        // The catch in Request does not cover work that runs later on the UI thread, so a failure
        // has to end here.
        Engine::Log::Warning(NumberFormat::Format("[FrameRate] Could not request display mode {0}: {1}",
                                                  mode_id, std::string_view(error.what())));
    }
}

std::string GlobalRuntimeSettings::AndroidDisplayModes::Describe() {
    try {
        if (bridge_ == nullptr || !bridge_->HasActivity())
            return "android: no activity";
        const DisplayMode current = bridge_->CurrentMode();
        return NumberFormat::Format("android mode #{0}@{1:0.##}, ", current.id, current.refresh_rate) +
               NumberFormat::Format("display.getRefreshRate={0:0.##}, ", bridge_->DisplayRefreshRate()) +
               NumberFormat::Format("window.preferredDisplayModeId={0}", bridge_->PreferredDisplayModeId());
    } catch (const std::exception& error) {
        return std::string("android: ") + error.what();
    }
}

}  // namespace Lumivane::GlobalManager

/*
 * Follows the DebugOverlay setting and shows or hides two overlay instances accordingly.
 * Initialize subscribes to the store and passes the current value to SetEnabled, as does each
 * later change. The first enabling starts one background load that fills overlays_, and
 * ApplyVisibility then brings whatever instances exist in line with enabled_.
 */
#include "global/debug_overlay/GlobalDebugOverlay.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "global/debug_overlay/TemplateRegistrySource.h"
#include "global/settings/GlobalSettingsStore.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefs;

// The template's own name: the instance's without the clone suffix the engine adds.
std::string_view TemplateName(std::string_view clone_name) {
    // "Perfgauge (Clone)" gives "Perfgauge"; a name without the suffix comes back whole. The
    // result is a view into the argument.
    constexpr std::string_view kCloneSuffix = " (Clone)";
    if (clone_name.ends_with(kCloneSuffix))
        clone_name.remove_suffix(kCloneSuffix.size());
    return clone_name;
}

}  // namespace

GlobalDebugOverlay::GlobalDebugOverlay() : templates_(std::make_unique<TemplateRegistrySource>()) {}

void GlobalDebugOverlay::Initialize() {
    if (initialized_)
        return;
    settings_ = &GlobalSettingsStore::Instance();
    settings_subscription_ = settings_->AddChanged(
        [this](SettingsPrefs key, const std::string& text) { OnSettingChanged(key, text); });
    // Set before the setting is read, so if that throws, a repeated call does not subscribe twice.
    initialized_ = true;
    SetEnabled(IsSettingOn());
}

void GlobalDebugOverlay::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // load_started_ is never reset, so a load that failed or found no package is not tried again.
    if (!enabled || load_started_) {
        ApplyVisibility();
        return;
    }
    load_started_ = true;
    // Nobody awaits the task, so LoadOverlaysAsync has to handle its own errors.
    LoadOverlaysAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::GameObject* GlobalDebugOverlay::InstanceAt(std::string_view location) const {
    for (const Overlay& overlay : overlays_)
        if (overlay.location == location)
            return overlay.instance.Get();
    return nullptr;
}

void GlobalDebugOverlay::OnDestroy() {
    // Null when Initialize never ran, and then there is no subscription to remove.
    if (settings_ != nullptr)
        settings_->RemoveChanged(settings_subscription_);
    settings_ = nullptr;
}

bool GlobalDebugOverlay::IsSettingOn() const {
    return settings_->GetInt(SettingsPrefs::DebugOverlay, 0) != 0;
}

void GlobalDebugOverlay::OnSettingChanged(SettingsPrefs key, const std::string& /*text*/) {
    // Reads the value back through IsSettingOn, so a change and the start-up share one rule:
    // nonzero is on, and the default is off.
    if (key == SettingsPrefs::DebugOverlay && settings_ != nullptr)
        SetEnabled(IsSettingOn());
}

Engine::Task<> GlobalDebugOverlay::LoadOverlaysAsync(Engine::CancellationToken cancellation) {
    try {
        if (!templates_->IsMainPackageReady()) {
            Engine::Log::Warning("Debug overlay is unavailable: the main package is not ready.", this);
            co_return;
        }
        for (Overlay& overlay : overlays_)
            co_await LoadOverlayAsync(overlay, cancellation);
        // Uses enabled_ as it is now, so a switch made during the load counts.
        ApplyVisibility();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
    }
}

Engine::Task<> GlobalDebugOverlay::LoadOverlayAsync(Overlay& overlay,
                                                    Engine::CancellationToken cancellation) {
    const std::string location(overlay.location);
    overlay.referenced = true;
    // Used on every exit without an instance; after a success the template stays held.
    const auto release = [&] {
        overlay.referenced = false;
        templates_->ReleaseTemplate(location);
    };
    try {
        const Engine::ObjectTemplate* found =
            co_await templates_->LoadTemplateAsync(location, cancellation).AttachCancellation(cancellation);
        if (found == nullptr) {
            release();
            Engine::Log::Warning("Debug overlay prefab is missing: " + location, this);
            co_return;
        }
        Engine::GameObject& instance = Engine::Object::Instantiate(*found);
        // Copied into a string because the view points into the name that SetName replaces.
        const std::string name(TemplateName(instance.Name()));
        instance.SetName(name);
        // Stays hidden until ApplyVisibility decides.
        instance.SetActive(false);
        Engine::Object::DontDestroyOnLoad(instance);
        overlay.instance = instance;
    } catch (const Engine::OperationCanceledException&) {
        // The overlay was destroyed meanwhile: nothing is kept.
        release();
        // Rethrown so that the loop in LoadOverlaysAsync stops instead of loading the next
        // overlay.
        throw;
    } catch (const std::exception& error) {
        // Not retried: the overlay stays absent for the run, and the other one still loads.
        release();
        Engine::Log::Warning("Debug overlay prefab failed to load: " + location + ": " + error.what(), this);
    }
}

// Overlays not loaded, absent or already destroyed give null and are skipped.
void GlobalDebugOverlay::ApplyVisibility() {
    for (const Overlay& overlay : overlays_)
        if (Engine::GameObject* instance = overlay.instance.Get())
            instance->SetActive(enabled_);
}

}  // namespace Lumivane::GlobalManager

/*
 * Parses the text of two settings and pushes the results into the engine. Apply subscribes to the
 * store and to scene loads, then runs both settings once; later changes and scene loads come back
 * through OnSettingChanged and OnSceneLoaded to the same functions. The frame-rate path may also
 * ask the display for a mode, and it ends with a check that logs the state a second later. The
 * quality path keeps its scale in render_scale_ for scenes still to come. All state is static, so
 * it lasts until ResetState clears it.
 */
#include "global/runtime_settings/GlobalRuntimeSettings.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/HybridCameraCompositor.h"
#include "engine/render/Screen.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/Task.h"
#include "global/runtime_settings/AndroidDisplayModes.h"
#include "global/settings/GlobalSettingsStore.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefs;

// The pending one-second checks end with the class's state.
Engine::CancellationTokenSource& CheckCancellation() {
    static Engine::CancellationTokenSource source;
    return source;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    // A first character was found, so the search for the last one succeeds too. For " high " first
    // is 1 and last is 4, which gives a length of 4 - 1 + 1 = 4.
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// Maps only A to Z and ignores the locale, so other bytes, such as those of UTF-8 text, pass
// through unchanged.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// The screen's refresh rate in Hz; 0 when unknown, so a zero denominator never makes NaN.
double ScreenRefreshRate() {
    const unsigned denominator = Engine::Screen::RefreshRateDenominator();
    if (denominator == 0)
        return 0.0;
    // The cast keeps the fraction: 60000 over 1001 gives about 59.94 and not 59.
    const double rate = static_cast<double>(Engine::Screen::RefreshRateNumerator()) / denominator;
    return std::isfinite(rate) ? rate : 0.0;
}

// The token is taken by value so that it lives in the coroutine's frame across the wait; a
// reference to the caller's temporary would dangle.
Engine::Task<void> CheckFrameRateAsync(Engine::CancellationToken token) {
    try {
        // A cancelled wait leaves through the empty catch below, so the check ends without
        // logging.
        co_await Engine::Delay(1.0, Engine::DelayType::Realtime, token);
        Engine::Log::Info(Engine::NumberFormat::Format(
                              "[FrameRate] Check FrameRate: targetFrameRate={0}, screen={1}",
                              Engine::Time::TargetFrameRate(), GlobalRuntimeSettings::ScreenDescription()) +
                          ", " + GlobalRuntimeSettings::AndroidDisplayModes::Describe());
    } catch (const Engine::OperationCanceledException&) {
    }
}

}  // namespace

void GlobalRuntimeSettings::Apply(GlobalSettingsStore* preferences) {
    if (preferences == nullptr)
        throw Engine::ArgumentNullException("preferences");
    // Dropping the old subscription first keeps a second Apply, even with the same store, from
    // handling each change twice.
    if (store_ != nullptr)
        store_->RemoveChanged(store_subscription_);
    // Kept as a raw pointer and called again by the next Apply or ResetState, so the store must
    // outlive the binding.
    store_ = preferences;
    store_subscription_ = store_->AddChanged(&GlobalRuntimeSettings::OnSettingChanged);
    Engine::SceneManager::SceneLoaded().Remove(scene_subscription_);
    scene_subscription_ = Engine::SceneManager::SceneLoaded().Add(&GlobalRuntimeSettings::OnSceneLoaded);
    // GetString loads the store when nothing has done so yet, so no explicit Load is needed before
    // Apply.
    ApplyFrameRate(store_->GetString(SettingsPrefs::FrameRate));
    ApplyGraphicQuality(store_->GetString(SettingsPrefs::GraphicQuality));
}

void GlobalRuntimeSettings::ResetState() {
    if (store_ != nullptr)
        store_->RemoveChanged(store_subscription_);
    store_ = nullptr;
    store_subscription_ = 0;
    Engine::SceneManager::SceneLoaded().Remove(scene_subscription_);
    scene_subscription_ = 0;
    CheckCancellation().Cancel();
    // A cancelled source stays cancelled, so a fresh one takes its place; otherwise checks
    // launched after the reset would end at once.
    CheckCancellation() = Engine::CancellationTokenSource();
    // These match the fields' initial values. Only the stored numbers go back: the engine's target
    // rate and the compositors keep theirs until the next Apply.
    target_frame_rate_ = 60;
    render_scale_ = 0.4f;
}

void GlobalRuntimeSettings::OnSettingChanged(SettingsPrefs key, const std::string& text) {
    if (key == SettingsPrefs::GraphicQuality)
        ApplyGraphicQuality(text);
    else if (key == SettingsPrefs::FrameRate)
        ApplyFrameRate(text);
}

void GlobalRuntimeSettings::OnSceneLoaded(Engine::Scene, Engine::LoadSceneMode) {
    // Sends the stored scale to the compositors of all loaded scenes again, not just to those of
    // the new one.
    ApplyCompositorScale();
}

void GlobalRuntimeSettings::ApplyFrameRate(std::string_view text) {
    target_frame_rate_ = ParseFrameRate(text);
    Engine::Time::SetVSyncCount(0);
    Engine::Time::SetTargetFrameRate(target_frame_rate_);
    Engine::Log::Info(Engine::NumberFormat::Format("[FrameRate] setting={0}, targetFrameRate={1}, screen={2}",
                                                   text, Engine::Time::TargetFrameRate(),
                                                   ScreenDescription()));
    // Each change starts its own check and leaves earlier ones waiting, so two quick changes log
    // two lines, each with the values found when it wakes.
    LaunchFrameRateCheck();
}

void GlobalRuntimeSettings::LaunchFrameRateCheck() {
    CheckFrameRateAsync(CheckCancellation().Token()).Forget();
}

int GlobalRuntimeSettings::ParseFrameRate(std::string_view text) {
    // The word is tested before the number, because it would fail the integer parse and end up as
    // 60.
    if (LowerAscii(Trim(text)) == "unlimited")
        return HighestDisplayRate();
    int value = 0;
    if (!Engine::NumberFormat::TryParseInt32(text, value))
        return 60;
    if (value == 120) {
        // The answer is not used: the target becomes 120 even when the display has no such mode
        // and Request returns 0.
        AndroidDisplayModes::Request(120.0f);
        return 120;
    }
    return 60;
}

int GlobalRuntimeSettings::HighestDisplayRate() {
    // The largest float asks without a cap. When the answer is 0, a screen rate of 143.86 rounds
    // to 144, and a screen rate of 0 leads on to 60.
    int rate = AndroidDisplayModes::Request(std::numeric_limits<float>::max());
    if (rate <= 0) {
        const float screen = static_cast<float>(ScreenRefreshRate());
        rate = static_cast<int>(std::nearbyint(screen));
    }
    return rate <= 0 ? 60 : rate;
}

std::string GlobalRuntimeSettings::ScreenDescription() {
    return Engine::NumberFormat::Format("{0}x{1}@{2:0.##}Hz", Engine::Screen::Width(),
                                        Engine::Screen::Height(), ScreenRefreshRate());
}

float GlobalRuntimeSettings::ParseRenderScale(std::string_view text) {
    const std::string word = LowerAscii(Trim(text));
    // Both spellings must stay: a store that holds the second one would otherwise drop from 0.7 to
    // 0.4.
    if (word == "medium" || word == "meduim")
        return 0.7f;
    if (word == "high")
        return 1.0f;
    return 0.4f;
}

void GlobalRuntimeSettings::ApplyGraphicQuality(std::string_view text) {
    // The pipeline has no render scale of its own here: the compositors alone scale the base
    // cameras' picture, so there is no pipeline asset to hold at 1.
    render_scale_ = ParseRenderScale(text);
    ApplyCompositorScale();
}

void GlobalRuntimeSettings::ApplyCompositorScale() {
    std::vector<Engine::HybridCameraCompositor*> compositors;
    for (std::size_t i = 0; i < Engine::SceneManager::SceneCount(); ++i) {
        for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
            root->GetComponentsInChildren(true, compositors);
    }
    // Scales are set only after all scenes have been walked, so the setter does not run in the
    // middle of the search.
    for (Engine::HybridCameraCompositor* compositor : compositors)
        compositor->SetBaseCameraRenderScale(render_scale_);
}

}  // namespace Lumivane::GlobalManager

/*
 * Registers three listeners that add to the counters or the list of logged lines, which the
 * script's checks then read. The listeners hold a pointer to this object, so the destructor has to
 * remove them all.
 */
#include "UiScriptProbe.h"

#include <algorithm>

#include "global/settings/GlobalSettingsStore.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::App {

using Utilities::Events::SettingsChangedEvent;
using Utilities::Events::UiEventHub;

UiScriptProbe::UiScriptProbe() {
    store_changed_ = GlobalManager::GlobalSettingsStore::Instance().AddChanged(
        [this](Utilities::GamePrefs::SettingsPrefs, const std::string&) { ++counts_.writes; });
    hub_changed_ = UiEventHub::Instance().AddListener<SettingsChangedEvent>([this] { ++counts_.events; });
    log_listener_ =
        Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view message, std::string_view) {
            // Info messages are dropped before the lock is taken, so they cannot satisfy an
            // expect-log step.
            if (level == Engine::LogLevel::Info)
                return;
            // Guards the list against Logged, which may be searching it while another thread logs.
            const std::lock_guard lock(lines_lock_);
            lines_.emplace_back(message);
        });
}

UiScriptProbe::~UiScriptProbe() {
    Engine::Log::RemoveListener(log_listener_);
    UiEventHub::Instance().RemoveListener<SettingsChangedEvent>(hub_changed_);
    GlobalManager::GlobalSettingsStore::Instance().RemoveChanged(store_changed_);
}

UiScriptProbe::Counts UiScriptProbe::TakeCounts() {
    // Copied before the reset, so that each change is reported by one call only.
    const Counts counts = counts_;
    counts_ = {};
    return counts;
}

// Matches any part of a message, with case respected; an earlier match does not use the message
// up.
bool UiScriptProbe::Logged(std::string_view text) const {
    const std::lock_guard lock(lines_lock_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace Lumivane::App

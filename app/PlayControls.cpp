/*
 * Links the gameplay manager to the back key, the timed pause and the end of the run. Awake finds
 * the manager and subscribes to its exit request, Update polls the key and the chart time, and
 * OnDestroy unsubscribes.
 */
#include "PlayControls.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyInput.h"

namespace Lumivane::App {

void PlayControls::Awake() {
    Gameplay::GameplayManager* manager = GetGameObject().GetComponent<Gameplay::GameplayManager>();
    manager_ = manager;
    if (manager != nullptr)
        exit_handler_ = manager->AddExitRequested([] { Engine::Application::Quit(); });
}

void PlayControls::OnDestroy() {
    // The manager may be gone first; the weak handle then gives null and there is nothing to
    // unsubscribe from.
    if (Gameplay::GameplayManager* manager = manager_.Get())
        manager->RemoveExitRequested(exit_handler_);
}

void PlayControls::Update() {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr)
        return;
    if (Engine::KeyInput::WasPressed(Engine::Key::Back))
        manager->TogglePauseMenu();
    if (pause_at_ms_ && manager->IsAudioPlaying() && manager->CurrentTime() >= *pause_at_ms_) {
        // Cleared before the menu opens, so resuming does not trigger it again although the chart
        // time is still past the mark.
        pause_at_ms_.reset();
        manager->OpenPauseMenu();
        Engine::Log::Info("The pause menu opened at chart time " + std::to_string(manager->CurrentTime()) +
                          " ms, frame " + std::to_string(Engine::Time::FrameCount()) + ".");
    }
}

}  // namespace Lumivane::App

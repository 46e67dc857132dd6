/*
 * Turns the scripted touches of one pointer into SDL mouse events, timed by the gameplay manager's
 * chart clock. The constructor filters the list, Awake finds the manager, and Update hands the
 * events that are due to Push. Nothing is sent while the audio is not playing, so a pause holds
 * the script where it is.
 */
#include "MouseScript.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Lumivane::App {

MouseScript::MouseScript(std::vector<TouchEvent> events, int frame_height)
    : events_(std::move(events)), frame_height_(frame_height) {
    std::erase_if(events_, [](const TouchEvent& event) { return event.pointer != 0; });
}

void MouseScript::Awake() {
    manager_ = GetGameObject().GetComponent<Gameplay::GameplayManager>();
}

void MouseScript::Update() {
    const Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr || !manager->IsAudioPlaying())
        return;
    // With the chart at 1000 ms and a step of 0.016 s the bound is 1016, so an event at 1010 goes
    // out now.
    const double next_frame_ms = manager->CurrentTime() + Engine::Time::UnscaledDeltaTime() * 1000.0;
    // The index only moves forward, so no event is sent twice; the list must be in time order, as
    // an early event behind a later one would wait for it.
    for (; next_ < events_.size() && events_[next_].time_ms <= next_frame_ms; ++next_)
        Push(events_[next_]);
}

void MouseScript::Push(const TouchEvent& event) const {
    // Window coordinates run from the top left.
    const int x = static_cast<int>(std::lround(event.x));
    // In a frame 1080 high, a script y of 1000 becomes 80.
    const int y = frame_height_ - static_cast<int>(std::lround(event.y));
    SDL_Event sdl{};
    if (event.kind == TouchEvent::Kind::Move) {
        sdl.motion.type = SDL_MOUSEMOTION;
        sdl.motion.timestamp = SDL_GetTicks();
        sdl.motion.state = SDL_BUTTON_LMASK;
        sdl.motion.x = x;
        sdl.motion.y = y;
    } else {
        const bool down = event.kind == TouchEvent::Kind::Down;
        sdl.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.timestamp = SDL_GetTicks();
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        sdl.button.clicks = 1;
        sdl.button.x = x;
        sdl.button.y = y;
    }
    SDL_PushEvent(&sdl);
}

}  // namespace Lumivane::App

#pragma once

// Feeds the UI from SDL while it lives: mouse buttons and motion and finger touches become
// pointer samples of the current event system (screen pixels, origin bottom-left; SDL's mouse
// events synthesised from touches are skipped so a tap counts once), typed text, backspace and
// the return key go to the focused text field. Main thread only (SDL events arrive in
// PollEvents).

#include <SDL.h>

namespace Engine {

class SdlUiInput {
  public:
    SdlUiInput();
    ~SdlUiInput();
    SdlUiInput(const SdlUiInput&) = delete;
    SdlUiInput& operator=(const SdlUiInput&) = delete;

    static void Handle(const SDL_Event& event);

  private:
    int listener_id_ = 0;
};

}  // namespace Engine

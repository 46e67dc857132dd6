#pragma once

// The window's touches for the game: one desktop touch proxy, fed with every SDL event the window
// platform polls (fingers, and the mouse's left button as one more finger), registered as the touch
// handler's proxy class in each start-up after the input library's statics are reset, so the touch
// judge finds it when the play starts. Lives as long as the run, around the application. Main
// thread only; the proxy delivers on its own thread.

#include <memory>

#include "engine/core/StartupHooks.h"

namespace Halvoric::Input::Engine::Android {
class DesktopTouchProxy;
}

namespace Lumivane::App {

class DesktopTouchInput {
  public:
    // The drawable's size in pixels and the window's in the units of mouse events, until the window
    // reports new ones; they differ on a HiDPI display. Without mouse_as_finger the mouse is left to
    // the mouse judge.
    DesktopTouchInput(int pixel_width,
                      int pixel_height,
                      int window_width,
                      int window_height,
                      bool mouse_as_finger);
    ~DesktopTouchInput();
    DesktopTouchInput(const DesktopTouchInput&) = delete;
    DesktopTouchInput& operator=(const DesktopTouchInput&) = delete;

    // Adds the hook that registers the proxy class before the first scene loads.
    void AddTo(Engine::StartupHooks& hooks);

  private:
    void RegisterProxyClass();

    std::shared_ptr<Halvoric::Input::Engine::Android::DesktopTouchProxy> proxy_;
    int listener_id_ = 0;
};

}  // namespace Lumivane::App

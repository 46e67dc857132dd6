/*
 * Carries SDL window events to one touch proxy and offers that proxy to the touch handler. The
 * constructor starts the feed, the hook added by AddTo registers the proxy during start-up, and
 * the destructor undoes both.
 */
#include "DesktopTouchInput.h"

#include "engine/platform/SdlEventFeed.h"
#include "input/desktop_proxy/DesktopTouchProxy.h"
#include "input/engine/android/AndroidTouchHandler.h"
#include "input/proxy/TouchProxyClasses.h"

namespace Lumivane::App {

using Halvoric::Input::Engine::Android::AndroidTouchHandler;
using Halvoric::Input::Engine::Android::DesktopTouchProxy;
using Halvoric::Input::Engine::Android::TouchProxyClasses;

DesktopTouchInput::DesktopTouchInput(int pixel_width,
                                     int pixel_height,
                                     int window_width,
                                     int window_height,
                                     bool mouse_as_finger)
    : proxy_(std::make_shared<DesktopTouchProxy>(pixel_width,
                                                 pixel_height,
                                                 window_width,
                                                 window_height,
                                                 mouse_as_finger)) {
    // The listener captures the shared pointer, not this, so the proxy lives at least as long as
    // the listener does.
    listener_id_ = Engine::SdlEventFeed::AddListener(
        [proxy = proxy_](const SDL_Event& event) { proxy->FeedEvent(event); });
}

DesktopTouchInput::~DesktopTouchInput() {
    Engine::SdlEventFeed::RemoveListener(listener_id_);
    TouchProxyClasses::Unregister(AndroidTouchHandler::kClassPath);
}

void DesktopTouchInput::AddTo(Engine::StartupHooks& hooks) {
    // The hook captures this, so the object must still exist whenever the start-up hooks run.
    hooks.Add(Engine::StartupStage::BeforeFirstSceneLoad, [this] { RegisterProxyClass(); });
}

void DesktopTouchInput::RegisterProxyClass() {
    // The factory hands out the same proxy on each call, the one that receives the window's
    // events.
    TouchProxyClasses::Register(AndroidTouchHandler::kClassPath, [proxy = proxy_] { return proxy; });
}

}  // namespace Lumivane::App

#pragma once

// The base of the handlers fed by the platform's touch proxy: it creates the proxy of a class path
// (TouchProxyClasses), registers T::OnFeed as the proxy's native callback and switches the proxy
// on and off with the handler's activation, strictly alternating. At most one T lives at a time
// (Instance); a construction that fails leaves no instance behind, so a later one can succeed.
// T is the concrete handler class itself and provides the static callback OnFeed.
// Threads: construction, Activate, Deactivate, Dispose and destruction on the main thread; the
// callback runs on the proxy's thread and reads Instance, which stays valid until the destructor
// has stopped the proxy.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "input/core/InputHandler.h"
#include "input/proxy/AndroidInputProxy.h"
#include "input/proxy/TouchProxy.h"
#include "input/proxy/TouchProxyClasses.h"

namespace Halvoric::Input::Engine::Android {

template <typename T>
class AndroidInputHandler : public InputHandler {
  public:
    // The one live instance, or null.
    static T* Instance() { return static_cast<T*>(instance_.load()); }

    ~AndroidInputHandler() override {
        Deactivate();
        proxy_.reset();
        instance_.store(nullptr);
    }

    // disposing true: switches the proxy off and releases it; the callback registration and
    // Instance stay, so the handler cannot be replaced while it lives.
    void Dispose(bool disposing) override {
        if (!disposing)
            return;
        Deactivate();
        proxy_.reset();
    }

  protected:
    explicit AndroidInputHandler(std::string_view class_path) {
        if (instance_.load() != nullptr)
            throw ::Engine::InvalidOperationException("AndroidInputHandler already created");
#if !defined(__unix__)
        throw ::Engine::NotSupportedException("Android input is not supported on this device");
#endif
        const TouchProxyClasses::Factory factory = TouchProxyClasses::Find(class_path);
        if (factory)
            proxy_ = factory();
        if (!proxy_)
            throw ::Engine::InvalidOperationException(
                fmt::format("Touch proxy class not found: {}", class_path));
        AndroidInputProxy_RegisterCallback(proxy_->GetId(), &T::OnFeed);
        // Only a handler that started is the instance: a failure above leaves room for a later try.
        instance_.store(this);
    }

    void Activate() override {
        if (!proxy_)
            throw ::Engine::ObjectDisposedException("AndroidInputHandler");
        if (activated_)
            return;
        activated_ = true;
        proxy_->Activate();
    }

    void Deactivate() override {
        if (!activated_ || !proxy_)
            return;
        activated_ = false;
        proxy_->Deactivate();
    }

  private:
    static inline std::atomic<AndroidInputHandler*> instance_ = nullptr;

    std::shared_ptr<TouchProxy> proxy_;
    bool activated_ = false;
};

}  // namespace Halvoric::Input::Engine::Android

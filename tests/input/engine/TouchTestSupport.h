#pragma once

// Test support: a frame collector that waits, boundedly, for what the proxy thread delivers, and a
// fixture that gives every test fresh input statics with a scripted proxy behind the touch handler.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "input/core/InputHandler.h"
#include "input/core/InputManager.h"
#include "input/engine/android/AndroidTouchHandler.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/ScriptedTouchProxy.h"
#include "input/proxy/TouchProxyClasses.h"

namespace Halvoric::Input::Testing {

struct Received {
    InputIdentifier identifier;
    InputFrame frame;
};

class FrameCollector {
  public:
    void OnInput(InputIdentifier identifier, InputFrame frame) {
        std::lock_guard lock(mutex_);
        frames_.push_back({identifier, frame});
        changed_.notify_all();
    }
    InputFrameHandler Input() { return InputFrameHandler::Bind<&FrameCollector::OnInput>(this); }

    // Waits at most five seconds for the condition on the frames so far; returns a copy of them.
    std::vector<Received> WaitFor(const std::function<bool(const std::vector<Received>&)>& done) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return done(frames_); });
        return frames_;
    }
    std::vector<Received> WaitForCount(std::size_t count) {
        return WaitFor([count](const std::vector<Received>& frames) { return frames.size() >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> frames_;
};

// A scripted proxy that counts how often the handler switches it on and off.
class CountingProxy : public Engine::Android::ScriptedTouchProxy {
  public:
    void Activate() override {
        ++activations;
        ScriptedTouchProxy::Activate();
    }
    void Deactivate() override {
        ++deactivations;
        ScriptedTouchProxy::Deactivate();
    }
    int activations = 0;
    int deactivations = 0;
};

class TouchFixture : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        Engine::Extension::TouchInputSource::ResetStatics();
        InputManager::HandlerRegistries().Clear();
        Engine::Android::TouchProxyClasses::ResetStatics();
    }

    // Makes the scripted proxy the touch proxy class; the handler created next uses it.
    void UseScriptedProxy() {
        Engine::Android::TouchProxyClasses::Register(Engine::Android::AndroidTouchHandler::kClassPath,
                                                     [this] { return proxy_; });
    }

    std::shared_ptr<CountingProxy> proxy_ = std::make_shared<CountingProxy>();
};

}  // namespace Halvoric::Input::Testing

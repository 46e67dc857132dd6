#pragma once

// A handler for tests: counts activations, reports "Fake" for source 0 and lets the test feed it.

#include <atomic>
#include <string>

#include "engine/base/Exceptions.h"
#include "input/core/InputHandler.h"

namespace Halvoric::Input::Testing {

class FakeHandler : public InputHandler {
  public:
    using InputHandler::Batch;
    using InputHandler::Feed;

    void Dispose(bool) override {}
    bool IsNullable() const override { return true; }
    std::uint8_t Dimension() const override { return 2; }
    const Input::ReferenceCue& ReferenceCue() const override { return cue_; }
    std::string GetTypeName(std::int32_t type) const override {
        if (type != 0)
            throw ::Engine::ArgumentOutOfRangeException("type");
        return "Fake";
    }
    double GetCurrentTimestamp() const override { return 0.0; }

    int activations = 0;
    int deactivations = 0;

  protected:
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }

  private:
    Input::ReferenceCue cue_;
};

}  // namespace Halvoric::Input::Testing

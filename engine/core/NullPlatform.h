#pragma once

// A platform with no window, no input and no drawing, for headless runs and tests.
// Main thread only.

#include "engine/core/IPlatform.h"

namespace Engine {

class NullPlatform : public IPlatform {
  public:
    void PollEvents() override {}
    void BeginInput() override {}
    void Render() override {}
    void Present() override {}
};

}  // namespace Engine

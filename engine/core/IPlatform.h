#pragma once

// What the application loop needs of the machine it runs on: draining window and system events,
// sampling input, drawing the frame and presenting it. The window platform (SDL, GL) implements
// it; NullPlatform serves headless runs and tests. PollEvents reports focus, pause and quit
// through Application::SetFocused, SetPaused and Quit. Main thread only.

namespace Engine {

class IPlatform {
  public:
    virtual ~IPlatform() = default;

    virtual void PollEvents() = 0;
    virtual void BeginInput() = 0;
    virtual void Render() = 0;
    // Shows the frame; with a vsync count above 0 it may wait for the display.
    virtual void Present() = 0;
};

}  // namespace Engine

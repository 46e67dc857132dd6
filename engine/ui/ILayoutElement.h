#pragma once

// What a component reports as the size its content asks for, which layout groups use when they
// control their children's sizes (a label's text width, for example). Main thread only.

namespace Engine {

class ILayoutElement {
  public:
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight() = 0;

  protected:
    ~ILayoutElement() = default;
};

}  // namespace Engine

#pragma once

// The log console of the debug overlay: the most recent lines of the engine log, from every
// thread, newest at the bottom, on a dark panel that clips lines too long for it. It starts
// listening when it is made, so it shows what was logged since then. It shows only what was
// logged, and nothing secret is ever logged. Builds its own panel and text when it wakes, so a
// template only places it, and redraws only when a line was added. Main thread only (lines may
// be logged from any thread).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/diagnostics/LogRing.h"
#include "engine/ui/Label.h"

namespace Engine {

class LogConsole final : public Component {
  public:
    static constexpr std::size_t kVisibleLines = 16;

    LogConsole() : ring_(kVisibleLines) {}

    Label* TextLabel() const { return label_.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    LogRing ring_;
    std::uint64_t shown_version_ = 0;
    std::string text_;
    WeakHandle<Label> label_;
};

}  // namespace Engine

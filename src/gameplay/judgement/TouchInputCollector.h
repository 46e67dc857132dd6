#pragma once

// Buffers the touch input library's pointer frames between judgement ticks: the current frame of
// every pointer down and the samples since the last drain. Threads: OnInput may run on the input
// library's thread; everything else on the main thread. The current frames and the samples are
// guarded by one lock, which a drain holds while it copies them out.

#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "gameplay/judgement/TouchSample.h"
#include "input/core/InputHandler.h"
#include "input/core/InputManager.h"

namespace Lumivane::Gameplay::Judgement {

class TouchInputCollector {
  public:
    using CurrentFrame = std::pair<Halvoric::Input::InputIdentifier, Halvoric::Input::InputFrame>;

    // Takes the manager's handlers as they are now.
    explicit TouchInputCollector(Halvoric::Input::InputManager& manager);
    ~TouchInputCollector();
    TouchInputCollector(const TouchInputCollector&) = delete;
    TouchInputCollector& operator=(const TouchInputCollector&) = delete;

    // The handler of exactly that type, or none.
    void SelectHandler(const std::type_info& type);
    Halvoric::Input::InputHandler* SelectedHandler() const { return selected_; }
    // Clears the samples and subscribes to the selected handler; nothing without one.
    void Attach();
    void Detach();

    void OnInput(Halvoric::Input::InputIdentifier identifier, Halvoric::Input::InputFrame frame);

    // Copies the samples since the last drain and the current frames into the caller's buffers
    // (replacing their contents) and forgets the samples.
    void Drain(std::vector<TouchSample>& samples, std::vector<CurrentFrame>& current);

  private:
    Halvoric::Input::InputManager& manager_;
    std::vector<std::pair<const std::type_info*, Halvoric::Input::InputHandler*>> handlers_;
    Halvoric::Input::InputHandler* selected_ = nullptr;  // Owned by the manager.
    bool attached_ = false;
    std::mutex mutex_;
    std::vector<CurrentFrame> current_;
    std::vector<TouchSample> samples_;
};

}  // namespace Lumivane::Gameplay::Judgement

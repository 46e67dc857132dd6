/*
 * Turns raw pointer frames into phased samples on the input side and hands them over in batches on
 * the judging side. Each incoming frame updates the table of pointers that are down and appends
 * one sample; a drain copies both but empties only the samples, so a finger that stays down
 * remains known. A handler has to be selected before attaching.
 */
#include "gameplay/judgement/TouchInputCollector.h"

#include <algorithm>

namespace Lumivane::Gameplay::Judgement {

namespace {

using Halvoric::Input::InputFrame;
using Halvoric::Input::InputFrameHandler;
using Halvoric::Input::InputHandler;
using Halvoric::Input::InputIdentifier;
using Notes::InputPhase;

// Enough for ten fingers over a few frames; the buffers only grow past it.
constexpr std::size_t kInitialSamples = 64;
constexpr std::size_t kInitialPointers = 16;

}  // namespace

TouchInputCollector::TouchInputCollector(Halvoric::Input::InputManager& manager) : manager_(manager) {
    manager_.EnumerateHandlers(
        [this](InputHandler& handler) { handlers_.emplace_back(&typeid(handler), &handler); });
    current_.reserve(kInitialPointers);
    samples_.reserve(kInitialSamples);
}

TouchInputCollector::~TouchInputCollector() {
    // The handler's subscription holds this object's address, so it has to end before the buffers
    // are destroyed.
    Detach();
}

void TouchInputCollector::SelectHandler(const std::type_info& type) {
    // Select only while detached: Detach unsubscribes from whatever selected_ points at by then.
    selected_ = nullptr;
    for (const auto& [handler_type, handler] : handlers_) {
        if (*handler_type == type) {
            selected_ = handler;
        }
    }
}

void TouchInputCollector::Attach() {
    {
        // Stale samples go before the subscription starts, so nothing from the new one is lost.
        // The lock is released before calling the handler.
        std::lock_guard lock(mutex_);
        samples_.clear();
    }
    if (selected_ == nullptr || attached_) {
        return;
    }
    selected_->AddOnInput(InputFrameHandler::Bind<&TouchInputCollector::OnInput>(this));
    attached_ = true;
}

void TouchInputCollector::Detach() {
    if (!attached_) {
        return;
    }
    // Once this returns the input thread no longer calls us.
    selected_->RemoveOnInput(InputFrameHandler::Bind<&TouchInputCollector::OnInput>(this));
    attached_ = false;
}

void TouchInputCollector::OnInput(InputIdentifier identifier, InputFrame frame) {
    std::lock_guard lock(mutex_);
    const auto known = std::find_if(current_.begin(), current_.end(),
                                    [&](const CurrentFrame& entry) { return entry.first == identifier; });
    // A pointer's first frame is Down, later ones are Update, and a null frame is Up.
    TouchSample sample{identifier.Id, InputPhase::Down, frame};
    if (!frame.IsNull) {
        if (known != current_.end()) {
            sample.phase = InputPhase::Update;
            known->second = frame;
        } else {
            current_.emplace_back(identifier, frame);
        }
    } else {
        sample.phase = InputPhase::Up;
        if (known != current_.end()) {
            // The lift takes the pointer's last position, with its own time.
            sample.frame = InputFrame(frame.Time, known->second.Vector);
            *known = current_.back();
            // The last entry fills the gap, so removal is cheap but current_ keeps no order.
            current_.pop_back();
        }
    }
    samples_.push_back(sample);
}

void TouchInputCollector::Drain(std::vector<TouchSample>& samples, std::vector<CurrentFrame>& current) {
    std::lock_guard lock(mutex_);
    samples.assign(samples_.begin(), samples_.end());
    // current_ is copied and not cleared: its entries leave when their pointer lifts.
    current.assign(current_.begin(), current_.end());
    samples_.clear();
}

}  // namespace Lumivane::Gameplay::Judgement

#pragma once

// The two kinds of event the UI event hub holds: UiEvent, whose handlers take nothing, and
// UiValueEvent<A>, whose handlers take one value. Each event type of the program derives from
// one of them and is found in the hub by its type's name. Handlers run in the order they were
// added. Main thread only.

#include <functional>

#include "engine/base/Event.h"

namespace Lumivane::Utilities::Events {

// What the hub stores; the concrete kind is checked when an event is looked up.
class UiEventBase {
  public:
    virtual ~UiEventBase() = default;
};

class UiEvent : public UiEventBase {
  public:
    Engine::EventHandlerId Add(std::function<void()> handler) { return event_.Add(std::move(handler)); }
    void Remove(Engine::EventHandlerId id) { event_.Remove(id); }
    void Invoke() { event_.Raise(); }

  private:
    Engine::Event<> event_;
};

template <typename A>
class UiValueEvent : public UiEventBase {
  public:
    using Argument = A;

    Engine::EventHandlerId Add(std::function<void(A)> handler) { return event_.Add(std::move(handler)); }
    void Remove(Engine::EventHandlerId id) { event_.Remove(id); }
    void Invoke(A value) { event_.Raise(value); }

  private:
    Engine::Event<A> event_;
};

}  // namespace Lumivane::Utilities::Events

#pragma once

// Application-wide UI events through which panels talk without knowing each other: one event
// object per event type, made on the first listener and found by the type's name without its
// namespaces. Raising or removing on a type nobody listened to yet logs an error and does
// nothing else. Created on first use and never destroyed. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "utilities/events/UiEvent.h"
#include "utilities/singleton/LazySingleton.h"
#include "utilities/singleton/ShortTypeName.h"

namespace Lumivane::Utilities::Events {

class UiEventHub : public Singleton::LazySingleton<UiEventHub> {
  public:
    template <typename E>
    Engine::EventHandlerId AddListener(std::function<void()> handler) {
        return GetOrCreate<E>().Add(std::move(handler));
    }
    template <typename E>
    Engine::EventHandlerId AddValueListener(std::function<void(typename E::Argument)> handler) {
        return GetOrCreate<E>().Add(std::move(handler));
    }

    // Whether the event was found; the handler is removed from it when it was.
    template <typename E>
    bool RemoveListener(Engine::EventHandlerId id) {
        E* event = Find<E>();
        if (event != nullptr)
            event->Remove(id);
        return event != nullptr;
    }
    template <typename E>
    bool RemoveValueListener(Engine::EventHandlerId id) {
        return RemoveListener<E>(id);
    }

    template <typename E>
    void Raise() {
        if (E* event = Find<E>())
            event->Invoke();
    }
    template <typename E>
    void RaiseValue(typename E::Argument value) {
        if (E* event = Find<E>())
            event->Invoke(value);
    }

    // The event of type E, made when missing. Throws InvalidOperationException when another type
    // of the same name holds the entry.
    template <typename E>
    E& GetOrCreate() {
        const std::string name = Singleton::ShortTypeName<E>();
        std::unique_ptr<UiEventBase>& entry = events_[name];
        if (!entry)
            entry = std::make_unique<E>();
        E* event = dynamic_cast<E*>(entry.get());
        if (event == nullptr)
            ThrowOtherType(name);
        return *event;
    }

    // The event of type E, or null with an error in the log: "<name> hasn't been registered" when
    // nobody listened yet, "<name> hasn't been bound to any event" when the entry holds no E.
    template <typename E>
    E* Find() {
        const std::string name = Singleton::ShortTypeName<E>();
        const auto found = events_.find(name);
        if (found == events_.end()) {
            LogNotRegistered(name);
            return nullptr;
        }
        E* event = dynamic_cast<E*>(found->second.get());
        if (event == nullptr)
            LogNotBound(name);
        return event;
    }

  private:
    static void LogNotRegistered(const std::string& name);
    static void LogNotBound(const std::string& name);
    [[noreturn]] static void ThrowOtherType(const std::string& name);

    std::map<std::string, std::unique_ptr<UiEventBase>> events_;
};

}  // namespace Lumivane::Utilities::Events

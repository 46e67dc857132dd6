#pragma once

// The handlers a settings component added to widget or row events, so that it can take them all
// off again at its destruction; a widget already gone is skipped. Main thread only.

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::Prefabs::Settings {

class WidgetSubscriptions {
  public:
    WidgetSubscriptions() = default;
    WidgetSubscriptions(const WidgetSubscriptions&) = delete;
    WidgetSubscriptions& operator=(const WidgetSubscriptions&) = delete;
    ~WidgetSubscriptions() { Clear(); }

    // Adds handler to the widget's event (named by its accessor); a null widget adds nothing.
    template <typename Widget, typename Owner, typename... Args>
    void Add(Widget* widget,
             Engine::Event<Args...>& (Owner::*event)(),
             std::type_identity_t<std::function<void(Args...)>> handler) {
        if (widget == nullptr)
            return;
        const Engine::EventHandlerId id = (widget->*event)().Add(std::move(handler));
        const Engine::WeakHandle<Widget> weak(widget);
        removals_.push_back([weak, event, id] {
            if (Widget* target = weak.Get())
                (target->*event)().Remove(id);
        });
    }

    // Adds handler through the widget's own add and remove functions; a null widget adds nothing.
    template <typename Widget, typename Handler>
    void Add(Widget* widget,
             Engine::EventHandlerId (Widget::*add)(Handler),
             void (Widget::*remove)(Engine::EventHandlerId),
             std::type_identity_t<Handler> handler) {
        if (widget == nullptr)
            return;
        const Engine::EventHandlerId id = (widget->*add)(std::move(handler));
        const Engine::WeakHandle<Widget> weak(widget);
        removals_.push_back([weak, remove, id] {
            if (Widget* target = weak.Get())
                (target->*remove)(id);
        });
    }

    void Clear() {
        for (const std::function<void()>& remove : removals_)
            remove();
        removals_.clear();
    }

  private:
    std::vector<std::function<void()>> removals_;
};

}  // namespace Lumivane::Prefabs::Settings

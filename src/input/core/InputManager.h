#pragma once

// Creates one handler of every registered handler kind and lets clients find them. A kind whose
// creation fails is logged to the library's logger and left out; the other kinds are still made.
// The manager owns its handlers for its lifetime; handlers start inactive.
// Main thread only: the registry, construction and the lookups.

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "input/core/InputHandler.h"

namespace Halvoric::Input {

class InputManager {
  public:
    // The handler kinds a new manager creates, in the order they were added, each with the
    // arguments for its constructor. Only handler classes can be added.
    class Registry {
      public:
        struct Entry {
            const std::type_info* Type;
            std::function<std::unique_ptr<InputHandler>()> Create;
        };

        // Adding a kind again replaces its arguments and keeps its place.
        template <std::derived_from<InputHandler> T, typename... Args>
        void Add(Args... args) {
            Set(typeid(T), [... args = std::move(args)] { return std::make_unique<T>(args...); });
        }
        bool Contains(const std::type_info& type) const;
        void Clear() { entries_.clear(); }
        const std::vector<Entry>& Entries() const { return entries_; }

      private:
        void Set(const std::type_info& type, std::function<std::unique_ptr<InputHandler>()> create);

        std::vector<Entry> entries_;
    };

    static Registry& HandlerRegistries();

    InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Calls back once with every handler the manager created.
    void EnumerateHandlers(const std::function<void(InputHandler&)>& callback) const;
    // The handler created for exactly the type of that namespace-qualified name
    // ("Halvoric.Input.Engine.Android.AndroidTouchHandler"); null when the name names no
    // registered kind or its creation failed.
    InputHandler* GetHandlerByTypeName(std::string_view type_name) const;

  private:
    std::vector<std::pair<const std::type_info*, std::unique_ptr<InputHandler>>> handlers_;
};

}  // namespace Halvoric::Input

#include "input/core/InputManager.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "input/common/reflection/TypeNameHelper.h"
#include "input/core/Shared.h"

namespace Halvoric::Input {

using Common::Reflection::TypeNameHelper;

bool InputManager::Registry::Contains(const std::type_info& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return *entry.Type == type; });
}

void InputManager::Registry::Set(const std::type_info& type,
                                 std::function<std::unique_ptr<InputHandler>()> create) {
    for (Entry& entry : entries_) {
        if (*entry.Type == type) {
            entry.Create = std::move(create);
            return;
        }
    }
    entries_.push_back(Entry{&type, std::move(create)});
}

InputManager::Registry& InputManager::HandlerRegistries() {
    static Registry registry;
    return registry;
}

InputManager::InputManager() {
    for (const Registry::Entry& entry : HandlerRegistries().Entries()) {
        const std::string name = TypeNameHelper::GetSimpleName(entry.Type);
        try {
            handlers_.emplace_back(entry.Type, entry.Create());
            Shared::Logger().Log(1, Shared::kCategory, "Initialized {0}", name);
        } catch (const ::Engine::NotSupportedException& error) {
            Shared::Logger().Log(3, Shared::kCategory, "Attempted to initialize {0}: {1}", name,
                                 error.Message());
        } catch (const std::exception& error) {
            Shared::Logger().Log(3, Shared::kCategory, "An error occurred while initializing {0}: {1}", name,
                                 error.what());
        } catch (...) {
            Shared::Logger().Log(3, Shared::kCategory, "An error occurred while initializing {0}: {1}", name,
                                 "unknown error");
        }
    }
}

void InputManager::EnumerateHandlers(const std::function<void(InputHandler&)>& callback) const {
    for (const auto& [type, handler] : handlers_)
        callback(*handler);
}

InputHandler* InputManager::GetHandlerByTypeName(std::string_view type_name) const {
    for (const auto& [type, handler] : handlers_) {
        if (TypeNameHelper::GetNamespaceQualifiedName(type) == type_name)
            return handler.get();
    }
    return nullptr;
}

}  // namespace Halvoric::Input

/*
 * Keeps the hub's failure reports out of its templates: a lookup that finds no usable event only
 * logs and returns, whereas a name clash in GetOrCreate ends in an exception.
 */
#include "utilities/events/UiEventHub.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Lumivane::Utilities::Events {

void UiEventHub::LogNotRegistered(const std::string& name) {
    Engine::Log::Error(name + " hasn't been registered");
}

void UiEventHub::LogNotBound(const std::string& name) {
    Engine::Log::Error(name + " hasn't been bound to any event");
}

void UiEventHub::ThrowOtherType(const std::string& name) {
    throw Engine::InvalidOperationException(name + " is registered as an event of another type");
}

}  // namespace Lumivane::Utilities::Events

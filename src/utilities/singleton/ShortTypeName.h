#pragma once

// The name of a type without its namespaces, as singleton objects are named after it
// ("GlobalMetadata" for Lumivane::GlobalManager::GlobalMetadata). Any thread.

#include <string>
#include <typeinfo>

namespace Lumivane::Utilities::Singleton {

// The demangled name with every enclosing namespace or class removed; template arguments stay.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Lumivane::Utilities::Singleton

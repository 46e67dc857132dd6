/*
 * Demangles the type's ABI name, keeping the raw mangled text when that fails, then cuts off the
 * enclosing scopes.
 */
#include "utilities/singleton/ShortTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Lumivane::Utilities::Singleton {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only the "::" before any template argument list separate the enclosing scopes.
    const std::size_t arguments = name.find('<');
    // For A::B<C::D> the backward search starts at the '<', so B<C::D> remains; without a '<' it
    // covers the whole name.
    const std::size_t last_scope = name.rfind("::", arguments);
    if (last_scope != std::string::npos)
        name.erase(0, last_scope + 2);
    return name;
}

}  // namespace Lumivane::Utilities::Singleton

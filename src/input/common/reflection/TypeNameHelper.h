#pragma once

// Readable names of C++ types for log lines and text forms, built from the run-time type
// information: "AndroidTouchHandler", and for a class template instance the template's name with
// its parameter count and the argument names, "AndroidInputHandler`1[AndroidTouchHandler]".
// Namespace-qualified names join the levels with ".". Any thread.

#include <string>
#include <typeinfo>

namespace Halvoric::Common::Reflection {

class TypeNameHelper {
  public:
    // A null type fails with an argument-null error for "type".
    static std::string GetSimpleName(const std::type_info* type);
    static std::string GetNamespaceQualifiedName(const std::type_info* type);
};

}  // namespace Halvoric::Common::Reflection

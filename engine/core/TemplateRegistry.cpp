/*
 * Holds the templates in a function-local static map, which is built on first use and whose nodes
 * stay put as others are added.
 */
#include "engine/core/TemplateRegistry.h"

#include <map>

namespace Engine {
namespace {

// std::less<> lets Find compare a string_view with the string keys directly, without building a
// temporary string.
std::map<std::string, ObjectTemplate, std::less<>>& Templates() {
    static std::map<std::string, ObjectTemplate, std::less<>> templates;
    return templates;
}

}  // namespace

void TemplateRegistry::Register(std::string location, TemplateBuilder builder) {
    auto& templates = Templates();
    // Replacing in place keeps earlier Find results pointing at the current builder.
    if (auto it = templates.find(location); it != templates.end())
        it->second = ObjectTemplate(location, std::move(builder));
    else
        templates.emplace(location, ObjectTemplate(location, std::move(builder)));
}

const ObjectTemplate* TemplateRegistry::Find(std::string_view location) {
    auto& templates = Templates();
    auto it = templates.find(location);
    return it != templates.end() ? &it->second : nullptr;
}

}  // namespace Engine

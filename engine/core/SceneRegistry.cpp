/*
 * Keeps the scene builders in one map ordered by location, with each name derived at registration
 * so that Find can fall back to it.
 */
#include "engine/core/SceneRegistry.h"

#include <map>

namespace Engine {
namespace {

std::map<std::string, SceneRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, SceneRegistry::Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void SceneRegistry::Register(std::string location, SceneBuilder builder) {
    std::string name = NameOf(location);
    Entries().insert_or_assign(location, Entry{location, std::move(name), std::move(builder)});
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view location_or_name) {
    auto& entries = Entries();
    if (auto it = entries.find(location_or_name); it != entries.end())
        return &it->second;
    // Two locations can share a name; the walk follows location order, so "Main" finds
    // "A/Main.scene" before "B/Main.scene".
    for (const auto& [location, entry] : entries)
        if (entry.name == location_or_name)
            return &entry;
    return nullptr;
}

std::string SceneRegistry::NameOf(std::string_view location) {
    const std::size_t slash = location.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? location : location.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // "Scenes/Start Scene.scene" gives "Start Scene". A dot at index 0 is kept, so "Scenes/.scene"
    // gives ".scene", not an empty name.
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

}  // namespace Engine

#include "engine/text/FontLibrary.h"

namespace Engine {

std::unordered_map<std::string, std::unique_ptr<Font>>& FontLibrary::Fonts() {
    static std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    return fonts;
}

Font* FontLibrary::Get(std::string_view family) {
    auto& fonts = Fonts();
    const std::string key(family);
    if (auto found = fonts.find(key); found != fonts.end())
        return found->second.get();
    // A failed load is remembered too, so it is reported once.
    return fonts.emplace(key, Font::Load(key, family)).first->second.get();
}

}  // namespace Engine

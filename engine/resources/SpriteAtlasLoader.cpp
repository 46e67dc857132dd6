/*
 * Builds an atlas through two manifest lookups: the location leads to a JSON table, and the
 * table's "page" leads to a PNG in the same package. Each table entry then becomes a Sprite on
 * that one page. JSON and argument errors on the way are rethrown as InvalidDataException with the
 * atlas name added.
 */
#include "engine/resources/SpriteAtlasLoader.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// Only for messages, such as "Charts/icons"; the result is not a file path.
std::string Describe(std::string_view package, std::string_view location) {
    return std::string(package) + "/" + std::string(location);
}

// Throws a JSON exception for a short list or a value that is not a number, so a rect of three
// numbers ends in Load's first handler.
float At(const nlohmann::json& list, std::size_t index) {
    return list.at(index).get<float>();
}

}  // namespace

SpriteAtlas& SpriteAtlasLoader::Load(std::string_view package, std::string_view location) {
    const std::string name = Describe(package, location);
    const std::string table_file = Resources::PackageFile(package, location, "SpriteAtlas");
    if (table_file.empty())
        throw InvalidDataException("The manifest has no sprite atlas \"" + name + "\".");
    std::ifstream stream(table_file, std::ios::binary);
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, tested below together with valid JSON that is not an object.
    const nlohmann::json table = nlohmann::json::parse(stream, nullptr, false);
    if (!stream || table.is_discarded() || !table.is_object())
        throw InvalidDataException("The sprite table of \"" + name + "\" cannot be read.");
    try {
        const std::string page_location = table.at("page").get<std::string>();
        const std::string page_file = Resources::PackageFile(package, page_location, "Texture2D");
        if (page_file.empty())
            throw InvalidDataException("The manifest has no atlas page \"" +
                                       Describe(package, page_location) + "\".");
        Texture2D& page = Texture2D::LoadPng(page_location, page_file);
        // Created after the page has loaded, so an unreadable page throws before there is an
        // atlas.
        SpriteAtlas& atlas = SpriteAtlas::Create(location);
        for (const nlohmann::json& entry : table.at("sprites")) {
            const nlohmann::json& rect = entry.at("rect");
            const nlohmann::json& pivot = entry.at("pivot");
            const nlohmann::json& border = entry.at("border");
            atlas.Add(Sprite::Create(entry.at("name").get<std::string>(), &page,
                                     {At(rect, 0), At(rect, 1), At(rect, 2), At(rect, 3)},
                                     {At(pivot, 0), At(pivot, 1)}, entry.at("pixelsPerUnit").get<float>(),
                                     {At(border, 0), At(border, 1), At(border, 2), At(border, 3)}));
        }
        return atlas;
    } catch (const nlohmann::json::exception&) {
        throw InvalidDataException("The sprite table of \"" + name + "\" is not a sprite table.");
    } catch (const ArgumentException& error) {
        // Keeps the inner message, since the atlas name alone does not tell what was refused.
        throw InvalidDataException("The sprite table of \"" + name + "\": " + error.what());
    }
}

}  // namespace Engine

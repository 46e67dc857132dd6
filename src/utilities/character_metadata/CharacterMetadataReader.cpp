/*
 * Parses the text, maps each entry of "characters" through ReadCharacter, then checks the finished
 * list for repeated ids. Both steps report through one JsonObjectReader, so errors carry the asset
 * name and the place in the JSON.
 */
#include "utilities/character_metadata/CharacterMetadataReader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "utilities/json/JsonObjectReader.h"

namespace Lumivane::Utilities::Json::Entity::CharacterMetadata {
namespace {

Character ReadCharacter(const JsonObjectReader& reader) {
    Character character;
    character.Id = reader.Int32("id");
    character.Name = reader.Text("name");
    character.Description = reader.Text("description");
    character.TachiePath = reader.Text("tachie_path");
    return character;
}

}  // namespace

std::optional<CharacterMetadataRoot> CharacterMetadataReader::Read(std::string_view text,
                                                                   std::string_view asset) {
    const nlohmann::json json = JsonObjectReader::ParseText(text, asset);
    if (json.is_null())
        return std::nullopt;
    const JsonObjectReader reader(json, std::string(asset), "");
    CharacterMetadataRoot root;
    root.Characters = reader.ObjectList<Character>("characters", ReadCharacter);
    // The selection is stored by id, so an id must name one character.
    std::map<std::int32_t, std::size_t> seen;
    // Characters can be empty as an optional, which is passed on as it is; only a present list has
    // ids to compare.
    if (root.Characters) {
        for (std::size_t i = 0; i < root.Characters->size(); ++i) {
            // emplace keeps the first index stored for an id. With the ids 5, 7, 5 the third
            // emplace adds nothing and it->second is still 0, so the error is placed at
            // characters[2].id and names characters[0].id as the earlier use.
            const auto [it, added] = seen.emplace((*root.Characters)[i].Id, i);
            if (!added) {
                const auto place = [](std::size_t index) {
                    return "characters[" + std::to_string(index) + "].id";
                };
                reader.Fail(place(i), "the id " + std::to_string((*root.Characters)[i].Id) +
                                          " is already used by " + place(it->second));
            }
        }
    }
    return root;
}

}  // namespace Lumivane::Utilities::Json::Entity::CharacterMetadata

/*
 * Works out the selected character by matching a stored id against the metadata's list, afresh on
 * each call. SelectedIndex does the matching, and both Current and SelectNext build on it after
 * ruling out a missing or empty list. The pointers they return lead into the metadata's own list,
 * so they must not be kept beyond it. Loading a portrait is independent of the selection and works
 * on whichever character is passed in.
 */
#include "global/character_selection/GlobalCharacterSelection.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/settings/GlobalSettingsStore.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefs;

bool IsBlank(const std::string& text) {
    // Empty text counts as blank, since all_of holds over nothing. The range from \t to \r also
    // takes in line feed, vertical tab and form feed.
    return std::ranges::all_of(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

const std::vector<GlobalCharacterSelection::Character>* GlobalCharacterSelection::Characters() {
    const GlobalMetadata& metadata = GlobalMetadata::Instance();
    return metadata.IsLoaded() ? &metadata.Characters() : nullptr;
}

std::int32_t GlobalCharacterSelection::SelectedId() {
    return GlobalSettingsStore::Instance().GetInt(SettingsPrefs::SelectedCharacter, -1);
}

std::int32_t GlobalCharacterSelection::SelectedIndex(const std::vector<Character>& list) {
    const std::int32_t id = SelectedId();
    const auto found = std::ranges::find(list, id, &Character::Id);
    // An empty list also gives 0, which is no valid index there, so callers test for emptiness
    // before indexing.
    return found == list.end() ? 0 : static_cast<std::int32_t>(found - list.begin());
}

const GlobalCharacterSelection::Character* GlobalCharacterSelection::Current() {
    const std::vector<Character>* list = Characters();
    if (list == nullptr || list->empty())
        return nullptr;
    return &(*list)[static_cast<std::size_t>(SelectedIndex(*list))];
}

const GlobalCharacterSelection::Character* GlobalCharacterSelection::SelectNext() {
    const std::vector<Character>* list = Characters();
    if (list == nullptr || list->empty())
        return nullptr;
    const std::size_t current = static_cast<std::size_t>(SelectedIndex(*list));
    // With three characters, index 2 leads to (2 + 1) % 3 = 0, and a lone character leads back to
    // itself. A stored id that matches nothing counts as index 0, so the step goes to the second
    // character.
    const Character& next = (*list)[(current + 1) % list->size()];
    // Answering the next character when nothing was stored would show one character while the
    // next launch shows another.
    if (!GlobalSettingsStore::Instance().Set(SettingsPrefs::SelectedCharacter, std::to_string(next.Id))) {
        Engine::Log::Warning("The selected character " + std::to_string(next.Id) +
                             " could not be saved; the selection stays unchanged.");
        return &(*list)[current];
    }
    return &next;
}

bool GlobalCharacterSelection::IsHidden() {
    return GlobalSettingsStore::Instance().GetInt(SettingsPrefs::CharacterHidden, 0) != 0;
}

void GlobalCharacterSelection::SetHidden(bool hidden) {
    GlobalSettingsStore::Instance().Set(SettingsPrefs::CharacterHidden, hidden ? "1" : "0");
}

Engine::Task<bool> GlobalCharacterSelection::LoadPortraitAsync(
    Utilities::Assets::AssetReference<Engine::Sprite>* portrait,
    const Character* character,
    Engine::CancellationToken token) {
    if (portrait == nullptr || character == nullptr || IsBlank(character->TachiePath))
        co_return false;
    // The location is copied into the coroutine, so character is not read again after the wait
    // begins. The portrait reference, by contrast, must outlive the switch, which continues after
    // a cancellation.
    const std::string location = character->TachiePath;
    if (!MainPackageAccess::IsValidLocation(location)) {
        Engine::Log::Warning("Character tachie is missing from the main package: " + location);
        co_return false;
    }
    co_return co_await portrait->SwitchAsync(location, GlobalAssetPackages::Instance().MainPackage())
        .AttachCancellation(std::move(token));
}

}  // namespace Lumivane::GlobalManager

#pragma once

// Which character the main and result screens show: the selection (setting SelectedCharacter,
// the character's id) and the hidden flag (setting CharacterHidden), over the character list of
// the metadata, and the loading of a character's portrait into a reference the caller owns.
// No state of its own: every call reads the settings and the metadata again, and before the
// metadata has loaded there is no list and nothing is stored. A stored id that no character
// has any more selects the first one. Static; main thread only.

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/character_metadata/Character.h"

namespace Lumivane::GlobalManager {

class GlobalCharacterSelection {
  public:
    using Character = Utilities::Json::Entity::CharacterMetadata::Character;

    // The metadata's characters in file order; null until the metadata has loaded.
    static const std::vector<Character>* Characters();
    // The selected character, the first when the stored id matches none; null without characters.
    static const Character* Current();
    // Selects and stores the character after the current one (wrapping) and returns it; null
    // without characters. When the store writes nothing it warns and returns the current one.
    static const Character* SelectNext();

    // Every stored integer other than 0 is hidden; a text that is no integer is shown.
    static bool IsHidden();
    static void SetHidden(bool hidden);

    // Switches the reference to the character's portrait in the main package and answers whether
    // it loaded. False without a reference or a non-blank portrait location, and (with a warning)
    // for a location the main package does not hold, leaving the reference as it was. A
    // cancellation ends the wait at once while the switch runs on to its end; a failed load throws.
    static Engine::Task<bool> LoadPortraitAsync(Utilities::Assets::AssetReference<Engine::Sprite>* portrait,
                                                const Character* character,
                                                Engine::CancellationToken token);

    // The stored id, -1 when none is stored or it is no integer.
    static std::int32_t SelectedId();
    // The index of the first character with the stored id, 0 when none has it.
    static std::int32_t SelectedIndex(const std::vector<Character>& list);
};

}  // namespace Lumivane::GlobalManager

#pragma once

// The game's content catalogue: the level, character and tutorial metadata, three JSON text
// assets of the main package read once during start-up (parsed on a worker) and kept, checked,
// for the rest of the run. The rest of the game reads the roots directly. Each root is none until
// all three have loaded; a failed load stores nothing. Main thread only.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/character_metadata/CharacterMetadataRoot.h"
#include "utilities/level_metadata/MetadataRoot.h"
#include "utilities/singleton/GlobalSingleton.h"
#include "utilities/tutorial_metadata/TutorialMetadataRoot.h"

namespace Lumivane::GlobalManager {

class GlobalMetadata : public Utilities::Singleton::GlobalSingleton<GlobalMetadata> {
  public:
    using MetadataRoot = Utilities::Json::Entity::LevelMetadata::MetadataRoot;
    using CharacterMetadataRoot = Utilities::Json::Entity::CharacterMetadata::CharacterMetadataRoot;
    using Character = Utilities::Json::Entity::CharacterMetadata::Character;
    using TutorialMetadataRoot = Utilities::Json::Entity::TutorialMetadata::TutorialMetadataRoot;

    static constexpr std::string_view kLevelLocation = "Metadata_level";
    static constexpr std::string_view kCharacterLocation = "Metadata_character";
    static constexpr std::string_view kTutorialLocation = "Metadata_tutorial";

    // Loads the three assets side by side and stores the roots together once all three hold.
    // Fails with the first failure of a load, storing nothing.
    Engine::Task<void> InitializeAsync(Engine::CancellationToken token);

    // Each loads, parses and checks one asset of the main package and releases it again:
    // InvalidOperationException "Failed to load metadata asset: <location>." when it cannot be
    // loaded, "Metadata '<location>' does not contain <what>." when its essential part is missing
    // (a level list, a character list, a tutorial chart), and the parser's JsonReaderException
    // for text that cannot be read.
    static Engine::Task<MetadataRoot> LoadLevelMetadataAsync(Engine::CancellationToken token);
    static Engine::Task<CharacterMetadataRoot> LoadCharacterMetadataAsync(Engine::CancellationToken token);
    static Engine::Task<TutorialMetadataRoot> LoadTutorialMetadataAsync(Engine::CancellationToken token);

    bool IsLoaded() const { return levels_ && characters_ && tutorial_; }
    // Each throws InvalidOperationException "<Level|Character|Tutorial> metadata is not
    // initialized." before a successful load.
    const MetadataRoot& LevelMetadata() const;
    const CharacterMetadataRoot& CharacterMetadata() const;
    const std::vector<Character>& Characters() const;
    const TutorialMetadataRoot& TutorialMetadata() const;

  private:
    std::optional<MetadataRoot> levels_;
    std::optional<CharacterMetadataRoot> characters_;
    std::optional<TutorialMetadataRoot> tutorial_;
};

}  // namespace Lumivane::GlobalManager

#pragma once

// What one play is of: the song (or the tutorial), its difficulty, the locations of its chart,
// audio and cover, the best record before the play and the scene shown once the play has ended.
// Song select and the tutorial launcher make it and hand it to the gameplay session. Immutable
// after construction; any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "utilities/level_metadata/LevelDifficulty.h"
#include "utilities/tutorial_metadata/TutorialMetadataRoot.h"

namespace Lumivane::Scenes::GameFlow {

class SongSelection {
  public:
    using LevelDifficulty = Utilities::Json::Entity::LevelMetadata::LevelDifficulty;
    using TutorialMetadataRoot = Utilities::Json::Entity::TutorialMetadata::TutorialMetadataRoot;

    // Stores the values as given, without checks.
    SongSelection(std::int32_t song_id,
                  LevelDifficulty difficulty,
                  std::string displayed_difficulty,
                  std::string title,
                  std::string artist,
                  std::string chart_designer,
                  std::string chart_path,
                  std::string audio_path,
                  std::string cover_path,
                  float level_constant,
                  std::int32_t best_score,
                  float best_accuracy,
                  std::shared_ptr<const TutorialMetadataRoot> tutorial,
                  std::string next_scene);

    // A tutorial play: song id -1, no constant and no best record. Throws ArgumentNullException
    // ("tutorial") for none.
    static std::shared_ptr<const SongSelection> FromTutorial(
        std::shared_ptr<const TutorialMetadataRoot> tutorial,
        std::string next_scene);

    // "<difficulty name> <displayed difficulty>", without trailing blanks.
    std::string DifficultyLabel() const;
    bool IsTutorial() const { return Tutorial != nullptr; }

    const std::int32_t SongId;  // -1 for a tutorial.
    const LevelDifficulty Difficulty;
    const std::string DisplayedDifficulty;
    const std::string Title;
    const std::string Artist;
    const std::string ChartDesigner;
    const std::string ChartPath;  // In the "Charts" package.
    const std::string AudioPath;  // In the "Audios" package.
    const std::string CoverPath;  // In the "Covers" package.
    const float LevelConstant;
    const std::int32_t BestScore;
    const float BestAccuracy;  // 0..1.
    const std::shared_ptr<const TutorialMetadataRoot> Tutorial;
    const std::string NextScene;
};

}  // namespace Lumivane::Scenes::GameFlow

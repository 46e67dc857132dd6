/*
 * Fills the immutable selection from the caller's values or from tutorial metadata, and composes
 * the difficulty text that the gameplay scene passes on with the title.
 */
#include "scenes/game_flow/SongSelection.h"

#include "engine/base/Exceptions.h"

namespace Lumivane::Scenes::GameFlow {

// The fields are const, so this list is the one place that sets them. No initialiser reads another
// field, so the declaration order in the class does not matter here.
SongSelection::SongSelection(std::int32_t song_id,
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
                             std::string next_scene)
    : SongId(song_id),
      Difficulty(difficulty),
      DisplayedDifficulty(std::move(displayed_difficulty)),
      Title(std::move(title)),
      Artist(std::move(artist)),
      ChartDesigner(std::move(chart_designer)),
      ChartPath(std::move(chart_path)),
      AudioPath(std::move(audio_path)),
      CoverPath(std::move(cover_path)),
      LevelConstant(level_constant),
      BestScore(best_score),
      BestAccuracy(best_accuracy),
      Tutorial(std::move(tutorial)),
      NextScene(std::move(next_scene)) {}

std::shared_ptr<const SongSelection> SongSelection::FromTutorial(
    std::shared_ptr<const TutorialMetadataRoot> tutorial,
    std::string next_scene) {
    if (tutorial == nullptr)
        throw Engine::ArgumentNullException("tutorial");
    const TutorialMetadataRoot& t = *tutorial;
    // The metadata's texts are copied while the pointer is shared, so the metadata lives at least
    // as long as the selection. Handing the pointer on is also what makes IsTutorial answer true.
    return std::make_shared<const SongSelection>(-1, t.LevelDifficulty, t.DisplayedDifficulty, t.Title,
                                                 t.Artist, t.ChartDesigner, t.ChartPath, t.AudioPath,
                                                 t.CoverPath, 0.0f, 0, 0.0f, tutorial, std::move(next_scene));
}

std::string SongSelection::DifficultyLabel() const {
    using Utilities::Json::Entity::LevelMetadata::kLevelDifficultyNames;
    // A negative value would wrap to a huge index, so the single comparison below catches both
    // ends: with n names in the table, value n is written as its number instead of being read past
    // the end.
    const auto index = static_cast<std::size_t>(Difficulty);
    std::string label = index < kLevelDifficultyNames.size() ? std::string(kLevelDifficultyNames[index])
                                                             : std::to_string(static_cast<int>(Difficulty));
    label += ' ';
    label += DisplayedDifficulty;
    // An empty displayed difficulty leaves the joining blank at the end, and it is removed here.
    // '\t' to '\r' spans tab, line feed, vertical tab, form feed and carriage return.
    while (!label.empty() && (label.back() == ' ' || (label.back() >= '\t' && label.back() <= '\r')))
        label.pop_back();
    return label;
}

}  // namespace Lumivane::Scenes::GameFlow

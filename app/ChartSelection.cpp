/*
 * Builds the song selection for a chart location by searching the loaded level metadata and the
 * player's records. The global metadata and records must already be loaded, since both are read
 * here without waiting.
 */
#include "ChartSelection.h"

#include <stdexcept>
#include <string>

#include "global/metadata/GlobalMetadata.h"
#include "global/records/GlobalSongRecords.h"
#include "scenes/game_flow/SceneNames.h"

namespace Lumivane::App {

std::shared_ptr<const Scenes::GameFlow::SongSelection> ChartSelection::Find(std::string_view chart_location) {
    const auto& levels = GlobalManager::GlobalMetadata::Instance().LevelMetadata().Levels;
    if (levels) {
        // The scan goes level by level and returns at the first match, so of two entries with the
        // same path the earlier one wins.
        for (const auto& level : *levels) {
            if (!level.Difficulties)
                continue;
            for (const auto& item : *level.Difficulties) {
                if (item.ChartPath != chart_location)
                    continue;
                // An empty override stands in when the difficulty has none, so each pick below
                // falls back to the level's own value.
                const Utilities::Json::Entity::LevelMetadata::InfoOverride none;
                const auto& over = item.InfoOverride ? *item.InfoOverride : none;
                // Presence decides, not content: an override holding an empty string still
                // replaces the level's text.
                auto pick = [](const std::optional<std::string>& value, const std::string& own) {
                    return value ? *value : own;
                };
                // A chart without a record gets score 0 and accuracy 0.
                const auto best = GlobalManager::GlobalSongRecords::Instance().Find(
                    level.Id, static_cast<std::int32_t>(item.LevelDifficulty));
                return std::make_shared<const Scenes::GameFlow::SongSelection>(
                    level.Id, item.LevelDifficulty, item.DisplayedDifficulty, pick(over.Title, level.Title),
                    pick(over.Artist, level.Artist), pick(over.ChartDesigner, level.ChartDesigner),
                    item.ChartPath, pick(over.AudioPath, level.AudioPath),
                    pick(over.CoverPath, level.CoverPath), item.ChartConstant, best ? best->BestScore : 0,
                    best ? best->BestAccuracy : 0.0f, nullptr,
                    std::string(Scenes::GameFlow::SceneNames::ResultScene));
            }
        }
    }
    throw std::runtime_error("No chart at '" + std::string(chart_location) + "' in the level metadata.");
}

}  // namespace Lumivane::App

/*
 * Converts each usable metadata entry into a script item in the order of its list. Messages and
 * markers go through the same Place step for times, position and fades, and then get their own
 * content: a localised text, or a sprite with rotation and scale. An entry that cannot be resolved
 * is skipped alone, so the rest of the tutorial still plays.
 */
#include "scenes/game_flow/TutorialBuilder.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Gameplay::Tutorial::TutorialItem;

// Times, anchor and offset, which messages and markers share.
template <typename Entry>
void Place(TutorialItem& item, const Entry& entry, std::int32_t offset_ms) {
    // Start and end move by the same amount, so the length is unchanged: 1000 to 3000 with an
    // offset of 120 becomes 1120 to 3120.
    item.SetBeginMs(entry.Start + offset_ms);
    item.SetEndMs(entry.End + offset_ms);
    item.SetAnchorSpace(entry.Space);
    item.SetAnchor(TutorialBuilder::ToVector3(entry.Position));
    // The offset is two-dimensional: a third value in the metadata is read and then dropped.
    const Engine::Vector3 offset = TutorialBuilder::ToVector3(entry.Offset);
    item.SetOffset({offset.x, offset.y});
    TutorialBuilder::ApplyFades(item, entry.FadeIn, entry.FadeOut);
}

}  // namespace

std::shared_ptr<const Gameplay::Tutorial::TutorialScript> TutorialBuilder::Build(
    const Utilities::Json::Entity::TutorialMetadata::TutorialMetadataRoot& tutorial,
    const Images& images,
    std::int32_t chart_offset_ms) {
    auto script = std::make_shared<Gameplay::Tutorial::TutorialScript>();
    const auto& i18n = Utilities::I18N::I18NManager::Instance();
    if (tutorial.Messages) {
        for (const auto& entry : *tutorial.Messages) {
            std::string text;
            if (!i18n.TryGetText(entry.TextKey, text)) {
                Engine::Log::Warning("Tutorial text '" + entry.TextKey +
                                     "' is not in the localization table. The message is skipped.");
                continue;
            }
            Gameplay::Tutorial::TutorialMessage message;
            Place(message, entry, chart_offset_ms);
            message.SetText(std::move(text));
            script->Messages.push_back(std::move(message));
        }
    }
    if (tutorial.Markers) {
        for (const auto& entry : *tutorial.Markers) {
            const auto image = images.find(entry.ImagePath);
            if (image == images.end())
                continue;
            Gameplay::Tutorial::TutorialMarker marker;
            Place(marker, entry, chart_offset_ms);
            // The script only borrows the sprite, which the session owns, so the script must not
            // be shown after the session has released its assets.
            marker.SetSprite(image->second);
            marker.SetRotationDegrees(entry.Rotation);
            marker.SetScale(entry.Scale);
            script->Markers.push_back(std::move(marker));
        }
    }
    return script;
}

// The zeroed array supplies whatever the metadata leaves out, and the cap of three keeps a longer
// list from overrunning it: {1, 2} gives (1, 2, 0) and {1, 2, 3, 4} gives (1, 2, 3).
Engine::Vector3 TutorialBuilder::ToVector3(const std::optional<std::vector<float>>& values) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (values)
        std::copy_n(values->begin(), std::min<std::size_t>(values->size(), 3), xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

void TutorialBuilder::ApplyFades(Gameplay::Tutorial::TutorialItem& item,
                                 std::optional<std::int32_t> fade_in_ms,
                                 std::optional<std::int32_t> fade_out_ms) {
    if (fade_in_ms)
        item.SetFadeInMs(*fade_in_ms);
    if (fade_out_ms)
        item.SetFadeOutMs(*fade_out_ms);
}

}  // namespace Lumivane::Scenes::GameFlow

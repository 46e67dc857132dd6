#pragma once

// A chart's replacements of its song's fields, as song select shows them: a copy of the metadata's
// override without its thumbnail. Plain data; any thread.

#include <optional>
#include <string>

namespace Lumivane::Scenes::SongSelectScene {

struct SongCardOverride {
    std::optional<std::string> Title;
    std::optional<std::string> Artist;
    std::optional<std::string> Length;
    std::optional<std::string> Bpm;
    std::optional<std::string> ChartDesigner;
    std::optional<std::string> Illustrator;
    std::optional<std::string> CoverPath;
    std::optional<std::string> AudioPath;
    std::optional<float> PreviewStart;  // Seconds.
    std::optional<float> PreviewEnd;    // Seconds.
    std::optional<std::string> ReleaseDate;
};

}  // namespace Lumivane::Scenes::SongSelectScene

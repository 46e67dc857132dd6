#pragma once

// What song select asks the preview to play: a song's audio location in the audio package and its
// preview window (seconds; absent means the clip's start or end). Equal when the location is
// equal byte for byte and each window edge is absent in both or present and equal in both. A plain
// value; any thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Lumivane::Scenes::SongSelectScene {

struct PreviewRequest {
    std::string AudioPath;
    std::optional<float> PreviewStart;  // Seconds.
    std::optional<float> PreviewEnd;    // Seconds.

    friend bool operator==(const PreviewRequest&, const PreviewRequest&) = default;
};

}  // namespace Lumivane::Scenes::SongSelectScene

template <>
struct std::hash<Lumivane::Scenes::SongSelectScene::PreviewRequest> {
    std::size_t operator()(const Lumivane::Scenes::SongSelectScene::PreviewRequest& request) const {
        const auto edge = [](const std::optional<float>& value) {
            return value ? std::hash<float>{}(*value) : std::size_t{0};
        };
        const std::size_t path = request.AudioPath.empty() ? 0 : std::hash<std::string>{}(request.AudioPath);
        return ((path * 397) ^ edge(request.PreviewStart)) * 397 ^ edge(request.PreviewEnd);
    }
};

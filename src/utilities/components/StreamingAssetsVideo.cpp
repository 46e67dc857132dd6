/*
 * Checks the configured path by its text alone, then hands the joined path to the video player.
 * Awake reads both settings once, so they must be set before it runs.
 */
#include "utilities/components/StreamingAssetsVideo.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoPlayer.h"

namespace Lumivane::Utilities {

bool StreamingAssetsVideo::IsContainedPath(const std::string& path) {
    const std::filesystem::path relative(path);
    // Joining a rooted path with operator/ would discard the folder on the left.
    if (relative.has_root_path())
        return false;
    for (const std::filesystem::path& part : relative) {
        // Whole parts are compared: "intro..mp4" passes, while "a/../b.mp4" is refused even though
        // it would end up inside.
        if (part == "..")
            return false;
    }
    return true;
}

void StreamingAssetsVideo::Awake() {
    Engine::VideoPlayer* player = GetComponent<Engine::VideoPlayer>();
    if (player == nullptr)
        player = &GetGameObject().AddComponent<Engine::VideoPlayer>();
    if (!IsContainedPath(relative_path_)) {
        Engine::Log::Warning(
            "Streaming-assets video path must stay inside the streaming assets: " + relative_path_, this);
        return;
    }
    player->SetUrl((Engine::Resources::StreamingAssetsPath() / relative_path_).string());
    if (play_on_awake_)
        player->Play();
}

}  // namespace Lumivane::Utilities

#pragma once

// Plays a video that ships among the streaming assets through the video player on the same
// object (added when missing): at creation the player's URL becomes the streaming-assets folder
// joined with relativePath, and playback starts when playOnAwake is set. A relativePath that is
// absolute or has a ".." part is refused with a warning and no URL is set, so scene data can
// never point the player outside the folder. Main thread only.

#include <string>

#include "engine/core/Component.h"

namespace Lumivane::Utilities {

class StreamingAssetsVideo final : public Engine::Component {
  public:
    // Scene data; read at creation.
    void SetRelativePath(std::string path) { relative_path_ = std::move(path); }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

    // True for a path that stays inside the folder it is joined to: not absolute, no "..".
    static bool IsContainedPath(const std::string& path);

  protected:
    void Awake() override;

  private:
    std::string relative_path_;
    bool play_on_awake_ = true;
};

}  // namespace Lumivane::Utilities

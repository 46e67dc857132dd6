#pragma once

// Writes the menu's background clip: MPEG-4 part 2 (the encoder Debian's libavcodec always has)
// in an MP4 file, one key frame a second, no B-frames, one encoder thread and the bit-exact flags
// of codec and container, so the same pictures give the same bytes on every build.
// Not used by the game. One instance writes one file; any thread.

#include <filesystem>
#include <string>

#include "tools/video_gen/MovingLight.h"

namespace Tools {

class ClipEncoder {
  public:
    // Encodes MovingLight's frames into the file; on failure returns false and sets error.
    static bool Write(const std::filesystem::path& path, std::string& error);
};

}  // namespace Tools

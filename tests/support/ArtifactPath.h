#pragma once

// Where a suite writes the pictures and files it leaves behind for a person to look at: a folder of
// the build tree that CMake names per suite, never the working folder (which may be the checkout).

#include <filesystem>
#include <string_view>

namespace Lumivane::Testing {

// The path of `name` in the suite's artifact folder, which is made when missing.
inline std::filesystem::path ArtifactPath(std::string_view name) {
    const std::filesystem::path folder = LUMIVANE_TEST_ARTIFACT_DIR;
    std::filesystem::create_directories(folder);
    return folder / name;
}

}  // namespace Lumivane::Testing

#pragma once

// How a package is initialised: offline, from a folder of the application's own files that holds
// its manifest.json and the files it names, with the loader its assets are decoded by. Nothing is
// ever downloaded. AssetPackageManager::BuiltinParameters gives the defaults.

#include <filesystem>
#include <memory>

#include "engine/packages/IAssetLoader.h"

namespace Engine {

struct PackageParameters {
    std::filesystem::path folder;
    std::shared_ptr<IAssetLoader> loader;
};

}  // namespace Engine

#pragma once

// The asset-package manager ("Parcelry" in log texts): the named packages of the run, read in
// offline mode from folders under the content root (Resources::Root), one folder per package.
// Initialize once; then take a package by name or create it, and bring it up with the package's
// own asynchronous steps (AssetPackage). Static; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/packages/AssetPackage.h"
#include "engine/packages/PackageParameters.h"

namespace Engine {

class AssetPackageManager {
  public:
    // A second call does nothing.
    static void Initialize();
    static bool IsInitialized();

    // The package of that name, or null.
    static std::shared_ptr<AssetPackage> GetPackage(std::string_view name);
    // Throws InvalidOperationException before Initialize and when the name is taken.
    static std::shared_ptr<AssetPackage> CreatePackage(std::string name);

    // The built-in file system: the folder <content root>/<name>, decoded on the worker pool.
    static PackageParameters BuiltinParameters(std::string_view name);

    // Forgets every package (their loads are cancelled and their assets freed once nothing else
    // holds them) and returns to the uninitialised state. For shutdown and tests.
    static void Destroy();
};

}  // namespace Engine

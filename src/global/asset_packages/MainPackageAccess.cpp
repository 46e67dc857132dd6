#include "global/asset_packages/MainPackageAccess.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "global/asset_packages/GlobalAssetPackages.h"

namespace Lumivane::GlobalManager {
namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

bool MainPackageAccess::IsValidLocation(std::string_view location) {
    if (IsBlank(location))
        return false;
    const std::shared_ptr<Engine::AssetPackage>& main = GlobalAssetPackages::Instance().MainPackage();
    return main && main->HasLocation(location);
}

std::shared_ptr<Engine::SceneHandle> MainPackageAccess::LoadScene(std::string_view location,
                                                                  Engine::LoadSceneMode mode,
                                                                  bool allow_activation) {
    const std::shared_ptr<Engine::AssetPackage>& main = GlobalAssetPackages::Instance().MainPackage();
    if (!main)
        throw Engine::InvalidOperationException("The main package is not set.");
    return main->LoadSceneAsync(location, mode, !allow_activation);
}

}  // namespace Lumivane::GlobalManager

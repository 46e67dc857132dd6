#pragma once

// The four asset packages of the game, held by one persistent component: "Lumivane" (the main
// package: scenes, screen and panel templates, fonts, metadata, sprites), "Audios" (songs, menu
// music, sound effects), "Charts" (chart texts) and "Covers" (song covers). Global start-up runs
// InitializeAsync once; the packages are set together when all four are ready and never replaced.
// Each accessor gives null until then. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/packages/AssetPackage.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/singleton/GlobalSingleton.h"

namespace Lumivane::GlobalManager {

class GlobalAssetPackages : public Utilities::Singleton::GlobalSingleton<GlobalAssetPackages> {
  public:
    static constexpr std::string_view kMainPackageName = "Lumivane";
    static constexpr std::string_view kAudioPackageName = "Audios";
    static constexpr std::string_view kChartPackageName = "Charts";
    static constexpr std::string_view kCoverPackageName = "Covers";
    // How long a manifest load may take before it counts as failed, in real seconds.
    static constexpr double kManifestTimeoutSeconds = 60.0;

    // Initialises the package manager and prepares the four packages concurrently. Throws
    // InvalidOperationException naming the package and the step when any one fails; then none
    // is set. Cancelled when the component is destroyed.
    Engine::Task<void> InitializeAsync();
    // Completes once every package is set and reports its initialisation succeeded, checked once
    // per frame with no time limit.
    Engine::Task<void> WaitUntilInitialized(Engine::CancellationToken token = {});
    bool HasAllPackages() const;
    bool AllPackagesInitialized() const;
    // Frees every asset of the four packages; failures are logged, never passed on. Completes at
    // once when the manager was never initialised.
    Engine::Task<void> UnloadAllAsync();

    const std::shared_ptr<Engine::AssetPackage>& MainPackage() const { return main_package_; }
    const std::shared_ptr<Engine::AssetPackage>& AudioPackage() const { return audio_package_; }
    const std::shared_ptr<Engine::AssetPackage>& ChartPackage() const { return chart_package_; }
    const std::shared_ptr<Engine::AssetPackage>& CoverPackage() const { return cover_package_; }

  private:
    static Engine::Task<std::shared_ptr<Engine::AssetPackage>> PreparePackageAsync(
        std::string name,
        Engine::CancellationToken token);
    static Engine::Task<void> InitializePackageAsync(std::shared_ptr<Engine::AssetPackage> package,
                                                     Engine::CancellationToken token);
    static Engine::Task<std::string> RequestVersionAsync(std::shared_ptr<Engine::AssetPackage> package,
                                                         Engine::CancellationToken token);
    static Engine::Task<void> LoadManifestAsync(std::shared_ptr<Engine::AssetPackage> package,
                                                std::string version,
                                                Engine::CancellationToken token);

    std::shared_ptr<Engine::AssetPackage> main_package_;
    std::shared_ptr<Engine::AssetPackage> audio_package_;
    std::shared_ptr<Engine::AssetPackage> chart_package_;
    std::shared_ptr<Engine::AssetPackage> cover_package_;
};

}  // namespace Lumivane::GlobalManager

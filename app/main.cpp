// The game's entry point: reads the command line, registers the game with the engine and runs
// the application loop on the chosen platform.

#include <cstdio>
#include <exception>
#include <string>

#include "GameRegistration.h"
#include "LaunchOptions.h"
#include "OfflineAudioPlatform.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "global/database/GlobalDatabase.h"
#include "utilities/account/AccountApiClient.h"

int main(int argc, char** argv) {
    using Lumivane::App::LaunchOptions;
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "lumivane: %s\nTry 'lumivane --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::Help().c_str(), stdout);
        return 0;
    }
    if (!options.headless) {
        std::fputs("lumivane: this build has no window platform yet; run with --headless.\n", stderr);
        return 2;
    }
    try {
        Lumivane::GlobalManager::GlobalDatabase::Configure(
            options.data_dir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.data_dir),
            options.device_id.empty() ? std::nullopt : std::optional<std::string>(options.device_id));
        if (!options.account_url.empty())
            Lumivane::Utilities::Account::AccountApiClient::SetBaseUrl(options.account_url);
        Lumivane::App::RegisterScenesAndTemplates();
        Engine::NullPlatform null_platform;
        // Without a sound card the native audio mixes offline, in step with the frames.
        Plugins::Tervox::Audio::TervoxOffline::Use(true);
        Lumivane::App::OfflineAudioPlatform platform(null_platform);
        Engine::Application application(platform, Engine::ApplicationOptions{options.fixed_step_seconds});
        application.Start(Lumivane::App::kFirstScene, Lumivane::App::MakeStartupHooks());
        return application.Run(options.frames.value_or(-1));
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
        return 1;
    }
}

// The game's entry point: reads the command line, registers the game with the engine and runs
// the application loop on the chosen platform.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "GameRegistration.h"
#include "LaunchOptions.h"
#include "OfflineAudioPlatform.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SdlUiInput.h"
#include "engine/render/RenderPipeline.h"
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
    try {
        Lumivane::GlobalManager::GlobalDatabase::Configure(
            options.data_dir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.data_dir),
            options.device_id.empty() ? std::nullopt : std::optional<std::string>(options.device_id));
        if (!options.account_url.empty())
            Lumivane::Utilities::Account::AccountApiClient::SetBaseUrl(options.account_url);
        Lumivane::App::RegisterScenesAndTemplates();
        // Headless runs draw offscreen through GL unless --no-render asks for no drawing at all.
        std::unique_ptr<Engine::IPlatform> window;
        std::unique_ptr<Engine::SdlUiInput> ui_input;
        if (options.no_render) {
            window = std::make_unique<Engine::NullPlatform>();
        } else {
            auto sdl = std::make_unique<Engine::SdlPlatform>(
                Engine::SdlPlatformOptions{options.width, options.height, options.headless, "Lumivane"},
                Engine::RenderPipeline::Default());
            if (options.screenshot_frame)
                sdl->RequestScreenshot(*options.screenshot_frame, options.screenshot_path);
            window = std::move(sdl);
            Lumivane::App::AddRenderFeatures(Engine::RenderPipeline::Default());
            ui_input = std::make_unique<Engine::SdlUiInput>();
        }
        // Without a sound card the native audio mixes offline, in step with the frames.
        Plugins::Tervox::Audio::TervoxOffline::Use(options.headless);
        Lumivane::App::OfflineAudioPlatform offline(*window);
        Engine::IPlatform& platform = options.headless ? static_cast<Engine::IPlatform&>(offline) : *window;
        Engine::Application application(platform, Engine::ApplicationOptions{options.fixed_step_seconds});
        application.Start(Lumivane::App::kFirstScene, Lumivane::App::MakeStartupHooks());
        return application.Run(options.frames.value_or(-1));
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
        return 1;
    }
}

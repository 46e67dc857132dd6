/*
 * Looks a location up in the package manifest and keeps the resulting clip. A load that returns
 * false leaves clip_ null, so the next LoadAsync does the whole lookup again.
 */
#include "utilities/audio/AudioClipReference.h"

#include <filesystem>

#include "engine/resources/Resources.h"

namespace Lumivane::Utilities::Audio {

bool AudioClipReference::IsPackageReady() {
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::path(Engine::Resources::Root()) / kAudioPackageName / "manifest.json", error);
}

Engine::Task<bool> AudioClipReference::LoadAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (clip_ != nullptr)
        co_return true;
    const std::string file = Engine::Resources::PackageFile(kAudioPackageName, location_, "AudioClip");
    std::error_code error;
    // An empty name is a location without a usable manifest entry; file system errors count as a
    // missing file because the error_code overload doesn't throw.
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        co_return false;
    clip_ = Engine::AudioClip::FromFileOnDemand(file);
    co_return true;
}

}  // namespace Lumivane::Utilities::Audio

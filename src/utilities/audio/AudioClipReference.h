#pragma once

// One audio clip of the audio package ("Audios") by location, loaded and released by its owner:
// the menu music, the sound effects and the song preview hold their clips through it, and it is
// the one place that knows where package clips come from. Today that is the package folder's
// manifest under the content root (Engine::Resources); the clip's samples are decoded later, by
// AudioSourceUtility::EnsureLoadedAsync, so a clip that is listed but cannot be decoded is told
// apart from one that is missing. Move-only. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Utilities::Audio {

class AudioClipReference {
  public:
    static constexpr std::string_view kAudioPackageName = "Audios";

    // True when the audio package can be read at all.
    static bool IsPackageReady();

    explicit AudioClipReference(std::string location) : location_(std::move(location)) {}
    AudioClipReference(AudioClipReference&&) noexcept = default;
    AudioClipReference& operator=(AudioClipReference&&) noexcept = default;

    const std::string& Location() const { return location_; }
    // True once the clip is held (at once when it already is); false when the package does not
    // list the location as a clip or its file is not there. Throws OperationCanceledException when
    // the token is cancelled.
    Engine::Task<bool> LoadAsync(Engine::CancellationToken token);
    // The held clip, or null.
    const std::shared_ptr<Engine::AudioClip>& SharedAsset() const { return clip_; }
    // Lets the clip go; sources that still play it keep their own share.
    void Release() { clip_.reset(); }

  private:
    std::string location_;
    std::shared_ptr<Engine::AudioClip> clip_;
};

}  // namespace Lumivane::Utilities::Audio

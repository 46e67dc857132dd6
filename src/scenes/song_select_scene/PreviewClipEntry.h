#pragma once

// One preview clip in the clip cache: its location, the reference that holds it, the load's own
// cancellation and what the load left. The cache owns its entries; a load flow shares its entry so
// that it can tell a release apart after any wait. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "utilities/audio/AudioClipReference.h"

namespace Lumivane::Scenes::SongSelectScene {

struct PreviewClipEntry {
    explicit PreviewClipEntry(std::string location, Engine::CancellationTokenSource cancellation)
        : Location(location), Handle(std::move(location)), Cancellation(std::move(cancellation)) {}

    std::string Location;
    Utilities::Audio::AudioClipReference Handle;
    // Linked to the owner's destruction; none once the load has ended.
    std::optional<Engine::CancellationTokenSource> Cancellation;
    std::shared_ptr<Engine::AudioClip> Clip;
    bool IsLoading = true;
    bool IsReleased = false;
    bool IsCountedAsRunningLoad = false;
    // Frames x channels x 4.
    std::int64_t SizeBytes = 0;
};

}  // namespace Lumivane::Scenes::SongSelectScene

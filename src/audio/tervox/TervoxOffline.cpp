/*
 * Forwards the offline output controls to the native library and checks the caller's buffer before
 * the library may write to it.
 */
#include "audio/tervox/TervoxOffline.h"

#include <cstdint>

#include "audio/tervox/NativeLibrary.h"

namespace Plugins::Tervox::Audio {
namespace {

NativeEntry<void(std::uint8_t)> use_entry{"TervoxOffline_Use"};
NativeEntry<std::int32_t(float*, std::int32_t)> render_entry{"TervoxOffline_Render"};
NativeEntry<std::uint8_t(const char*)> begin_wav_entry{"TervoxOffline_BeginWav"};
NativeEntry<void()> end_wav_entry{"TervoxOffline_EndWav"};

}  // namespace

void TervoxOffline::Use(bool enabled) {
    use_entry(enabled ? 1 : 0);
}

int TervoxOffline::Render(std::span<float> out, int frames) {
    // Rendering 512 frames needs 1024 floats. An empty span skips the check and is passed as null,
    // which mixes and advances the clock without handing samples back.
    if (!out.empty() && out.size() < static_cast<std::size_t>(frames) * 2) {
        return 0;
    }
    return render_entry(out.empty() ? nullptr : out.data(), frames);
}

bool TervoxOffline::BeginWav(const std::string& path) {
    return begin_wav_entry(path.c_str()) != 0;
}

void TervoxOffline::EndWav() {
    end_wav_entry();
}

}  // namespace Plugins::Tervox::Audio

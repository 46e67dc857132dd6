/*
 * Mixes on the caller's thread in blocks, passing each block to the WAV writer as well; frames
 * come only between Open and Close.
 */
#include "OfflineBackend.h"

#include <algorithm>

namespace tervox {

bool OfflineBackend::Open(int sample_rate, RenderTarget& target) {
    sample_rate_ = sample_rate;
    target_ = &target;
    return true;
}

void OfflineBackend::Close() {
    wav_.Close();
    target_ = nullptr;
}

int OfflineBackend::Render(float* out, int frames) {
    if (target_ == nullptr || frames <= 0) {
        return 0;
    }
    for (int done = 0; done < frames;) {
        const int count = std::min(kBlockFrames, frames - done);
        // With no caller buffer each block overwrites scratch_, which holds just kBlockFrames: 600
        // frames run as 256, 256 and 88.
        float* block = out != nullptr ? out + done * 2 : scratch_;
        target_->Render(block, count);
        wav_.Write(block, count);
        done += count;
    }
    return frames;
}

bool OfflineBackend::BeginWav(const std::string& path) {
    return wav_.Open(path, sample_rate_);
}

void OfflineBackend::EndWav() {
    wav_.Close();
}

}  // namespace tervox

/*
 * Builds a loopable noise buffer in four steps: seeded noise, band-pass filter, joining of the
 * ends, and scaling to a fixed peak. Generate works on locals only, and its result reaches the
 * object through Store.
 */
#include "gameplay/hitsound/HoldVoicePcm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/hitsound/SeededRandom.h"

namespace Lumivane::Gameplay::HitSound {

std::vector<std::vector<float>> HoldVoicePcm::Generate() {
    // The 882 extra frames are the natural continuation of the body and are used up by the join
    // below.
    constexpr int kLength = kBodyFrames + kJoinFrames;
    std::vector<float> noise(kLength);
    SeededRandom random(kSeed);
    for (float& value : noise) {
        value = static_cast<float>(2.0 * random.NextDouble() - 1.0);
    }

    // A band-pass of 0 dB peak gain at 2 kHz, Q 1.5, in single precision.
    const float w = 2.0f * std::numbers::pi_v<float> * 2000.0f / kSampleRate;
    // This is sin(w) / (2Q) with Q = 1.5.
    const float a = std::sin(w) / 3.0f;
    const float a0 = 1.0f + a;
    const float b0 = a / a0;
    const float b2 = -a / a0;
    const float a1 = -2.0f * std::cos(w) / a0;
    const float a2 = (1.0f - a) / a0;
    std::vector<float> band(kLength);
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int i = 0; i < kLength; ++i) {
        const float x = noise[i];
        // The x1 term is absent because its coefficient is zero in this band-pass; x1 is kept only
        // to become x2.
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        band[i] = y;
    }

    // The first 20 ms blend into the frames that follow the body, so the end meets the start.
    std::vector<float> body(kBodyFrames);
    for (int i = 0; i < kBodyFrames; ++i) {
        if (i < kJoinFrames) {
            // At i = 0 the result is band[35280], the very frame that follows the body's last one,
            // so the wrap has no step. At i = 441 both sources count half.
            const float k = static_cast<float>(i) / kJoinFrames;
            body[i] = (1.0f - k) * band[i] + k * band[kBodyFrames + i];
        } else {
            body[i] = band[i];
        }
    }
    float largest = 0.0f;
    for (float value : body) {
        largest = std::max(largest, std::abs(value));
    }
    // A practically silent buffer is left as it is, which avoids dividing by zero. Otherwise a
    // peak of 0.7, for example, is scaled by 0.5.
    if (largest > 0.000001f) {
        const float scale = 0.35f / largest;
        for (float& value : body) {
            value *= scale;
        }
    }
    std::vector<std::vector<float>> layers;
    layers.push_back(std::move(body));
    return layers;
}

void HoldVoicePcm::Store(std::vector<std::vector<float>> layers, bool ready) {
    layers_ = std::move(layers);
    ready_ = ready;
}

void HoldVoicePcm::Clear() {
    layers_.clear();
    ready_ = false;
}

}  // namespace Lumivane::Gameplay::HitSound

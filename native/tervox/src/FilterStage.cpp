/*
 * Runs a stereo biquad in place and blends its output with the dry input, while its settings glide
 * to a target. SetTarget starts the glide; Process filters up to kStepFrames frames with fixed
 * coefficients, then lets Advance move the settings and recompute them. Configure has to come
 * first, since it sets the sample rate and glide length that the rest depends on.
 */
#include "FilterStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tervox {

void FilterStage::Configure(FilterKind kind, int sample_rate) {
    kind_ = kind;
    sample_rate_ = sample_rate;
    glide_frames_ = static_cast<int>(std::nearbyint(kGlideSeconds * sample_rate));
    UpdateCoefficients();
}

// A target set during a glide starts a new full-length glide from wherever the settings are now.
void FilterStage::SetTarget(const FilterSettings& target) {
    target_ = target;
    if (current_.mix == 0.0f) {
        // Nothing of the stage is heard yet: take the shape at once and fade the stage in.
        const float mix = current_.mix;
        current_ = target;
        current_.mix = mix;
        UpdateCoefficients();
    }
    remaining_frames_ = glide_frames_;
}

void FilterStage::Advance(int frames) {
    if (remaining_frames_ <= 0) {
        return;
    }
    if (frames >= remaining_frames_) {
        // Copying the target rather than interpolating makes the mix land on exactly 0, which the
        // bypass test in Process compares against.
        current_ = target_;
        remaining_frames_ = 0;
    } else {
        // The fraction is of what remains, which gives an even glide: at 48000 Hz the first step
        // covers 32/960 of the way, the next 32/928 of the rest, and 30 steps finish it.
        const float t = static_cast<float>(frames) / static_cast<float>(remaining_frames_);
        // Frequencies glide on a log scale, as they are heard.
        current_.frequency_hz =
            std::exp2(std::lerp(std::log2(current_.frequency_hz), std::log2(target_.frequency_hz), t));
        current_.shape = std::lerp(current_.shape, target_.shape, t);
        current_.gain_db = std::lerp(current_.gain_db, target_.gain_db, t);
        current_.mix = std::lerp(current_.mix, target_.mix, t);
        remaining_frames_ -= frames;
    }
    UpdateCoefficients();
}

void FilterStage::UpdateCoefficients() {
    const double w0 = 2.0 * std::numbers::pi * current_.frequency_hz / sample_rate_;
    const double cos_w0 = std::cos(w0);
    const double sin_w0 = std::sin(w0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind_) {
        case FilterKind::Peaking: {
            // Dividing by 40 gives the square root of the linear gain, because a enters both
            // numerator and denominator: +12 dB makes a about 2 and the gain at the centre about
            // 4. At 0 dB a is 1 and the filter passes its input unchanged.
            const double a = std::pow(10.0, current_.gain_db / 40.0);
            // The frequency must lie strictly between 0 and half the sample rate, or sin_w0 is no
            // longer a usable divisor.
            const double alpha = sin_w0 * std::sinh(std::numbers::ln2 / 2.0 * current_.shape * w0 / sin_w0);
            b0 = 1 + alpha * a;
            b1 = -2 * cos_w0;
            b2 = 1 - alpha * a;
            a0 = 1 + alpha / a;
            a1 = -2 * cos_w0;
            a2 = 1 - alpha / a;
            break;
        }
        case FilterKind::HighPass: {
            const double alpha = sin_w0 / (2.0 * current_.shape);
            b0 = (1 + cos_w0) / 2;
            b1 = -(1 + cos_w0);
            b2 = (1 + cos_w0) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cos_w0;
            a2 = 1 - alpha;
            break;
        }
        case FilterKind::LowPass: {
            const double alpha = sin_w0 / (2.0 * current_.shape);
            b0 = (1 - cos_w0) / 2;
            b1 = 1 - cos_w0;
            b2 = (1 - cos_w0) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cos_w0;
            a2 = 1 - alpha;
            break;
        }
    }
    // Scaling by a0 here spares Process a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void FilterStage::Process(float* samples, int frames) {
    for (int done = 0; done < frames;) {
        const int step = std::min(kStepFrames, frames - done);
        const bool bypassed = current_.mix == 0.0f && remaining_frames_ == 0;
        if (bypassed) {
            // Clearing the state keeps an old tail from sounding when the stage fades in again.
            // The rest of the block stays untouched, and no glide is left to advance.
            z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0.0;
            return;
        }
        const double wet = current_.mix;
        const double dry = 1.0 - wet;
        float* frame = samples + done * 2;
        for (int i = 0; i < step; ++i) {
            for (int side = 0; side < 2; ++side) {
                const double x = frame[i * 2 + side];
                const double y = b0_ * x + z1_[side];
                z1_[side] = b1_ * x - a1_ * y + z2_[side];
                z2_[side] = b2_ * x - a2_ * y;
                frame[i * 2 + side] = static_cast<float>(dry * x + wet * y);
            }
        }
        done += step;
        Advance(step);
    }
}

}  // namespace tervox

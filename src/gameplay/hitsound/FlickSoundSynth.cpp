/*
 * Builds the sound inside Generate on interleaved stereo, left at 2 * i and right at 2 * i + 1.
 * Noise fills a body buffer, which is filtered, shaped and levelled in place; a reverberation then
 * reads it and writes a longer output buffer. Filter and delay state is local to each channel's
 * loop, so nothing carries over between channels or calls.
 */
#include "gameplay/hitsound/FlickSoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "gameplay/hitsound/SeededRandom.h"

namespace Lumivane::Gameplay::HitSound {
namespace {

int Frames(double seconds) {
    return static_cast<int>(std::nearbyint(seconds * FlickSoundSynth::kSampleRate));
}

void NormaliseTo(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float value : samples) {
        largest = std::max(largest, std::abs(value));
    }
    // A silent buffer has no peak to divide by and is left as it is. One factor for both channels
    // keeps their balance.
    if (largest > 0.000001f) {
        const float scale = peak / largest;
        for (float& value : samples) {
            value *= scale;
        }
    }
}

}  // namespace

std::vector<float> FlickSoundSynth::Generate() const {
    // At 44100 Hz the body has 8820 frames and the output 24255, the extra 15435 being room for
    // the tail.
    const int n = Frames(0.2);
    const int m = n + Frames(0.35);
    std::vector<float> body(static_cast<std::size_t>(2 * n));
    SeededRandom random(kSeed);
    for (float& value : body) {
        value = static_cast<float>(2.0 * random.NextDouble() - 1.0);
    }

    // A low-pass sweep, coefficients refreshed every 32 frames.
    for (int c = 0; c < 2; ++c) {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int i = 0; i < n; ++i) {
            if (i % 32 == 0) {
                const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
                // The cutoff falls by equal ratios in equal times: halfway through it is about
                // 1789 Hz, not the midpoint of the two ends.
                const double cutoff = 10000.0 * std::pow(0.032, t);
                const double w = 2.0 * std::numbers::pi * cutoff / kSampleRate;
                const double a = std::sin(w) / 1.4142;
                const double a0 = 1.0 + a;
                b0 = (1.0 - std::cos(w)) / 2.0 / a0;
                b2 = b0;
                b1 = (1.0 - std::cos(w)) / a0;
                a1 = -2.0 * std::cos(w) / a0;
                a2 = (1.0 - a) / a0;
            }
            float& sample = body[static_cast<std::size_t>(2 * i + c)];
            const double x = sample;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            sample = static_cast<float>(y);
        }
    }

    const int attack = std::max(1, Frames(0.003));
    const int fade = std::clamp(Frames(0.012), 1, n);
    for (int i = 0; i < n; ++i) {
        // The gain rises from 0 over 132 frames, then decays with a time constant of 6615 frames,
        // 0.15 s. It is still near 0.29 when the last 529 frames begin, so the linear fade is
        // needed to avoid an abrupt end.
        double gain = i < attack ? static_cast<double>(i) / attack : std::exp(-(i - attack) / 6615.0);
        const int from_end = i - (n - fade);
        if (from_end >= 0) {
            gain *= 1.0 - static_cast<double>(from_end) / fade;
        }
        body[static_cast<std::size_t>(2 * i)] =
            static_cast<float>(body[static_cast<std::size_t>(2 * i)] * gain);
        body[static_cast<std::size_t>(2 * i + 1)] =
            static_cast<float>(body[static_cast<std::size_t>(2 * i + 1)] * gain);
    }
    NormaliseTo(body, 0.9f);

    std::vector<float> out(static_cast<std::size_t>(2 * m), 0.0f);
    constexpr std::array<double, 4> kCombDelays{0.0297, 0.0371, 0.0411, 0.0437};
    constexpr std::array<double, 4> kCombFeedback{0.60, 0.55, 0.50, 0.45};
    constexpr std::array<double, 2> kAllPassDelays{0.0050, 0.0017};
    for (int c = 0; c < 2; ++c) {
        std::array<std::vector<double>, 4> combs;
        std::array<std::size_t, 4> comb_cursor{};
        for (std::size_t k = 0; k < combs.size(); ++k) {
            // The right channel's delays are 13 frames longer, 1323 against 1310 for the first
            // comb, so the two tails differ.
            combs[k].assign(static_cast<std::size_t>(std::max(1, Frames(kCombDelays[k]) + 13 * c)), 0.0);
        }
        std::array<std::vector<double>, 2> all_passes;
        std::array<std::size_t, 2> all_pass_cursor{};
        for (std::size_t k = 0; k < all_passes.size(); ++k) {
            all_passes[k].assign(static_cast<std::size_t>(std::max(1, Frames(kAllPassDelays[k]) + 7 * c)),
                                 0.0);
        }
        for (int i = 0; i < m; ++i) {
            const double dry = i < n ? body[static_cast<std::size_t>(2 * i + c)] : 0.0;
            double wet = 0.0;
            for (std::size_t k = 0; k < combs.size(); ++k) {
                double& slot = combs[k][comb_cursor[k]];
                // The slot holds what was written one buffer length ago, or the initial 0, so it
                // must be read before it is overwritten.
                const double y = slot;
                wet += y / 4.0;
                slot = dry + y * kCombFeedback[k];
                comb_cursor[k] = (comb_cursor[k] + 1) % combs[k].size();
            }
            for (std::size_t k = 0; k < all_passes.size(); ++k) {
                double& slot = all_passes[k][all_pass_cursor[k]];
                const double b = slot;
                // Both results need the old wet, so the new one waits in next until the slot is
                // written.
                const double next = b - 0.5 * wet;
                slot = wet + 0.5 * b;
                wet = next;
                all_pass_cursor[k] = (all_pass_cursor[k] + 1) % all_passes[k].size();
            }
            out[static_cast<std::size_t>(2 * i + c)] = static_cast<float>(0.65 * dry + 0.35 * wet);
        }
    }
    // Feedback and mixing change the peak, so the level is set again.
    NormaliseTo(out, 0.9f);
    return out;
}

}  // namespace Lumivane::Gameplay::HitSound

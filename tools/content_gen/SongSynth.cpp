/*
 * Synthesises songs, menu music, interface sounds and hit sounds from oscillators and seeded
 * noise, and writes sample buffers as 16-bit WAV files. Most renders add voices into a
 * double-precision mix at absolute times and then scale the sum to a chosen peak, so gains only
 * set the balance within one render. The tap and catch sounds skip the mix and hold one sample per
 * frame, where the others interleave left and right; the channel count given to the writer has to
 * match. Noise is drawn in call order, so reordering the voices that use it changes the sound.
 */
#include "tools/content_gen/SongSynth.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/content_gen/Noise.h"

namespace Tools {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz.
double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A stereo mix buffer in double precision; voices add into it at a frame with a pan. A circular mix
// folds what rings past its end onto its start, so the buffer repeated back to back plays as one
// continuous piece: a loop without a seam.
class Mix {
  public:
    // A circular mix needs at least one frame, because Add takes the frame modulo the size.
    explicit Mix(std::size_t frames, bool circular = false)
        : left_(frames, 0.0), right_(frames, 0.0), circular_(circular) {}
    // Panning only turns down the far side: 0.3 leaves the right at 1.0 and the left at 0.7. In a
    // circular mix of 100 frames, a value for frame 103 lands on frame 3.
    void Add(std::size_t frame, double value, double pan) {
        if (circular_) {
            frame %= left_.size();
        } else if (frame >= left_.size()) {
            // Dropping late frames lets a voice ring past the end without its caller having to
            // shorten it.
            return;
        }
        // Pan -1 is left only, +1 right only; the centre keeps both sides at full gain.
        left_[frame] += value * (pan <= 0.0 ? 1.0 : 1.0 - pan);
        right_[frame] += value * (pan >= 0.0 ? 1.0 : 1.0 + pan);
    }
    std::size_t Frames() const { return left_.size(); }
    double Left(std::size_t frame) const { return left_[frame]; }
    double Right(std::size_t frame) const { return right_[frame]; }

    // Puts left before right in each frame, so the result is twice as long as the mix.
    std::vector<double> Interleaved() const {
        std::vector<double> out(left_.size() * 2);
        for (std::size_t i = 0; i < left_.size(); ++i) {
            out[2 * i] = left_[i];
            out[2 * i + 1] = right_[i];
        }
        return out;
    }

  private:
    std::vector<double> left_;
    std::vector<double> right_;
    bool circular_;
};

// Rounds to the nearest frame. Voices convert their absolute start time, so rounding errors do not
// add up along a song. The time must not be negative, as the result is unsigned.
std::size_t FrameOf(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * SongSynth::kSampleRate));
}

void Kick(Mix& mix, double at, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(0.35);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        // The pitch drops from 120 Hz towards 45 Hz; after 0.04 s it is at about 72.6 Hz.
        const double frequency = 45.0 + 75.0 * std::exp(-t / 0.04);
        // The phase is summed step by step because the frequency changes; computing the sine from
        // frequency times t would bend the pitch wrongly.
        phase += kTwoPi * frequency / SongSynth::kSampleRate;
        mix.Add(start + i, gain * std::sin(phase) * std::exp(-t / 0.12), 0.0);
    }
}

void Snare(Mix& mix, Noise& noise, double at, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(0.2);
    double previous = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        const double white = noise.NextSigned();
        // A first difference tilts the noise towards the highs.
        const double bright = white - 0.6 * previous;
        previous = white;
        // This part has a fixed pitch, so its sine can be taken from t directly. It dies away
        // faster than the noise and leaves a noisy tail.
        const double body = std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.03);
        mix.Add(start + i, gain * (0.55 * bright * std::exp(-t / 0.05) + 0.45 * body), 0.05);
    }
}

void Hat(Mix& mix, Noise& noise, double at, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(0.05);
    double previous = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        const double white = noise.NextSigned();
        // Subtracting the whole previous value thins the lows more than the snare's 0.6 does. Two
        // values within 1 of zero can differ by up to 2, hence the factor 0.5.
        mix.Add(start + i, gain * (white - previous) * 0.5 * std::exp(-t / 0.012), 0.3);
        previous = white;
    }
}

// A low-passed saw with a short attack and release.
void Bass(Mix& mix, double at, double seconds, int note, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(seconds);
    const double frequency = MidiToHz(note);
    // The coefficient of a one-pole low-pass with its cutoff at about 500 Hz; each sample moves
    // the output this fraction of the way to the saw.
    const double smoothing = 1.0 - std::exp(-kTwoPi * 500.0 / SongSynth::kSampleRate);
    const int release = FrameOf(0.01);
    double phase = 0.0;
    double low = 0.0;
    for (int i = 0; i < length; ++i) {
        phase += frequency / SongSynth::kSampleRate;
        // Keeps the phase in [0, 1), the range that the saw formula maps to [-1, 1).
        phase -= std::floor(phase);
        const double saw = 2.0 * phase - 1.0;
        low += (saw - low) * smoothing;
        const double attack = std::min(1.0, i / (0.005 * SongSynth::kSampleRate));
        // Ramps down over the last 10 ms, so the note does not stop with a click.
        const double tail = std::min(1.0, static_cast<double>(length - i) / release);
        mix.Add(start + i, gain * low * attack * tail, 0.0);
    }
}

// A pulse mixed with a triangle, with a plucked envelope.
void Lead(Mix& mix, double at, double seconds, int note, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(seconds);
    const double frequency = MidiToHz(note);
    const int release = FrameOf(0.01);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        phase += frequency / SongSynth::kSampleRate;
        phase -= std::floor(phase);
        // High for the first 30% of each cycle and low for the rest.
        const double pulse = phase < 0.3 ? 1.0 : -1.0;
        // Runs from 1 at phase 0 through 0 at 0.25 to -1 at 0.5, then back up.
        const double triangle = 4.0 * std::abs(phase - 0.5) - 1.0;
        const double attack = std::min(1.0, t / 0.01);
        const double tail = std::min(1.0, static_cast<double>(length - i) / release);
        const double value = (0.35 * pulse + 0.65 * triangle) * attack * tail * std::exp(-t / 0.3);
        mix.Add(start + i, gain * value, -0.25);
    }
}

// Sixteen eighth notes of a lead phrase: scale degrees, or -1 for a rest.
std::array<int, 16> MakePhrase(Noise& noise) {
    std::array<int, 16> phrase{};
    int degree = 2;
    for (std::size_t step = 0; step < phrase.size(); ++step) {
        // Steps 0, 4, 8 and 12 always sound. The test short-circuits there and draws no number, so
        // changing this condition shifts every later draw from the generator.
        if (step % 4 != 0 && noise.Next01() < 0.3) {
            phrase[step] = -1;
            continue;
        }
        // Moves by -2 to 2 degrees from the last sounded note, as rests leave the degree alone.
        // The clamp keeps it a valid index into the seven scale entries: from 6, a move of 2 stays
        // at 6.
        degree = std::clamp(degree + noise.NextInt(5) - 2, 0, 6);
        phrase[step] = degree;
    }
    return phrase;
}

std::vector<float> Normalised(const std::vector<double>& samples, double peak) {
    double largest = 0.0;
    for (double value : samples) {
        largest = std::max(largest, std::abs(value));
    }
    // A silent buffer gets scale 0, which avoids dividing by zero. Otherwise one factor serves all
    // samples and keeps the stereo balance: a largest value of 1.8 with peak 0.9 gives 0.5.
    const double scale = largest > 1e-9 ? peak / largest : 0.0;
    std::vector<float> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<float>(samples[i] * scale);
    }
    return out;
}

// The band over bars [0, bars): hats throughout, drums and bass from `band_from`, the lead from
// `lead_from` in two-bar phrases ordered A A B A.
void AddBand(Mix& mix, Noise& noise, const SongSpec& spec, int band_from, int lead_from) {
    // Offsets in semitones from the root, one chord per bar, repeating every four bars.
    constexpr std::array<int, 4> kChords{0, 8, 3, 10};
    constexpr std::array<int, 7> kScale{0, 3, 5, 7, 10, 12, 15};
    // Both phrases are drawn before any drum uses the generator, so the melody does not depend on
    // the drum pattern or the number of bars.
    const std::array<int, 16> phrase_a = MakePhrase(noise);
    const std::array<int, 16> phrase_b = MakePhrase(noise);

    for (int bar_index = 0; bar_index < spec.bars; ++bar_index) {
        // Read anew for each bar, so a tempo change takes effect at its bar line.
        const double beat = spec.BeatSeconds(bar_index);
        const double eighth = beat / 2.0;
        const double sixteenth = beat / 4.0;
        const double bar_start = spec.BarStart(bar_index);
        const bool band = bar_index >= band_from;
        for (int step = 0; step < 16; ++step) {
            const double at = bar_start + step * sixteenth;
            if (step % 2 == 0) {
                Hat(mix, noise, at, step % 4 == 0 ? 0.35 : 0.22);
            }
            if (!band) {
                continue;
            }
            // Kicks fall on the first and third beats, with an extra one an eighth after the third
            // beat in every second bar.
            if (step == 0 || step == 8 || (step == 10 && bar_index % 2 == 1)) {
                Kick(mix, at, 0.9);
            }
            if (step == 4 || step == 12) {
                Snare(mix, noise, at, 0.5);
            }
        }
        if (!band) {
            continue;
        }
        const int chord = kChords[bar_index % kChords.size()];
        for (int step = 0; step < 8; ++step) {
            // Every other eighth jumps up an octave: with root 45 and chord offset 8 the bass
            // alternates between 53 and 65.
            const int octave = step % 2 == 1 ? 12 : 0;
            Bass(mix, bar_start + step * eighth, eighth * 0.9, spec.root_midi_note + chord + octave, 0.35);
        }
        if (bar_index < lead_from) {
            continue;
        }
        // With the lead starting at bar 4, bars 4 to 7 give indices 0 and 1, bars 8 and 9 give 2
        // and so the second phrase, and bars 10 and 11 give 3.
        const int phrase_index = ((bar_index - lead_from) / 2) % 4;
        const std::array<int, 16>& phrase = phrase_index == 2 ? phrase_b : phrase_a;
        // The first bar of a pair plays entries 0 to 7 of the phrase, the second 8 to 15.
        const int half = (bar_index - lead_from) % 2;
        for (int step = 0; step < 8; ++step) {
            const int degree = phrase[half * 8 + step];
            if (degree >= 0) {
                Lead(mix, bar_start + step * eighth, eighth * 0.95, spec.root_midi_note + 24 + kScale[degree],
                     0.3);
            }
        }
    }
}

// A soft chord of sines (root, fifth, octave) with slow attack and release.
void Pad(Mix& mix, double at, double seconds, int note, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(seconds);
    // Limiting the fade to a third of the length keeps attack and release from overlapping: a pad
    // of 0.5 s fades for about 0.17 s at each end.
    const int fade = FrameOf(std::min(0.8, seconds / 3.0));
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        const double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(length - i) / fade});
        double value = 0.0;
        for (const int interval : {0, 7, 12}) {
            value += std::sin(kTwoPi * MidiToHz(note + interval) * t);
        }
        // Dividing by the number of sines keeps their sum within 1 before the gain.
        mix.Add(start + i, gain * envelope * value / 3.0, 0.0);
    }
}

// A tone gliding from one frequency to another with an attack and an exponential decay.
void Chirp(Mix& mix, double at, double seconds, double from_hz, double to_hz, double decay, double gain) {
    const std::size_t start = FrameOf(at);
    const int length = FrameOf(seconds);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SongSynth::kSampleRate;
        // A straight line between the two frequencies: 600 to 1400 Hz passes 1000 Hz halfway.
        // Equal ends give a steady tone.
        const double frequency = from_hz + (to_hz - from_hz) * t / seconds;
        phase += kTwoPi * frequency / SongSynth::kSampleRate;
        const double attack = std::min(1.0, t / 0.002);
        const double tail = std::min(1.0, static_cast<double>(length - i) / FrameOf(0.005));
        mix.Add(start + i, gain * attack * tail * std::sin(phase) * std::exp(-t / decay), 0.0);
    }
}

std::vector<float> Stereo(const Mix& mix, double peak) {
    return Normalised(mix.Interleaved(), peak);
}

}  // namespace

std::vector<float> SongSynth::RenderSong(const SongSpec& spec) {
    Mix mix(FrameOf(spec.LengthSeconds()));
    Noise noise(spec.seed);
    // Bars count from zero, so two bars of hats lead in, the band joins at bar 2 and the lead at
    // bar 4.
    AddBand(mix, noise, spec, 2, 4);
    return Stereo(mix, 0.9);
}

std::vector<float> SongSynth::RenderMenuIntro() {
    // Pads over the loop's chords on its bar grid, hats joining halfway, fading in over 4 s; the
    // last chord rings past the cut for the loop to start over.
    const double bar = kMenuLoopSeconds / kMenuLoopBars;
    // The extra two seconds leave room for the last chord, which rings one second beyond the cut.
    Mix mix(FrameOf(kMenuIntroCutSeconds + 2.0));
    Noise noise(0x51u);
    constexpr std::array<int, 4> kChords{0, 8, 3, 10};
    for (int index = 0; index * 2 * bar < kMenuIntroCutSeconds; ++index) {
        const double at = index * 2 * bar;
        // The last chord is shortened to the cut; the added second makes each chord overlap the
        // next.
        const double seconds = std::min(2 * bar, kMenuIntroCutSeconds - at) + 1.0;
        Pad(mix, at, seconds, kMenuRootNote + 12 + kChords[index % kChords.size()], 0.5);
    }
    for (double at = kMenuIntroCutSeconds / 2; at < kMenuIntroCutSeconds; at += bar / 8) {
        Hat(mix, noise, at, 0.18);
    }
    std::vector<double> samples = mix.Interleaved();
    const std::size_t fade_in = FrameOf(4.0);
    // Scales both channels of a frame alike, and does so before normalising, so the peak is
    // measured on the faded sound. The buffer has to be at least four seconds long.
    for (std::size_t i = 0; i < fade_in; ++i) {
        samples[2 * i] *= static_cast<double>(i) / fade_in;
        samples[2 * i + 1] *= static_cast<double>(i) / fade_in;
    }
    return Normalised(samples, 0.7);
}

std::vector<float> SongSynth::RenderMenuLoop() {
    Mix mix(FrameOf(kMenuLoopSeconds), true);
    Noise noise(0x52u);
    // A bar of four beats lasts 240 / bpm seconds, so this tempo makes the bars fill the loop
    // exactly: 8 bars in 16 s would give 120.
    AddBand(mix, noise,
            SongSpec{"", 240.0 * kMenuLoopBars / kMenuLoopSeconds, kMenuLoopBars, kMenuRootNote, 0x52u}, 0,
            2);
    return Stereo(mix, 0.8);
}

std::vector<float> SongSynth::RenderEffect(UiEffect effect) {
    switch (effect) {
        case UiEffect::Select: {
            Mix mix(FrameOf(0.12));
            Chirp(mix, 0.0, 0.06, 1320.0, 1320.0, 0.02, 0.6);
            Chirp(mix, 0.04, 0.08, 1760.0, 1760.0, 0.025, 0.6);
            return Stereo(mix, 0.7);
        }
        case UiEffect::DifficultySwitch: {
            Mix mix(FrameOf(0.18));
            Chirp(mix, 0.0, 0.18, 600.0, 1400.0, 0.06, 0.8);
            return Stereo(mix, 0.7);
        }
        case UiEffect::Launch: {
            Mix mix(FrameOf(1.4));
            Chirp(mix, 0.0, 1.2, 220.0, 1760.0, 0.6, 0.6);
            Chirp(mix, 0.0, 1.2, 330.0, 2640.0, 0.5, 0.3);
            // Enters while the glides are still sounding and ends at 1.4 s, exactly with the
            // buffer.
            Pad(mix, 0.9, 0.5, 81, 0.4);
            return Stereo(mix, 0.8);
        }
        case UiEffect::Loading: {
            Mix mix(FrameOf(0.6));
            Chirp(mix, 0.0, 0.6, 1500.0, 300.0, 0.25, 0.7);
            return Stereo(mix, 0.7);
        }
        case UiEffect::LoadingEnd: {
            Mix mix(FrameOf(0.7));
            Chirp(mix, 0.0, 0.3, 880.0, 880.0, 0.15, 0.5);
            Chirp(mix, 0.12, 0.55, 1318.5, 1318.5, 0.2, 0.5);
            return Stereo(mix, 0.7);
        }
        case UiEffect::PauseEnter: {
            Mix mix(FrameOf(0.25));
            Chirp(mix, 0.0, 0.1, 988.0, 988.0, 0.04, 0.6);
            Chirp(mix, 0.09, 0.16, 659.3, 659.3, 0.05, 0.6);
            return Stereo(mix, 0.7);
        }
        case UiEffect::PauseLoop: {
            // Whole cycles of every partial and of the slow swell over the loop's length, drawn
            // into a circular mix, so the end runs into the start without a click.
            Mix mix(FrameOf(kPauseLoopSeconds), true);
            for (std::size_t i = 0; i < mix.Frames(); ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                // Swings between 0.5 and 1.0, once per loop.
                const double swell = 0.75 + 0.25 * std::sin(kTwoPi * t / kPauseLoopSeconds);
                // For the seam to close, the length must be a multiple of 2 s: in that time the
                // partials complete 440, 660 and 881 cycles.
                const double value = std::sin(kTwoPi * 220.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t) +
                                     0.25 * std::sin(kTwoPi * 440.5 * t);
                mix.Add(i, swell * value, 0.0);
            }
            return Stereo(mix, 0.4);
        }
        case UiEffect::PauseExit: {
            Mix mix(FrameOf(0.25));
            Chirp(mix, 0.0, 0.1, 659.3, 659.3, 0.04, 0.6);
            Chirp(mix, 0.09, 0.16, 988.0, 988.0, 0.05, 0.6);
            return Stereo(mix, 0.7);
        }
    }
    // Reached only by a value that matches no case, which yields an empty buffer.
    return {};
}

std::vector<float> SongSynth::RenderTap() {
    std::vector<double> samples(FrameOf(0.08));
    Noise noise(0x7A9u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A burst of noise that fades out within 2 ms sharpens the start; past that no more noise
        // is drawn.
        const double click = t < 0.002 ? noise.NextSigned() * (1.0 - t / 0.002) : 0.0;
        samples[i] = std::sin(kTwoPi * 1760.0 * t) * std::exp(-t / 0.015) + 0.5 * click;
    }
    return Normalised(samples, 0.9);
}

std::vector<float> SongSynth::RenderCatch() {
    std::vector<double> samples(FrameOf(0.07));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The 1 ms ramp softens the start, and there is no noise burst as in the tap.
        const double attack = std::min(1.0, t / 0.001);
        samples[i] = attack * (std::sin(kTwoPi * 2637.0 * t) + 0.5 * std::sin(kTwoPi * 3951.0 * t)) *
                     std::exp(-t / 0.012);
    }
    return Normalised(samples, 0.7);
}

bool SongSynth::WriteWav(const std::string& path, const std::vector<float>& samples, int channels) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // One frame is a sample for each channel, so channels must not be zero and samples short of a
    // full frame are left out.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The close stands first so that it runs even after a short write; swapping the operands would
    // leave the file open then.
    return sf_close(file) == 0 && written;
}

}  // namespace Tools

#include <cmath>

#include "OfflineEngine.h"

namespace TervoxTests {
namespace {

class FilterTest : public OfflineEngine {
  protected:
    // Plays a one-second stereo sine on the buffered mixer and answers the RMS of the left channel
    // over `frames` frames after skipping `settle` frames.
    static double SineRms(double hz, int settle, int frames) {
        std::vector<float> sine(static_cast<std::size_t>(kRate) * 2);
        for (int i = 0; i < kRate; ++i) {
            sine[i * 2] = sine[i * 2 + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / kRate));
        }
        const TervoxAudio audio = Make(sine);
        Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, 0);
        Pump(settle);
        const auto out = Pump(frames);
        Tervox_Stop(TERVOX_MIXER_BUFFERED, 0);
        Tervox_ReleaseAudio(audio);
        return Rms(out);
    }

    static double Rms(const std::vector<float>& out) {
        double sum = 0;
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            sum += static_cast<double>(out[i * 2]) * out[i * 2];
        }
        return std::sqrt(sum / static_cast<double>(out.size() / 2));
    }
};

constexpr double kSineRms = 0.5 / M_SQRT2;

// Each stage shapes a sine as its design says, once its glide is over.
TEST_F(FilterTest, StagesAttenuateAndBoostAsDesigned) {
    struct Case {
        const char* name;
        int stage;  // 0 peaking, 1 high-pass, 2 low-pass
        float frequency, shape, gain_db, mix;
        double sine_hz;
        double min_ratio, max_ratio;
    };
    const Case cases[] = {
        {"low-pass passes low", 2, 1000, 0.7071f, 0, 1, 100, 0.98, 1.01},
        {"low-pass cuts high", 2, 1000, 0.7071f, 0, 1, 8000, 0.0, 0.02},
        {"high-pass cuts low", 1, 1000, 0.7071f, 0, 1, 100, 0.0, 0.02},
        {"high-pass passes high", 1, 1000, 0.7071f, 0, 1, 8000, 0.98, 1.01},
        {"peaking boosts its centre", 0, 1000, 1, 6, 1, 1000, 1.95, 2.02},
        {"peaking leaves far bands", 0, 1000, 1, 6, 1, 15000, 0.97, 1.03},
        {"half mix of a cut", 2, 500, 0.7071f, 0, 0.5f, 12000, 0.49, 0.51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Tervox_ResetFilters(TERVOX_MIXER_BUFFERED));
        Pump(2000);
        bool applied = false;
        switch (c.stage) {
            case 0:
                applied = Tervox_SetParamEQ(TERVOX_MIXER_BUFFERED, c.frequency, c.shape, c.gain_db, c.mix);
                break;
            case 1:
                applied = Tervox_SetHighpass(TERVOX_MIXER_BUFFERED, c.frequency, c.shape, c.mix);
                break;
            default:
                applied = Tervox_SetLowpass(TERVOX_MIXER_BUFFERED, c.frequency, c.shape, c.mix);
                break;
        }
        ASSERT_TRUE(applied);
        const double ratio = SineRms(c.sine_hz, 4800, 9600) / kSineRms;
        EXPECT_GE(ratio, c.min_ratio);
        EXPECT_LE(ratio, c.max_ratio);
    }
}

// The other mixer is not filtered.
TEST_F(FilterTest, FiltersBelongToOneMixer) {
    ASSERT_TRUE(Tervox_SetLowpass(TERVOX_MIXER_INSTANT, 200, 0.7071f, 1));
    EXPECT_NEAR(SineRms(8000, 4800, 9600) / kSineRms, 1.0, 0.01);
}

// A change glides instead of jumping: the block right after it is still mostly the input, and the
// full effect arrives after the glide.
TEST_F(FilterTest, ChangesAreSmoothed) {
    std::vector<float> sine(static_cast<std::size_t>(kRate) * 2);
    for (int i = 0; i < kRate; ++i) {
        sine[i * 2] = sine[i * 2 + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * 8000.0 * i / kRate));
    }
    Tervox_Play(Make(sine), 1.0f, TERVOX_MIXER_BUFFERED, 0);
    Pump(480);
    ASSERT_TRUE(Tervox_SetLowpass(TERVOX_MIXER_BUFFERED, 500, 0.7071f, 1));
    const double first_block = Rms(Pump(96)) / kSineRms;
    Pump(960);
    const double after_glide = Rms(Pump(960)) / kSineRms;
    EXPECT_GT(first_block, 0.85);
    EXPECT_LT(after_glide, 0.01);
}

// ResetFilters brings every stage back to neutral: after the glide the mix equals the input exactly.
TEST_F(FilterTest, ResetRestoresIdentity) {
    ASSERT_TRUE(Tervox_SetParamEQ(TERVOX_MIXER_BUFFERED, 2000, 2, -12, 1));
    ASSERT_TRUE(Tervox_SetHighpass(TERVOX_MIXER_BUFFERED, 300, 1, 1));
    ASSERT_TRUE(Tervox_SetLowpass(TERVOX_MIXER_BUFFERED, 3000, 1, 1));
    const auto ramp = RampFrames(3000);
    const TervoxAudio audio = Make(ramp);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, 0);
    Pump(2000);
    ASSERT_TRUE(Tervox_ResetFilters(TERVOX_MIXER_BUFFERED));
    Pump(2000);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, 0);
    const auto out = Pump(3000);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(out[i * 2], ramp[i * 2]) << i;
    }
}

// Settings that no filter can take are refused.
TEST_F(FilterTest, BadSettingsAreRefused) {
    EXPECT_FALSE(Tervox_SetLowpass(2, 1000, 0.7f, 1));
    EXPECT_FALSE(Tervox_SetLowpass(0, 0, 0.7f, 1));
    EXPECT_FALSE(Tervox_SetHighpass(0, 1000, 0, 1));
    EXPECT_FALSE(Tervox_SetParamEQ(0, 1000, -1, 3, 1));
    EXPECT_FALSE(Tervox_SetParamEQ(0, 1000, 1, NAN, 1));
    EXPECT_FALSE(Tervox_ResetFilters(2));
    EXPECT_TRUE(Tervox_SetLowpass(0, 1.0e6f, 0.7f, 1));  // Above the highest cutoff: clamped, still applied.
}

}  // namespace
}  // namespace TervoxTests

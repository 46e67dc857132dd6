#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/support/AudioAppTest.h"
#include "engine/core/GameObject.h"
#include "gameplay/audio/AudioService.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/services/Services.h"
#include "tests/gameplay/support/RecordingRegistry.h"

namespace Lumivane::Gameplay::Audio {
namespace {

class AudioServiceTest : public Plugins::Tervox::Audio::Testing::AudioAppTest {
  protected:
    void SetUp() override {
        AudioAppTest::SetUp();
        registry_ = std::make_unique<Testing::RecordingRegistry>();
        registry_->chart->chart = std::make_unique<Chart::Chart>();
        Services::SetInstance(registry_.get());
        service_ = &Engine::GameObject::Create("Audio").AddComponent<AudioService>();
    }
    void TearDown() override {
        Services::SetInstance(nullptr);
        AudioAppTest::TearDown();
        registry_.reset();
    }
    // A stereo clip of a steady tone, `seconds` long at the test rate.
    static std::shared_ptr<Engine::AudioClip> Tone(double seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2, 0.25f);
        return Engine::AudioClip::Create("tone", samples, 2, kRate);
    }
    void SetChartOffset(int offset) { registry_->chart->chart->offset = offset; }
    int Resyncs() const {
        return static_cast<int>(
            std::count(registry_->journal.begin(), registry_->journal.end(), "chart.Resync"));
    }

    std::unique_ptr<Testing::RecordingRegistry> registry_;
    AudioService* service_ = nullptr;
};

// Seeks clamp to the lead-in before the chart's start and to the song's end.
TEST_F(AudioServiceTest, SeekClamps) {
    Complete(service_->LoadAsync(Tone(120.0), {}));
    EXPECT_EQ(service_->Length(), 120000);
    struct Case {
        int chart_offset;
        int audio_offset;
        int target;
        int expected;
    };
    for (const Case& c : {Case{500, 0, -5000, -2000}, Case{-3000, 0, -5000, -3000},
                          Case{0, 0, 130000, 120000}, Case{0, 40, -5000, -1960}}) {
        SetChartOffset(c.chart_offset);
        service_->SetOffset(c.audio_offset);
        service_->Seek(c.target);
        EXPECT_EQ(service_->SongTime(), c.expected) << c.chart_offset << " " << c.target;
    }
}

// Chart time 0 means the chart's start, and a resync is asked of the chart service only when wanted.
TEST_F(AudioServiceTest, SeekChartToTheStart) {
    Complete(service_->LoadAsync(Tone(10.0), {}));
    SetChartOffset(-1200);
    service_->SetOffset(40);
    service_->SeekChart(0, false);
    EXPECT_EQ(service_->SongTime(), -1160);
    EXPECT_EQ(service_->ChartTime(), -1200);
    EXPECT_EQ(Resyncs(), 0);
    service_->SeekToChartTime(500);
    EXPECT_EQ(service_->SongTime(), 540);
    EXPECT_EQ(Resyncs(), 1);
}

// A play from the lead-in: after the load the song stands 2 s before its first sample; once resumed,
// the clock follows the DSP clock through the lead-in into the song.
TEST_F(AudioServiceTest, LeadInStartFollowsTheDspClock) {
    Complete(service_->LoadAsync(Tone(10.0), {}));
    service_->Seek(-2000);
    service_->Resume();
    ASSERT_TRUE(service_->IsPlaying());
    for (int frame = 0; frame < 180; ++frame) {
        MixTo(Plugins::Tervox::Audio::Tervox::OutputDSPTime() + 1.0 / 60.0);
        Frame();
        service_->TickClock();
    }
    // 3 s of DSP time from -2000 ms, within a mix block and a frame.
    EXPECT_NEAR(service_->SongTime(), 1000, 40);
}

// A second load of the clip in flight joins it; a newer clip supersedes it and only the newer one
// is installed; a null clip unloads at once.
TEST_F(AudioServiceTest, LoadsJoinSupersedeAndUnload) {
    const auto first = Tone(3.0);
    const auto second = Tone(5.0);
    Engine::Task<> a = service_->LoadAsync(first, {});
    Engine::Task<> b = service_->LoadAsync(first, {});
    Engine::Task<> c = service_->LoadAsync(second, {});
    EXPECT_THROW(Complete(std::move(a)), Engine::OperationCanceledException);
    EXPECT_THROW(Complete(std::move(b)), Engine::OperationCanceledException);
    Complete(std::move(c));
    EXPECT_EQ(service_->Clip(), second.get());
    EXPECT_EQ(service_->Length(), 5000);
    // Let the superseded upload finish: it must not replace the installed song.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(service_->Clip(), second.get());
    EXPECT_EQ(service_->Length(), 5000);
    EXPECT_TRUE(service_->IsLoaded());

    Complete(service_->LoadAsync(nullptr, {}));
    EXPECT_FALSE(service_->IsLoaded());
    EXPECT_EQ(service_->Clip(), nullptr);
    EXPECT_EQ(service_->Length(), 0);
}

// The envelope is built over frames after the load; loudness reads clamp to its windows, and a
// silent song has none (loudness 1 everywhere).
TEST_F(AudioServiceTest, LoudnessFollowsTheEnvelope) {
    EXPECT_FLOAT_EQ(service_->LoudnessAt(0), 1.0f);
    std::vector<float> samples(static_cast<std::size_t>(kRate) * 2 * 4, 0.0f);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        samples[i] = 0.5f;  // loud first half, silent second half
    }
    Complete(service_->LoadAsync(Engine::AudioClip::Create("half", samples, 2, kRate), {}));
    FramesUntil([&] { return service_->HasEnvelopeForTesting(); });
    EXPECT_FLOAT_EQ(service_->LoudnessAt(-40), service_->LoudnessAt(0));
    EXPECT_FLOAT_EQ(service_->LoudnessAt(0), 1.0f);
    EXPECT_LT(service_->LoudnessAt(3999), 0.2f);
    EXPECT_FLOAT_EQ(service_->LoudnessAt(100000), service_->LoudnessAt(3999));

    Complete(service_->LoadAsync(
        Engine::AudioClip::Create("silent", std::vector<float>(kRate * 2, 0.0f), 2, kRate), {}));
    FramesUntil([&] { return service_->HasEnvelopeForTesting(); });
    EXPECT_FLOAT_EQ(service_->LoudnessAt(500), 1.0f);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Audio

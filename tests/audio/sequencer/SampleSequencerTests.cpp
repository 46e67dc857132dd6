#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/sequencer/SampleSequencer.h"
#include "audio/sequencer/SampleTrack.h"
#include "audio/support/AudioAppTest.h"
#include "engine/core/GameObject.h"

namespace Plugins::Tervox::Audio::Testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class SampleSequencerTest : public AudioAppTest {
  protected:
    void SetUp() override {
        AudioAppTest::SetUp();
        sequencer_ = &Engine::GameObject::Create("Sequencer").AddComponent<SampleSequencer>();
    }

    // A loaded sample of constant sound on the buffered mixer; a NaN length leaves it unloaded.
    std::shared_ptr<Sample> MakeSample(double offset, double length) {
        auto sample = std::make_shared<Sample>();
        sample->SetPlaybackMixer(Mixer::Buffered);
        sample->SetOffset(offset);
        if (!std::isnan(length)) {
            const auto frames = static_cast<std::size_t>(length * kRate);
            EXPECT_TRUE(Complete(sample->Load(
                Engine::AudioClip::Create("tone", std::vector<float>(frames * 2, 0.25f), 2, kRate))));
        }
        return sample;
    }

    std::shared_ptr<SampleTrack> MakeTrack(const std::vector<std::shared_ptr<Sample>>& samples) {
        auto track = std::make_shared<SampleTrack>();
        track->SetSamples(samples);
        return track;
    }

    // Mixes and updates frame by frame for the given seconds; answers the DSP time at which each
    // sound of the mix began (silence then sound).
    std::vector<double> Run(double seconds) {
        std::vector<double> onsets;
        const double begin = Tervox::OutputDSPTime();
        const double end = begin + seconds;
        bool sounding = false;
        while (Tervox::OutputDSPTime() < end - 1e-9) {
            const double from = Tervox::OutputDSPTime();
            const std::vector<float> mix = MixTo(std::min(from + 1.0 / 60.0, end));
            for (std::size_t i = 0; i < mix.size(); i += 2) {
                const bool sound = mix[i] != 0.0f;
                if (sound && !sounding)
                    onsets.push_back(from + static_cast<double>(i / 2) / kRate);
                sounding = sound;
            }
            Frame();
        }
        return onsets;
    }

    SampleSequencer* sequencer_ = nullptr;
};

// The timeline lasts as long as its longest sample, at least MinLength; an unloaded sample counts
// with no length. Playing from the end or past it does nothing.
TEST_F(SampleSequencerTest, TimelineLength) {
    struct Case {
        std::vector<std::pair<double, double>> samples;  // offset, length
        double length;
    };
    const std::vector<Case> cases = {
        {{{1.0, 3.0}}, 10.0},
        {{{3.0, 2.0}, {11.0, 1.5}}, 12.5},
        {{{12.0, kNaN}}, 12.0},
        {{}, 10.0},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Sample>> samples;
        for (const auto& [offset, length] : c.samples)
            samples.push_back(MakeSample(offset, length));
        sequencer_->SetTrack(MakeTrack(samples));
        EXPECT_DOUBLE_EQ(sequencer_->Length(), c.length);
        sequencer_->Play(c.length + 2.0);
        EXPECT_FALSE(sequencer_->IsPlaying());
        sequencer_->Play(c.length);
        EXPECT_FALSE(sequencer_->IsPlaying());
    }
}

// A sample at 3.0 s is scheduled once the timeline has passed 2.5 s, for the DSP time of its place,
// and is heard exactly then.
TEST_F(SampleSequencerTest, SchedulesHalfASecondAhead) {
    const auto sample = MakeSample(3.0, 0.2);
    sequencer_->SetTrack(MakeTrack({sample}));
    const double start = Tervox::OutputDSPTime();
    sequencer_->Play(0.0);
    EXPECT_TRUE(Run(2.45).empty());
    EXPECT_FALSE(sample->IsPlaying());
    Run(1.0 / 15.0);
    EXPECT_TRUE(sample->IsPlaying());
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), start + 3.0);
    const std::vector<double> onsets = Run(1.0);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], start + 3.0, 0.5 / kRate);
}

// Pausing, stopping or seeking stops the voices already scheduled; after a seek the sample is heard
// at its place on the moved timeline only.
TEST_F(SampleSequencerTest, PauseStopAndSeekSilenceScheduledVoices) {
    struct Case {
        std::string name;
        std::function<void(SampleSequencer&)> act;
        double heard_after_act;  // seconds after the act, or -1 for silence
    };
    const std::vector<Case> cases = {
        {"pause", [](SampleSequencer& s) { s.Pause(); }, -1.0},
        {"stop", [](SampleSequencer& s) { s.Stop(); }, -1.0},
        {"seek", [](SampleSequencer& s) { s.Seek(0.0, false); }, 1.0},
    };
    for (const Case& c : cases) {
        sequencer_->SetTrack(MakeTrack({MakeSample(1.0, 0.2)}));
        sequencer_->Play(0.0);
        EXPECT_TRUE(Run(0.6).empty()) << c.name;
        c.act(*sequencer_);
        const double acted = Tervox::OutputDSPTime();
        const std::vector<double> onsets = Run(1.5);
        if (c.heard_after_act < 0.0) {
            EXPECT_TRUE(onsets.empty()) << c.name;
        } else {
            ASSERT_EQ(onsets.size(), 1u) << c.name;
            EXPECT_NEAR(onsets[0], acted + c.heard_after_act, 0.5 / kRate) << c.name;
        }
        sequencer_->Stop();
    }
}

// With a loop time the timeline jumps back to 0 there, and the sample is heard once per pass; with
// none it plays to the end and stops there.
TEST_F(SampleSequencerTest, LoopsAndEnds) {
    sequencer_->SetMinLength(3.0);
    sequencer_->SetTrack(MakeTrack({MakeSample(0.5, 0.1)}));
    sequencer_->SetLoopTime(2.0);
    const double start = Tervox::OutputDSPTime();
    sequencer_->Play(0.0);
    const std::vector<double> onsets = Run(4.8);
    ASSERT_EQ(onsets.size(), 3u);
    for (std::size_t pass = 0; pass < onsets.size(); ++pass)
        EXPECT_NEAR(onsets[pass], start + 2.0 * pass + 0.5, 0.5 / kRate) << pass;
    EXPECT_TRUE(sequencer_->IsPlaying());

    sequencer_->SetLoopTime(std::numeric_limits<double>::infinity());
    sequencer_->Seek(2.5, true);
    Run(0.6);
    EXPECT_FALSE(sequencer_->IsPlaying());
    EXPECT_TRUE(sequencer_->IsEnd());
    EXPECT_GE(sequencer_->PlayTime(), 3.0);
}

// A safe seek ignores positions outside the timeline; an unsafe one takes any position. Neither
// starts a stopped sequencer.
TEST_F(SampleSequencerTest, SeekBounds) {
    sequencer_->SetTrack(MakeTrack({MakeSample(1.0, 0.1)}));
    struct Case {
        double position;
        bool safe;
        double expected;
    };
    const std::vector<Case> cases = {
        {-1.0, true, 0.0}, {-1.0, false, -1.0}, {11.0, true, 0.0}, {10.0, true, 10.0}, {4.0, true, 4.0},
    };
    for (const Case& c : cases) {
        sequencer_->Seek(0.0, false);
        sequencer_->Seek(c.position, c.safe);
        EXPECT_DOUBLE_EQ(sequencer_->PlayTime(), c.expected) << c.position << " " << c.safe;
        EXPECT_FALSE(sequencer_->IsPlaying());
    }
}

// Setting another track while the first one's queue is filled plays the new track's samples only.
TEST_F(SampleSequencerTest, NewTrackReplacesTheQueue) {
    const auto old_sample = MakeSample(1.0, 0.1);
    const auto new_sample = MakeSample(0.8, 20.0);
    sequencer_->SetTrack(MakeTrack({old_sample}));
    sequencer_->Play(0.0);
    Run(0.1);
    sequencer_->SetTrack(MakeTrack({new_sample}));
    EXPECT_DOUBLE_EQ(sequencer_->Length(), 20.8);
    EXPECT_DOUBLE_EQ(sequencer_->PlayTime(), 0.0);
    const double start = Tervox::OutputDSPTime();
    sequencer_->Play(0.0);
    const std::vector<double> onsets = Run(1.5);
    EXPECT_FALSE(old_sample->IsPlaying());
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], start + 0.8, 0.5 / kRate);
}

// A sample whose voice has ended gives its channel up: another voice that gets the channel meanwhile
// keeps playing when the sample is scheduled again on the next pass.
TEST_F(SampleSequencerTest, EndedVoiceGivesItsChannelUp) {
    sequencer_->SetMinLength(2.0);
    sequencer_->SetTrack(MakeTrack({MakeSample(0.1, 0.1)}));
    sequencer_->SetLoopTime(1.0);
    sequencer_->Play(0.0);
    Run(0.5);
    const auto other = MakeSample(0.0, 3.0);
    other->PlayImmediate();
    Run(1.0);
    EXPECT_EQ(FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.01)), 0);
}

// In editor mode every play rebuilds the timeline from the track, so a sample added since counts;
// otherwise a play only rewinds the queue built when the track was set.
TEST_F(SampleSequencerTest, EditorModeRebuildsOnPlay) {
    for (const bool editor : {true, false}) {
        const auto track = MakeTrack({MakeSample(1.0, 0.1)});
        sequencer_->SetIsEditor(editor);
        sequencer_->SetTrack(track);
        Complete(track->AddSample(MakeSample(14.0, 1.0)));
        sequencer_->Play(0.0);
        EXPECT_DOUBLE_EQ(sequencer_->Length(), editor ? 15.0 : 10.0) << editor;
        sequencer_->Stop();
    }
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Testing

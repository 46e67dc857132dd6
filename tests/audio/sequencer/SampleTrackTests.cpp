#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sequencer/SampleTrack.h"
#include "audio/support/AudioAppTest.h"
#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Audio::Testing {
namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

// Hands out a short clip for every location but "missing", through the resources way.
class ToneLoader final : public ISampleLoadMethod {
  public:
    Clip LoadFromAddressable(const std::string& location) override { return Tone(location); }
    Clip LoadFromResources(const std::string& location) override { return Tone(location); }
    Engine::Task<Clip> LoadFromAddressableAsync(const std::string& location) override {
        co_return Tone(location);
    }
    Engine::Task<Clip> LoadFromResourcesAsync(const std::string& location) override {
        co_return Tone(location);
    }
    std::unique_ptr<std::istream> LoadFromStream(const std::string&) override { return nullptr; }

  private:
    static Clip Tone(const std::string& location) {
        if (location == "missing")
            return nullptr;
        return Engine::AudioClip::Create(location, std::vector<float>(480 * 2, 0.25f), 2, 48000);
    }
};

class SampleTrackTest : public AudioAppTest {
  protected:
    std::shared_ptr<Sample> MakeSample(double offset, std::string location = "tone") {
        auto sample = std::make_shared<Sample>();
        sample->SetOffset(offset);
        sample->SetSampleLoadWay(SampleLoadWay::LoadFromResources);
        sample->SetSampleLoadMethod(loader_);
        sample->SetLocation(std::move(location));
        return sample;
    }

    static std::vector<double> Offsets(const SampleTrack& track) {
        std::vector<double> offsets;
        for (const auto& sample : track.Samples())
            offsets.push_back(sample->Offset());
        return offsets;
    }

    std::shared_ptr<ToneLoader> loader_ = std::make_shared<ToneLoader>();
};

// Loading sorts the samples by offset and loads each by its own way; one that fails is reported by
// the sample and the track still ends prepared. Setting samples drops nulls and clears Prepared.
TEST_F(SampleTrackTest, LoadSortsAndLoadsEverySample) {
    SampleTrack track;
    const auto missing = MakeSample(0.5, "missing");
    track.SetSamples({MakeSample(2.0), nullptr, MakeSample(-1.0), missing, MakeSample(1.0)});
    EXPECT_EQ(track.Samples().size(), 4u);
    EXPECT_TRUE(Complete(track.Load()));
    EXPECT_TRUE(track.Prepared());
    EXPECT_EQ(Offsets(track), (std::vector<double>{-1.0, 0.5, 1.0, 2.0}));
    for (const auto& sample : track.Samples())
        EXPECT_EQ(sample->IsLoaded(), sample != missing) << sample->Offset();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[Sample] AudioClip load failed."));

    track.SetSamples(track.Samples());
    EXPECT_FALSE(track.Prepared());
}

// A sample added to a prepared track is loaded and placed before those of equal offset; added to
// an unprepared one it is appended as it is. A null sample fails the add.
TEST_F(SampleTrackTest, AddSample) {
    SampleTrack track;
    track.SetSamples({MakeSample(1.0), MakeSample(3.0)});
    const auto appended = MakeSample(0.0);
    Complete(track.AddSample(appended));
    EXPECT_EQ(Offsets(track), (std::vector<double>{1.0, 3.0, 0.0}));
    EXPECT_FALSE(appended->IsLoaded());

    Complete(track.Load());
    const auto inserted = MakeSample(1.0);
    Complete(track.AddSample(inserted));
    EXPECT_TRUE(inserted->IsLoaded());
    EXPECT_EQ(track.Samples()[1], inserted);
    EXPECT_THROW(Complete(track.AddSample(nullptr)), Engine::ArgumentNullException);
}

// Removing, unloading and clearing release native audio only when asked to.
TEST_F(SampleTrackTest, RemoveUnloadAndClear) {
    SampleTrack track;
    const auto kept = MakeSample(1.0);
    const auto removed = MakeSample(2.0);
    const auto released = MakeSample(3.0);
    track.SetSamples({kept, removed, released});
    Complete(track.Load());

    EXPECT_FALSE(track.RemoveSample(nullptr, true));
    EXPECT_FALSE(track.RemoveSample(MakeSample(1.0), true));
    EXPECT_TRUE(track.RemoveSample(removed, false));
    EXPECT_TRUE(removed->IsLoaded());
    EXPECT_TRUE(track.RemoveSample(released, true));
    EXPECT_FALSE(released->IsLoaded());
    EXPECT_FALSE(track.Contains(released));
    EXPECT_TRUE(track.Contains(kept));

    track.Unload();
    EXPECT_FALSE(track.Prepared());
    EXPECT_FALSE(kept->IsLoaded());
    Complete(track.Load());
    EXPECT_TRUE(kept->IsLoaded());
    track.Clear(false);
    EXPECT_TRUE(track.Samples().empty());
    EXPECT_TRUE(kept->IsLoaded());
    track.SetSamples({kept});
    track.Clear(true);
    EXPECT_FALSE(kept->IsLoaded());
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Testing

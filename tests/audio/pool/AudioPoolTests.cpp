#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sndfile.h>

#include "audio/pool/AudioPool.h"
#include "audio/pool/LocalAudioClipFetch.h"
#include "audio/support/AudioAppTest.h"
#include "engine/base/Log.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Plugins::Tervox::Audio::Testing {
namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

// What the fake fetch was asked and what it answers: a URL listed with a frame count gives a
// stereo clip of that many frames a frame later, "throw" fails the task, anything else gives null.
struct FetchLog {
    std::map<std::string, int> frames;
    std::vector<std::string> urls;
    std::vector<AudioType> types;
};

class FakeFetch final : public IAudioClipFetch {
  public:
    explicit FakeFetch(FetchLog& log) : log_(log) {}

    Engine::Task<Clip> FetchAudioClip(std::string url,
                                      AudioType type,
                                      Engine::CancellationToken token) override {
        return Fetch(log_, url, type, token);
    }

  private:
    static Engine::Task<Clip> Fetch(FetchLog& log,
                                    std::string url,
                                    AudioType type,
                                    Engine::CancellationToken token) {
        log.urls.push_back(url);
        log.types.push_back(type);
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        if (url == "throw")
            throw std::runtime_error("connection reset");
        const auto found = log.frames.find(url);
        if (found == log.frames.end())
            co_return nullptr;
        co_return Engine::AudioClip::Create(url, std::vector<float>(found->second * 2, 0.0f), 2, 48000);
    }

    FetchLog& log_;
};

class AudioPoolTest : public AudioAppTest {
  protected:
    Clip Load(const std::string& url, bool is_global = false) {
        return Complete(pool_.LoadAudioClip(url, is_global));
    }

    FetchLog fetch_{{{"a.ogg", 100}, {"b.ogg", 200}, {"c.ogg", 300}, {"g.wav", 50}}, {}, {}};
    AudioPool pool_{std::make_unique<FakeFetch>(fetch_)};
};

// Two loads of one chart URL at once fetch it once and share the clip; the size counts samples x
// channels. Loading a again makes it the most recent, so a budget that fits only one of a and b keeps a.
TEST_F(AudioPoolTest, ChartClipsAreFetchedOnceAndDroppedLeastRecentFirst) {
    Engine::Task<Clip> first = pool_.LoadAudioClip("a.ogg", false);
    Engine::Task<Clip> second = pool_.LoadAudioClip("a.ogg", false);
    const Clip a = Complete(std::move(first));
    EXPECT_EQ(Complete(std::move(second)), a);
    EXPECT_EQ(fetch_.urls, (std::vector<std::string>{"a.ogg"}));
    EXPECT_EQ(pool_.CurrentCacheSize(), 200);

    Load("b.ogg");
    EXPECT_EQ(Load("a.ogg"), a);
    EXPECT_EQ(pool_.CurrentCacheSize(), 600);
    pool_.ReduceCache(400);
    EXPECT_EQ(pool_.CurrentCacheSize(), 200);
    EXPECT_EQ(Load("a.ogg"), a);
    Load("b.ogg");
    EXPECT_EQ(fetch_.urls, (std::vector<std::string>{"a.ogg", "b.ogg", "b.ogg"}));
}

// Reducing to 0 empties the chart cache and leaves the global clips alone.
TEST_F(AudioPoolTest, ReduceToZeroKeepsGlobalClips) {
    const Clip global = Load("g.wav", true);
    Load("a.ogg");
    Load("c.ogg");
    EXPECT_EQ(pool_.CurrentCacheSize(), 800);
    pool_.ReduceCache(0);
    EXPECT_EQ(pool_.CurrentCacheSize(), 0);
    EXPECT_EQ(Load("g.wav", true), global);
    Load("a.ogg");
    EXPECT_EQ(fetch_.urls, (std::vector<std::string>{"g.wav", "a.ogg", "c.ogg", "a.ogg"}));
}

// A fetch that fails, by answering null or by throwing, logs the URL in double quotes and is not
// cached: the next load asks again, and the budget does not count it.
TEST_F(AudioPoolTest, FailedFetchIsLoggedAndNotCached) {
    for (const std::string url : {"missing.ogg", "throw"}) {
        log_.Clear();
        EXPECT_EQ(Load(url), nullptr);
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Cannot load audio file \"" + url + "\""));
        EXPECT_EQ(Load(url), nullptr);
        EXPECT_EQ(pool_.CurrentCacheSize(), 0);
    }
    EXPECT_EQ(fetch_.urls, (std::vector<std::string>{"missing.ogg", "missing.ogg", "throw", "throw"}));
    Load("a.ogg");
    pool_.ReduceCache(0);
    EXPECT_EQ(pool_.CurrentCacheSize(), 0);
}

// The audio type comes from the URL's extension, in any case.
TEST_F(AudioPoolTest, AudioTypeFollowsTheExtension) {
    const std::vector<std::pair<std::string, AudioType>> cases = {
        {"https://host/song.MP3", AudioType::Mpeg},
        {"x.ogg", AudioType::OggVorbis},
        {"x.Wav", AudioType::Wav},
        {"x.flac", AudioType::Unknown},
        {"noextension", AudioType::Unknown},
        {"dir.v2/file", AudioType::Unknown},
        {"", AudioType::Unknown},
    };
    for (const auto& [url, type] : cases) {
        Complete(pool_.RequestAudioClip(url));
        EXPECT_EQ(fetch_.types.back(), type) << url;
    }
}

// The local fetch decodes a sound file named by an absolute file URL and answers null for other URLs.
TEST_F(AudioPoolTest, LocalFetchReadsFileUrls) {
    const std::string path = ::testing::TempDir() + "pool_local_fetch.wav";
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> samples(441, 0.5f);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);

    LocalAudioClipFetch fetch;
    const Clip clip = Complete(fetch.FetchAudioClip("file://" + path, AudioType::Wav, {}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 441);
    EXPECT_EQ(clip->Channels(), 1);
    for (const std::string& url :
         std::vector<std::string>{"http://localhost/a.wav", "file://relative.wav", "file://", path})
        EXPECT_EQ(Complete(fetch.FetchAudioClip(url, AudioType::Wav, {})), nullptr) << url;
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Testing

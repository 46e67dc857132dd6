#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>

#include "audio/pool/AudioPool.h"
#include "audio/pool/WebAudioClipFetch.h"
#include "audio/support/AudioAppTest.h"

namespace Plugins::Tervox::Audio::Testing {
namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

// The bytes of a mono sound file of that many frames at 22.05 kHz, in the given format. The file is
// named after the running test too: the suite's tests run as parallel processes.
std::string SoundBytes(int format, int frames, const std::string& name) {
    const std::string path =
        ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = (i % 50) / 100.0f;
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A loopback server with a small WAV, an OGG, an OGG named as a WAV, a text named as a WAV and a
// WAV above the pool's reply cap; every other path is a 404. It counts the requests per path.
class WebAudioPoolTest : public AudioAppTest {
  protected:
    static constexpr std::size_t kCap = 16 * 1024;

    void SetUp() override {
        AudioAppTest::SetUp();
        const std::string wav = SoundBytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, "pool_web.wav");
        const std::string ogg = SoundBytes(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2205, "pool_web.ogg");
        const std::string big = SoundBytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 20000, "pool_web_big.wav");
        ASSERT_GT(big.size(), kCap);
        files_ = {{"/song.wav", wav},
                  {"/song.ogg", ogg},
                  {"/ogg.wav", ogg},
                  {"/text.wav", "<html>no</html>"},
                  {"/big.wav", big}};
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                ++requests_[request.path];
            }
            const auto found = files_.find(request.path);
            if (found == files_.end()) {
                response.status = 404;
                response.set_content("not here", "text/plain");
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
        AudioAppTest::TearDown();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }

    std::map<std::string, std::string> files_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, int> requests_;
    AudioPool pool_{std::make_unique<WebAudioClipFetch>(kCap)};
};

// A WAV and an OGG download decode to clips of their own shape; a second load of the same chart URL
// comes from the cache without another request.
TEST_F(WebAudioPoolTest, DownloadsWavAndOggOnce) {
    const Clip wav = Complete(pool_.LoadAudioClip(Url("/song.wav"), false));
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->Samples(), 1000);
    EXPECT_EQ(wav->Channels(), 1);
    EXPECT_EQ(wav->Frequency(), 22050);
    EXPECT_EQ(wav->Name(), "song.wav");
    float first[4] = {};
    ASSERT_TRUE(wav->GetData(first, 0));
    EXPECT_NEAR(first[2], 0.02f, 1e-4f);

    const Clip ogg = Complete(pool_.LoadAudioClip(Url("/song.ogg"), false));
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->Samples(), 2205);
    EXPECT_EQ(pool_.CurrentCacheSize(), 3205);

    EXPECT_EQ(Complete(pool_.LoadAudioClip(Url("/song.wav"), false)), wav);
    EXPECT_EQ(Requests("/song.wav"), 1);
}

// A 404, a body that is not sound, sound of another type than the extension names and a reply over
// the cap all fail with the pool's error and are not cached: the next load asks the server again.
// Plain http to another machine is refused before any request.
TEST_F(WebAudioPoolTest, FailedDownloadsAreLoggedAndNotCached) {
    for (const std::string path : {"/missing.wav", "/text.wav", "/ogg.wav", "/big.wav"}) {
        const std::string url = Url(path);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            log_.Clear();
            EXPECT_EQ(Complete(pool_.LoadAudioClip(url, false)), nullptr) << path;
            EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Cannot load audio file \"" + url + "\""))
                << path;
            EXPECT_EQ(Requests(path), attempt) << path;
        }
    }
    EXPECT_EQ(pool_.CurrentCacheSize(), 0);

    for (const std::string url : {"http://192.0.2.1/song.wav", "ftp://127.0.0.1/song.wav"}) {
        EXPECT_EQ(Complete(pool_.RequestAudioClip(url)), nullptr) << url;
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "only over https")) << url;
    }
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Testing

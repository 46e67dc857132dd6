#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {
namespace {

const std::filesystem::path kClip =
    std::filesystem::path(LUMIVANE_CONTENT_ROOT) / "StreamingAssets/menu-background.mp4";

// The bundled clip: 320 x 180, 30 pictures a second, 4 s.
constexpr int kClipFrames = 120;

class VideoPlayerTest : public Testing::CoreTest {
  protected:
    // A player on its own object that notes its events.
    VideoPlayer& MakePlayer(std::string url, bool looping = false) {
        VideoPlayer& player = GameObject::Create("Background").AddComponent<VideoPlayer>();
        player.SetUrl(std::move(url));
        player.SetLooping(looping);
        player.SetSendFrameReadyEvents(true);
        player.PrepareCompleted.Add([this](VideoPlayer&) { ++prepared_; });
        player.ErrorReceived.Add(
            [this](VideoPlayer&, const std::string& message) { errors_.push_back(message); });
        player.FrameReady.Add([this](VideoPlayer&, std::int64_t frame) { frames_.push_back(frame); });
        return player;
    }

    std::filesystem::path TempFile(const char* name, const std::string& bytes) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumivane-video-tests";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    int prepared_ = 0;
    std::vector<std::string> errors_;
    std::vector<std::int64_t> frames_;
};

// The decoder reads every picture of the clip at its frame rate, the pictures change, and a
// rewind gives the first picture again, pixel for pixel.
TEST(VideoDecoderTest, ReadsTheBundledClip) {
    VideoDecoder decoder(kClip);
    ASSERT_EQ(decoder.Width(), 320);
    ASSERT_EQ(decoder.Height(), 180);
    EXPECT_NEAR(decoder.FrameDuration(), 1.0 / 30.0, 1e-9);
    std::vector<Color32> first(320 * 180), pixels(320 * 180);
    double seconds = -1.0;
    ASSERT_TRUE(decoder.DecodeNext(first, seconds));
    EXPECT_EQ(seconds, 0.0);
    int count = 1;
    bool changed = false;
    while (decoder.DecodeNext(pixels, seconds)) {
        EXPECT_NEAR(seconds, count / 30.0, 1e-6);
        changed = changed || pixels != first;
        ++count;
    }
    EXPECT_EQ(count, kClipFrames);
    EXPECT_TRUE(changed);
    decoder.Rewind();
    ASSERT_TRUE(decoder.DecodeNext(pixels, seconds));
    EXPECT_EQ(seconds, 0.0);
    EXPECT_EQ(pixels, first);
}

// Preparing joins on the next frame; playing at 60 updates a second shows picture
// floor(t × 30) at clock t, each picture once, with frame-ready events.
TEST_F(VideoPlayerTest, PlaysOnTheUnscaledClock) {
    VideoPlayer& player = MakePlayer(kClip.string());
    player.Play();
    EXPECT_FALSE(player.IsPrepared());
    Frames(1);
    ASSERT_TRUE(player.IsPrepared()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_EQ(prepared_, 1);
    ASSERT_NE(player.Texture(), nullptr);
    EXPECT_EQ(player.Texture()->Width(), 320);
    EXPECT_EQ(player.Frame(), 0);
    Frames(60);
    EXPECT_NEAR(player.ClockSeconds(), 1.0, 1e-6);
    EXPECT_EQ(player.Frame(), 30);
    ASSERT_EQ(frames_.size(), 31u);
    for (std::size_t i = 0; i < frames_.size(); ++i)
        EXPECT_EQ(frames_[i], static_cast<std::int64_t>(i));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(errors_.empty());
}

// Without looping the player stops on the last picture; looping it starts again after it, with
// picture numbers that run on.
TEST_F(VideoPlayerTest, EndsOrLoops) {
    VideoPlayer& once = MakePlayer(kClip.string());
    VideoPlayer& looping = MakePlayer(kClip.string(), true);
    once.Play();
    looping.Play();
    Frames(1 + 2 * 60 * 4 + 30);  // 8.5 s of clock
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.Frame(), kClipFrames - 1);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_EQ(looping.Frame(), 2 * kClipFrames + 15);
    EXPECT_TRUE(errors_.empty());
}

// Two runs of the same clip show the same pixels at the same clock time, and different ones a
// second apart.
TEST_F(VideoPlayerTest, SameClockSamePicture) {
    VideoPlayer& first = MakePlayer(kClip.string());
    first.Play();
    Frames(31);
    const std::vector<Color32> at_half_second(first.Texture()->Pixels().begin(),
                                              first.Texture()->Pixels().end());
    VideoPlayer& second = MakePlayer(kClip.string());
    second.Play();
    Frames(31);
    const auto shown = second.Texture()->Pixels();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), at_half_second.begin(), at_half_second.end()));
    EXPECT_FALSE(std::equal(first.Texture()->Pixels().begin(), first.Texture()->Pixels().end(),
                            at_half_second.begin(), at_half_second.end()));
}

// Whatever is wrong with the source, the player raises its error event once with a message that
// says what, logs it as a warning, and neither throws nor plays.
TEST_F(VideoPlayerTest, BadSourcesRaiseTheErrorEvent) {
    struct Case {
        const char* name;
        std::string url;
        std::string expected;
    };
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-video.mp4";
    const std::filesystem::path corrupt = TempFile("corrupt.mp4", std::string(4096, '\x5a'));
    std::string truncated_bytes;
    {
        std::ifstream in(kClip, std::ios::binary);
        truncated_bytes.assign(std::istreambuf_iterator<char>(in), {});
        truncated_bytes.resize(2000);
    }
    const std::filesystem::path truncated = TempFile("truncated.mp4", truncated_bytes);
    const Case cases[] = {
        {"missing", missing.string(),
         "Cannot open video " + missing.string() + ": No such file or directory"},
        {"missing, file URL", "file://" + missing.string(), "Cannot open video " + missing.string()},
        {"corrupt", corrupt.string(), "Cannot read video " + corrupt.string() + ": Invalid data"},
        {"truncated", truncated.string(), truncated.string()},
        {"no URL", "", "No video URL is set."},
        {"remote", "http://127.0.0.1/clip.mp4",
         "Only local video files can be played: http://127.0.0.1/clip.mp4"},
    };
    for (const Case& c : cases) {
        errors_.clear();
        Log::ScopedCapture log;
        VideoPlayer& player = MakePlayer(c.url);
        player.Play();
        Frames(3);
        ASSERT_EQ(errors_.size(), 1u) << c.name;
        EXPECT_NE(errors_[0].find(c.expected), std::string::npos) << c.name << ": " << errors_[0];
        EXPECT_TRUE(log.Contains(LogLevel::Warning, errors_[0])) << c.name;
        EXPECT_FALSE(player.IsPlaying()) << c.name;
        EXPECT_FALSE(player.IsPrepared()) << c.name;
    }
    EXPECT_EQ(prepared_, 0);
}

}  // namespace
}  // namespace Engine

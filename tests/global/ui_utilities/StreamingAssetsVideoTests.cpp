#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/video/VideoPlayer.h"
#include "utilities/components/StreamingAssetsVideo.h"

namespace Lumivane::Utilities {
namespace {

class StreamingAssetsVideoTest : public Engine::Testing::UiTest {
  protected:
    void TearDown() override {
        Engine::Resources::SetRoot("content");
        UiTest::TearDown();
    }
};

// A path below the folder becomes the player's URL and starts it; an absolute path or one that
// climbs with ".." is refused with a warning and leaves the player without a URL.
TEST_F(StreamingAssetsVideoTest, JoinsOnlyContainedPaths) {
    Engine::Resources::SetRoot("/content");
    struct Case {
        const char* path;
        const char* url;  // empty when refused
    };
    const Case cases[] = {
        {"menu-background.mp4", "/content/StreamingAssets/menu-background.mp4"},
        {"videos/intro.mp4", "/content/StreamingAssets/videos/intro.mp4"},
        {"/etc/passwd", ""},
        {"../secret.mp4", ""},
        {"videos/../../x.mp4", ""},
        {"videos/..", ""},
    };
    for (const Case& c : cases) {
        Engine::Log::ScopedCapture log;
        // Fields are set before the object wakes, as scene data does.
        Engine::GameObject& object = Engine::GameObject::Create("Background");
        object.SetActive(false);
        StreamingAssetsVideo& video = object.AddComponent<StreamingAssetsVideo>();
        video.SetRelativePath(c.path);
        object.SetActive(true);
        const Engine::VideoPlayer* player = object.GetComponent<Engine::VideoPlayer>();
        ASSERT_NE(player, nullptr) << c.path;
        EXPECT_EQ(player->Url(), c.url) << c.path;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "must stay inside the streaming assets"),
                  *c.url == '\0')
            << c.path;
        Engine::Object::DestroyImmediate(object);
    }
}

// Playing on awake is the default; switched off, the player only has its URL.
TEST_F(StreamingAssetsVideoTest, PlaysOnAwakeWhenAsked) {
    for (const bool play : {true, false}) {
        Engine::GameObject& object = Engine::GameObject::Create("Background");
        object.SetActive(false);
        Engine::VideoPlayer& player = object.AddComponent<Engine::VideoPlayer>();
        StreamingAssetsVideo& video = object.AddComponent<StreamingAssetsVideo>();
        video.SetRelativePath("menu-background.mp4");
        video.SetPlayOnAwake(play);
        object.SetActive(true);
        EXPECT_EQ(player.IsPlaying(), play);
        Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Lumivane::Utilities

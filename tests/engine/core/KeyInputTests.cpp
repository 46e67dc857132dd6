#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyInput.h"
#include "engine/core/SceneManager.h"

namespace Engine::Testing {
namespace {

using KeyInputTest = CoreTest;

// A key pressed during one frame's event poll is seen by that frame's updates and by no other.
TEST_F(KeyInputTest, APressIsSeenForOneFrame) {
    int polls = 0;
    platform_.on_poll = [&] {
        if (++polls == 3)
            KeyInput::Press(Key::Back);
    };
    std::vector<std::pair<int, bool>> seen;  // (polls so far, pressed) at each update
    SceneRegistry::Register("Tests/Keys.scene", [&](Scene) {
        Recorder& recorder = GameObject::Create("Reader").AddComponent<Recorder>(journal_, "reader");
        recorder.on_update = [&](Recorder&) { seen.emplace_back(polls, KeyInput::WasPressed(Key::Back)); };
    });
    SceneManager::LoadScene("Keys", LoadSceneMode::Additive);
    Frames(5);
    ASSERT_GE(seen.size(), 3u);
    for (const auto& [poll, pressed] : seen)
        EXPECT_EQ(pressed, poll == 3) << "after poll " << poll;
}

}  // namespace
}  // namespace Engine::Testing

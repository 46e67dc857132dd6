#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/result_scene/ResultSceneManager.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

class ResultSceneManagerTest : public Engine::Testing::UiTest {
  protected:
    void TearDown() override {
        GameplaySession::Clear();
        UiTest::TearDown();
    }

    Engine::Label& AddLabel(std::string_view name) {
        return MakeRect(name, canvas_->GetGameObject().GetTransform(), {0, 0}, {400, 80})
            .GetGameObject()
            .AddComponent<Engine::Label>();
    }

    ResultSceneManager& MakeManager() {
        canvas_ = &MakeCanvas("Canvas");
        ResultSceneManager::Fields fields;
        fields.titleValue = AddLabel("Title");
        fields.statusLabel = AddLabel("Status");
        fields.accuracyValue = AddLabel("Accuracy");
        fields.presentScore = AddLabel("Score");
        fields.highScore = AddLabel("High Score");
        fields.highScoreDifference = AddLabel("Difference");
        fields.maxCombo = AddLabel("Max Combo");
        accuracy_ = fields.accuracyValue.Get();
        status_ = fields.statusLabel.Get();
        score_ = fields.presentScore.Get();
        difference_ = fields.highScoreDifference.Get();
        object_ = &Engine::GameObject::Create("Manager");
        return object_->AddComponent<ResultSceneManager>(std::move(fields));
    }

    static void Select(std::shared_ptr<const GameplayResult> result) {
        GameplaySession::Select(std::make_shared<const SongSelection>(
            1, Utilities::Json::Entity::LevelMetadata::LevelDifficulty::Reality, "5", "Song", "Artist", "",
            "chart", "audio", "", 7.0f, 900000, 0.9f, nullptr, "Result Scene"));
        if (result != nullptr)
            GameplaySession::SetResult(std::move(result));
    }

    Engine::Canvas* canvas_ = nullptr;
    Engine::GameObject* object_ = nullptr;
    Engine::Label* accuracy_ = nullptr;
    Engine::Label* status_ = nullptr;
    Engine::Label* score_ = nullptr;
    Engine::Label* difference_ = nullptr;
};

// The texts are set at once and the counters start from zero; without an improvement the
// difference stays empty, and a disabled view jumps to the final numbers.
TEST_F(ResultSceneManagerTest, CountersStartAtZeroAndADisabledIntroEndsOnTheResult) {
    Select(std::make_shared<const GameplayResult>(800000, 0.5f, 120, 100, 10, 5, 5,
                                                  std::vector<GameplayResult::JudgementRecord>{}, 60000, 150,
                                                  900000, 0.9f, true));
    ResultSceneManager& manager = MakeManager();
    EXPECT_EQ(status_->Text(), "TRACK FAILED");
    EXPECT_EQ(accuracy_->Text(), "0.00%");
    EXPECT_EQ(score_->Text(), "0000000");
    EXPECT_EQ(difference_->Text(), "");
    object_->SetActive(false);
    EXPECT_TRUE(manager.IsIntroDone());
    EXPECT_EQ(accuracy_->Text(), "50.00%");
    EXPECT_EQ(score_->Text(), "0800000");
    EXPECT_EQ(difference_->Text(), "");
}

// A scene opened without a result fails its readiness with the reason.
TEST_F(ResultSceneManagerTest, MissingResultFailsReadiness) {
    Select(nullptr);
    ResultSceneManager& manager = MakeManager();
    std::string message;
    [](ResultSceneManager& target, std::string& out) -> Engine::Task<void> {
        try {
            co_await target.WaitUntilReady({});
        } catch (const Engine::InvalidOperationException& error) {
            out = error.Message();
        }
    }(manager, message)
                                                            .Forget();
    Frames(1);
    EXPECT_EQ(message, "Result scene opened without a completed gameplay result.");
    EXPECT_FALSE(manager.IsIntroDone());
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

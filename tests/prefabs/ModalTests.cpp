#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "prefabs/Modal.h"
#include "prefabs/PrefabTest.h"

namespace Lumivane::Prefabs {
namespace {

class ModalTest : public Testing::PrefabTest {
  protected:
    // Counts the dialogs among the active scene's objects.
    static int DialogCount() {
        int count = 0;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            count += static_cast<int>(root->GetComponentsInChildren<Modal>(true).size());
        return count;
    }
};

// Two Show calls in one frame open one dialog: the second is refused with the warning at once,
// before the first has even loaded its template, and its callbacks are never called.
TEST_F(ModalTest, TwoShowsInOneFrameGiveOneDialogAndTheWarning) {
    StartServices();
    int second_calls = 0;
    Engine::Task<void> first = Modal::ShowTitle("modal.tutorial.title", Modal::Callback([] { return true; }),
                                                Modal::Callback([] { return true; }), {});
    Engine::Task<void> second =
        Modal::ShowLiteral("Second", "", Modal::Callback([&] { return ++second_calls > 0; }),
                           Modal::Callback([&] { return ++second_calls > 0; }), {});
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "A modal is already open; 'Second' is ignored."));

    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    EXPECT_EQ(DialogCount(), 1);
    const Modal::Fields& parts = Modal::Current()->Parts();
    EXPECT_EQ(parts.titleText->Text(), "Play the tutorial first?");
    EXPECT_EQ(parts.messageText->Text(), "");
    EXPECT_EQ(parts.confirmLabel->Text(), "Confirm");
    EXPECT_EQ(parts.cancelLabel->Text(), "Cancel");
    EXPECT_FLOAT_EQ(parts.canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(parts.canvasGroup->Interactable());

    // A third call while the dialog is open is refused alike.
    EXPECT_TRUE(Modal::ShowLiteral("Third", "", {}, {}, {}).IsCompleted());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "'Third' is ignored."));
    Press(parts.confirmButton);
    Settle();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_EQ(second_calls, 0);
}

// A callback that answers false keeps the dialog open, silent and interactable; a later press is
// handled again and closes it.
TEST_F(ModalTest, AFalsePredicateKeepsTheDialogOpen) {
    StartServices();
    int cancel_calls = 0;
    Engine::Task<void> shown =
        Modal::ShowLiteral("Leave?", "Unsaved changes", Modal::Callback([] { return true; }),
                           Modal::Callback([&] { return ++cancel_calls > 1; }), {});
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    const Modal::Fields parts = Modal::Current()->Parts();
    EXPECT_EQ(parts.messageText->Text(), "Unsaved changes");

    Press(parts.cancelButton);
    Settle();
    EXPECT_EQ(cancel_calls, 1);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_FALSE(Modal::Current()->IsClosing());
    EXPECT_EQ(sounds_, 0);

    Press(parts.cancelButton);
    Settle();
    EXPECT_EQ(cancel_calls, 2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(Modal::Current(), nullptr);
    EXPECT_EQ(sounds_, 1);
}

// Pressing confirm twice, the second time during the close transition, calls the callback once,
// plays one sound and closes once; then the slot is free for the next dialog.
TEST_F(ModalTest, TwoConfirmPressesGiveOneSoundAndOneClose) {
    StartServices();
    int confirm_calls = 0;
    Engine::Task<void> shown = Modal::ShowTitle("modal.tutorial.title", Modal::Callback([&] {
                                                    ++confirm_calls;
                                                    return true;
                                                }),
                                                {}, {});
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    const Modal::Fields parts = Modal::Current()->Parts();
    Press(parts.confirmButton);
    Frames(2);
    ASSERT_TRUE(parts.confirmButton.IsAlive());
    EXPECT_FALSE(parts.canvasGroup->BlocksRaycasts());
    Press(parts.confirmButton);
    Settle();
    EXPECT_EQ(confirm_calls, 1);
    EXPECT_EQ(sounds_, 1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(Modal::Current(), nullptr);

    Engine::Task<void> next = Modal::ShowLiteral("Next", "", {}, {}, {});
    FramesUntil([] { return Modal::Current() != nullptr; });
    EXPECT_FALSE(next.IsCompleted());
}

// The cancel button shows only with an on-cancel callback. A key missing from the table shows the
// key itself with a warning; a literal text shows as written.
TEST_F(ModalTest, ButtonsAndTextsFollowWhatShowWasGiven) {
    StartServices();
    Modal::ShowKeys("modal.tutorial.title", "modal.missing", {}, {}, {}).Forget();
    FramesUntil([] { return Modal::Current() != nullptr; });
    Modal::Fields parts = Modal::Current()->Parts();
    EXPECT_FALSE(parts.cancelButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(parts.confirmButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(parts.messageText->Text(), "modal.missing");
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "Modal text key is not in the localization table: modal.missing"));
    Settle();
    // Without a confirm callback a press simply closes.
    Press(parts.confirmButton);
    Settle();
    ASSERT_EQ(Modal::Current(), nullptr);

    Modal::ShowLiteral("<b>modal.cancel</b>", "x", {}, Modal::Callback([] { return true; }), {}).Forget();
    FramesUntil([] { return Modal::Current() != nullptr; });
    parts = Modal::Current()->Parts();
    EXPECT_TRUE(parts.cancelButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(parts.titleText->Text(), "<b>modal.cancel</b>");
}

// A callback bound to an owner that is gone is never called: the press closes the dialog.
TEST_F(ModalTest, CallbacksOfAGoneOwnerAreNeverCalled) {
    StartServices();
    Engine::GameObject& owner = Engine::GameObject::Create("Owner");
    bool called = false;
    Modal::ShowLiteral("Owned", "", Modal::Callback::Bound(owner, [&] { return called = true; }), {}, {})
        .Forget();
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    Engine::Object::Destroy(owner);
    Frames(1);
    Press(Modal::Current()->Parts().confirmButton);
    Settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(Modal::Current(), nullptr);
}

// A template that cannot be loaded logs the error and completes without a dialog, and gives the
// slot back: the next Show tries again instead of being refused.
TEST_F(ModalTest, AFailedOpenGivesTheSlotBack) {
    StartServices(false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        log_.Clear();
        Engine::Task<void> failed = Modal::ShowLiteral("Missing", "", {}, {}, {});
        FramesUntil([&] { return failed.IsCompleted(); });
        EXPECT_TRUE(
            log_.Contains(Engine::LogLevel::Error, "Modal prefab could not be loaded: Prefabs_Modal"));
        EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "already open"));
        EXPECT_EQ(Modal::Current(), nullptr);
    }
}

// A cancellation before the dialog exists fails the Show with cancellation, leaves no dialog and
// gives the slot back.
TEST_F(ModalTest, ACancelledOpenLeavesNoDialog) {
    StartServices();
    Engine::CancellationTokenSource source;
    Engine::Task<void> cancelled = Modal::ShowLiteral("Cancelled", "", {}, {}, source.Token());
    source.Cancel();
    FramesUntil([&] { return cancelled.IsCompleted(); });
    EXPECT_THROW(cancelled.ResultForTesting(), Engine::OperationCanceledException);
    Frames(5);
    EXPECT_EQ(Modal::Current(), nullptr);
    EXPECT_EQ(DialogCount(), 0);

    Modal::ShowLiteral("Again", "", {}, {}, {}).Forget();
    FramesUntil([] { return Modal::Current() != nullptr; });
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "already open"));
}

}  // namespace
}  // namespace Lumivane::Prefabs

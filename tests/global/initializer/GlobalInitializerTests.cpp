// The one-time start-up over a small content root: one sequence however often it is begun, waiters
// that see its outcome, and a failure that stays for the run.

#include <gtest/gtest.h>

#include "global/initializer/GlobalInitializer.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/records/GlobalSongRecords.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/support/GameContentTest.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::GlobalManager {
namespace {

class GlobalInitializerTest : public Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        GlobalInitializer::ResetForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
    }
    void TearDown() override {
        // The runtime settings hold the settings store that the fixture is about to drop.
        GlobalRuntimeSettings::ResetState();
        DestroySingleton<GlobalMetadata>();
        GlobalSongRecords::ResetInstanceForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        GlobalInitializer::ResetForTesting();
        GameContentTest::TearDown();
        // A failed start-up leaves the text table's load running beside it; the application's
        // shutdown resumes it, so the manager goes only after the application.
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        // The quit handler that start-up registered asked for the packages once more at shutdown.
        GlobalAssetPackages::ResetInstanceForTesting();
    }

    // Awaits the completion and notes whether start-up counted as done when the waiter resumed.
    static Engine::Task<void> Wait(bool& initialized_on_resume) {
        co_await GlobalInitializer::WaitUntilInitialized({});
        initialized_on_resume = GlobalInitializer::IsInitialized();
    }
};

// A wait issued before anybody begins waits; two begins run one sequence; every waiter resumes
// after IsInitialized is set.
TEST_F(GlobalInitializerTest, OneSequenceForEveryCaller) {
    WriteContent();
    bool initialized_on_resume = false;
    Engine::Task<void> early = Wait(initialized_on_resume);
    Frames(3);
    EXPECT_FALSE(early.IsCompleted());
    EXPECT_FALSE(GlobalInitializer::IsStarted());
    Engine::Task<void> first = GlobalInitializer::Begin();
    Engine::Task<void> second = GlobalInitializer::Begin();
    EXPECT_TRUE(GlobalInitializer::IsStarted());
    EXPECT_EQ(Run(std::move(first)), "");
    EXPECT_EQ(Run(std::move(second)), "");
    EXPECT_EQ(Run(std::move(early)), "");
    EXPECT_TRUE(initialized_on_resume);
    EXPECT_TRUE(GlobalMetadata::Instance().IsLoaded());
}

// Metadata that does not read fails start-up with the reader's message naming the asset; a later
// begin returns the same failure at once and nothing runs again.
TEST_F(GlobalInitializerTest, FailureStaysForTheRun) {
    levels = "";
    WriteContent();
    const std::string failure = Run(GlobalInitializer::Begin());
    EXPECT_NE(failure.find("Metadata_level"), std::string::npos) << failure;
    EXPECT_TRUE(GlobalInitializer::IsStarted());
    EXPECT_FALSE(GlobalInitializer::IsInitialized());
    Engine::Task<void> again = GlobalInitializer::Begin();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(Run(std::move(again)), failure);
    EXPECT_EQ(Run(GlobalInitializer::WaitUntilInitialized({})), failure);
}

}  // namespace
}  // namespace Lumivane::GlobalManager

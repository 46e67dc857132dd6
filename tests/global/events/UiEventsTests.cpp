#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "utilities/enums/EnumParsing.h"
#include "utilities/events/ObservableValue.h"
#include "utilities/events/RatingChangedEvent.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::Utilities {
namespace {

using Events::RatingChangedEvent;
using Events::SettingsChangedEvent;
using Events::UiEventHub;

class UiEventHubTest : public ::testing::Test {
  protected:
    void SetUp() override { UiEventHub::ResetInstanceForTesting(); }
    void TearDown() override { UiEventHub::ResetInstanceForTesting(); }
};

// Raising or removing before anybody listened logs that the type is not registered, once per
// call, and runs nothing.
TEST_F(UiEventHubTest, UnregisteredEventsLogAndDoNothing) {
    Engine::Log::ScopedCapture capture;
    UiEventHub::Instance().Raise<SettingsChangedEvent>();
    EXPECT_FALSE(UiEventHub::Instance().RemoveValueListener<RatingChangedEvent>(1));
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(entries[0].message, "SettingsChangedEvent hasn't been registered");
    EXPECT_EQ(entries[1].message, "RatingChangedEvent hasn't been registered");
}

// Listeners of each type run in order with the raised value; after add, remove and raise the
// event still exists, nothing runs and nothing is logged.
TEST_F(UiEventHubTest, ListenersRunInOrderAndRemoveQuietly) {
    UiEventHub& hub = UiEventHub::Instance();
    std::vector<std::string> heard;
    hub.AddValueListener<RatingChangedEvent>(
        [&](float delta) { heard.push_back("a " + std::to_string(delta)); });
    const auto second = hub.AddValueListener<RatingChangedEvent>([&](float) { heard.push_back("b"); });
    const auto settings = hub.AddListener<SettingsChangedEvent>([&] { heard.push_back("settings"); });
    hub.RaiseValue<RatingChangedEvent>(0.5f);
    hub.Raise<SettingsChangedEvent>();
    EXPECT_EQ(heard, (std::vector<std::string>{"a 0.500000", "b", "settings"}));

    Engine::Log::ScopedCapture capture;
    heard.clear();
    EXPECT_TRUE(hub.RemoveValueListener<RatingChangedEvent>(second));
    EXPECT_TRUE(hub.RemoveListener<SettingsChangedEvent>(settings));
    hub.Raise<SettingsChangedEvent>();
    hub.RaiseValue<RatingChangedEvent>(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1.000000"}));
    EXPECT_TRUE(capture.Entries().empty());
}

namespace Other {
// Shares its simple name with the program's event type.
class SettingsChangedEvent : public Events::UiValueEvent<int> {};
}  // namespace Other

// Two event types with one simple name share an entry: the second fails its type check.
TEST_F(UiEventHubTest, SameNameOtherTypeFailsItsTypeCheck) {
    UiEventHub& hub = UiEventHub::Instance();
    hub.AddListener<SettingsChangedEvent>([] {});
    EXPECT_THROW(hub.AddValueListener<Other::SettingsChangedEvent>([](int) {}),
                 Engine::InvalidOperationException);
    Engine::Log::ScopedCapture capture;
    hub.RaiseValue<Other::SettingsChangedEvent>(1);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error, "SettingsChangedEvent hasn't been bound to any event"));
}

// Set notifies every handler even when the value is unchanged; SetSilently notifies nobody.
TEST(ObservableValueTest, SetAlwaysNotifies) {
    Events::ObservableValue<int> value(3);
    std::vector<int> heard;
    value.AddChanged([&](const int& v) { heard.push_back(v); });
    const auto second = value.AddChanged([&](const int& v) { heard.push_back(100 + v); });
    value.Set(3);
    value.SetSilently(4);
    value.RemoveChanged(second);
    value.Set(4);
    EXPECT_EQ(heard, (std::vector<int>{3, 103, 4}));
    EXPECT_EQ(value.Value(), 4);
    EXPECT_EQ(Events::ObservableValue<std::string>().Value(), "");
}

// Subscriptions from many threads at once are all kept, and removals from other threads all
// take effect.
TEST(ObservableValueTest, ConcurrentSubscriptionsLoseNothing) {
    Events::ObservableValue<int> value;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::atomic<int> calls{0};
    std::vector<std::vector<Engine::EventHandlerId>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                ids[t].push_back(value.AddChanged([&](const int&) { calls.fetch_add(1); }));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    value.Set(1);
    EXPECT_EQ(calls.load(), kThreads * kPerThread);

    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (Engine::EventHandlerId id : ids[t])
                value.RemoveChanged(id);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    calls = 0;
    value.Set(2);
    EXPECT_EQ(calls.load(), 0);
}

enum class Sparse { Zero = 0, Two = 2, One = 1, Five = 5 };
constexpr std::array<Sparse, 4> DeclaredValues(Sparse) {
    return {Sparse::Zero, Sparse::Two, Sparse::One, Sparse::Five};
}

// Positions count in ascending order of value, after the offset; bad text or positions fail
// with the zero value.
TEST(EnumParsingTest, TryParseByPosition) {
    struct Case {
        const char* text;
        int offset;
        bool ok;
        Sparse value;
    };
    const Case cases[] = {
        {" 2 ", 0, true, Sparse::Two},          {"3", 0, true, Sparse::Five},   {"4", 0, false, Sparse::Zero},
        {"-1", 1, true, Sparse::Zero},          {"-1", 0, false, Sparse::Zero}, {"x", 0, false, Sparse::Zero},
        {"2147483647", 1, false, Sparse::Zero},
    };
    for (const Case& c : cases) {
        Sparse value = Sparse::Five;
        EXPECT_EQ(EnumParsing::TryParseByPosition(c.text, c.offset, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    using Json::Entity::LevelMetadata::LevelDifficulty;
    LevelDifficulty difficulty{};
    EXPECT_TRUE(EnumParsing::TryParseByPosition("2", 1, difficulty));
    EXPECT_EQ(difficulty, LevelDifficulty::Veritas);
}

}  // namespace
}  // namespace Lumivane::Utilities

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <variant>

#include "audio/tervox/ProfilerAPI.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"

namespace Plugins::Tervox::Audio {
namespace {

using Engine::Profiler;

class ProfilerAPITest : public ::testing::Test {
  protected:
    void SetUp() override { Profiler::ResetForTesting(); }
    void TearDown() override { Profiler::ResetForTesting(); }

    ProfilerAPI api_ = ProfilerAPI::Default();
};

// The enabled flag is the engine profiler's; no front end is ever reported available.
TEST_F(ProfilerAPITest, ReportsTheEngineProfilersState) {
    EXPECT_EQ(api_.is_enabled(), 0);
    Profiler::SetEnabled(true);
    EXPECT_EQ(api_.is_enabled(), 1);
    EXPECT_EQ(api_.is_available(), 0);
}

// A marker made through the table carries its name, category, flags and the metadata names set on
// it; begin, end and single-sample events reach the profiler with their metadata in order, and
// nothing is recorded while it is disabled.
TEST_F(ProfilerAPITest, ForwardsMarkersAndEvents) {
    ProfilerAPI::Handle marker = 0;
    ASSERT_EQ(api_.create_marker(&marker, "Mix", 6, 2, 2), 1);
    api_.set_marker_metadata_name(marker, 0, "voices");
    api_.set_marker_metadata_name(marker, 1, "mixer");
    const std::optional<Profiler::Marker> made = Profiler::GetMarker(static_cast<int>(marker));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->name, "Mix");
    EXPECT_EQ(made->category, 6);
    EXPECT_EQ(made->flags, 2);
    EXPECT_EQ(made->metadata_names, (std::vector<std::string>{"voices", "mixer"}));

    const std::int32_t voices = 12;
    const char mixer[] = "Instant";
    const ProfilerAPI::EventData data[] = {
        {ProfilerAPI::DataType::Int32, sizeof(voices), &voices},
        {ProfilerAPI::DataType::String, 7, mixer},
    };
    api_.emit_event(marker, ProfilerAPI::kEventBegin, 2, data);
    EXPECT_TRUE(Profiler::TakeEvents().empty());

    Profiler::SetEnabled(true);
    api_.emit_event(marker, ProfilerAPI::kEventBegin, 2, data);
    api_.emit_event(marker, ProfilerAPI::kEventEnd, 0, nullptr);
    api_.emit_event(marker, ProfilerAPI::kEventSingleSample, 1, data);
    const std::vector<Profiler::Event> events = Profiler::TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Profiler::EventType::Begin);
    EXPECT_EQ(events[0].metadata, (std::vector<Profiler::Value>{std::int64_t{12}, std::string("Instant")}));
    EXPECT_EQ(events[1].type, Profiler::EventType::End);
    EXPECT_TRUE(events[1].metadata.empty());
    EXPECT_EQ(events[2].type, Profiler::EventType::Single);
    EXPECT_EQ(events[2].marker, marker);
}

// A counter reads the native value each time it is flushed; strings and missing places make no
// counter.
TEST_F(ProfilerAPITest, CountersSampleTheNativeValueOnFlush) {
    double latency = 0.005;
    ProfilerAPI::Handle counter = 0;
    ASSERT_EQ(
        api_.create_counter_value(&counter, "Audio", "Latency", ProfilerAPI::DataType::Double, &latency), 1);
    ProfilerAPI::Handle refused = 0;
    EXPECT_EQ(api_.create_counter_value(&refused, "Audio", "Name", ProfilerAPI::DataType::String, "x"), 0);
    EXPECT_EQ(api_.create_counter_value(&refused, "Audio", "None", ProfilerAPI::DataType::Int32, nullptr), 0);

    Profiler::SetEnabled(true);
    api_.flush_counter_value(counter);
    latency = 0.0125;
    api_.flush_counter_value(counter);
    const std::vector<Profiler::CounterSample> samples = Profiler::TakeCounterSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].value, Profiler::Value{0.005});
    EXPECT_EQ(samples[1].value, Profiler::Value{0.0125});
    EXPECT_EQ(samples[1].counter, counter);
}

// Registering a thread answers 0 and writes 0 as its id, and the thread takes part until it
// unregisters.
TEST_F(ProfilerAPITest, RegistersAndUnregistersTheCallingThread) {
    std::uint64_t id = 77;
    std::thread native([&] {
        EXPECT_EQ(api_.register_thread(&id, "Tervox", "Mixer"), 0);
        const std::vector<Profiler::ThreadInfo> threads = Profiler::Threads();
        ASSERT_EQ(threads.size(), 1u);
        EXPECT_EQ(threads[0].id, std::this_thread::get_id());
        EXPECT_EQ(threads[0].group, "Tervox");
        EXPECT_EQ(threads[0].name, "Mixer");
        EXPECT_EQ(api_.unregister_thread(id), 0);
    });
    native.join();
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(Profiler::Threads().empty());
}

// Requests the profiler refuses (an unknown marker, a metadata slot it lacks, an unknown event type)
// are logged and answered without an exception crossing the table.
TEST_F(ProfilerAPITest, RefusedRequestsNeverThrow) {
    Engine::Log::ScopedCapture capture;
    Profiler::SetEnabled(true);
    ProfilerAPI::Handle marker = 0;
    ASSERT_EQ(api_.create_marker(&marker, "Mix", 0, 0, 1), 1);
    EXPECT_EQ(api_.create_marker(nullptr, "Mix", 0, 0, 1), 0);
    api_.set_marker_metadata_name(marker, 3, "beyond");
    api_.emit_event(marker + 5, ProfilerAPI::kEventBegin, 0, nullptr);
    api_.emit_event(marker, 9, 0, nullptr);
    api_.flush_counter_value(42);
    EXPECT_TRUE(Profiler::TakeEvents().empty());
    int failures = 0;
    for (const Engine::LogEntry& entry : capture.Entries())
        failures += entry.level == Engine::LogLevel::Exception ? 1 : 0;
    EXPECT_EQ(failures, 3);
}

}  // namespace
}  // namespace Plugins::Tervox::Audio

#include <unordered_set>
#include <vector>

#include "TervoxTestEngine.h"
#include "audio/tervox/Initializer.h"
#include "engine/base/Log.h"

namespace Plugins::Tervox::Audio::Tests {
namespace {

using Engine::LogLevel;
using TervoxBindingTest = TervoxTestEngine;

// A library build without the filter entries: each filter call raises the missing-entry-point error,
// every time (nothing is stored), while the entries it has still work.
TEST_F(TervoxBindingTest, MissingEntryPointRaisesOnEveryCall) {
    NativeLibrary::SetNameForTesting("Tervox_Core_NoFilters");
    EXPECT_FALSE(Tervox::IsValid());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Tervox::SetLowpass(Mixer::Buffered, 1000, 0.7f, 1);
            FAIL() << "expected a missing entry point";
        } catch (const Engine::EntryPointNotFoundException& error) {
            EXPECT_EQ(error.Message(),
                      "Unable to find an entry point named 'Tervox_SetLowpass' in shared library "
                      "'Tervox_Core_NoFilters'.");
        }
    }
    EXPECT_THROW(Tervox::SetParamEQ(Mixer::Buffered, 1000, 1, 3, 1), Engine::EntryPointNotFoundException);
    EXPECT_THROW(Tervox::SetHighpass(Mixer::Buffered, 1000, 0.7f, 1), Engine::EntryPointNotFoundException);
    EXPECT_THROW(Tervox::ResetFilters(Mixer::Buffered), Engine::EntryPointNotFoundException);
}

// A library that cannot be found raises on each call, and a later call finds it once it is there.
TEST_F(TervoxBindingTest, MissingLibraryIsRetried) {
    NativeLibrary::SetNameForTesting("Tervox_Core_Absent");
    EXPECT_THROW(Tervox::IsValid(), Engine::EntryPointNotFoundException);
    EXPECT_THROW(Tervox::IsValid(), Engine::EntryPointNotFoundException);
    NativeLibrary::SetNameForTesting(Tervox::LibraryName);
    EXPECT_FALSE(Tervox::IsValid());
}

// Loading twice creates the engine once and listens to focus once; unloading destroys it.
TEST_F(TervoxBindingTest, LoadForEngineCreatesOnce) {
    Engine::Log::ScopedCapture log;
    EXPECT_TRUE(Tervox::LoadForEngine());
    EXPECT_TRUE(Tervox::LoadForEngine());
    EXPECT_TRUE(Tervox::IsLoadedForEngine());
    EXPECT_TRUE(Tervox::IsValid());
    EXPECT_EQ(Engine::Application::FocusChanged().Count(), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Tervox created."));

    Tervox::UnloadForEngine();
    EXPECT_FALSE(Tervox::IsLoadedForEngine());
    EXPECT_FALSE(Tervox::IsValid());
    EXPECT_TRUE(Engine::Application::FocusChanged().Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Tervox destroyed."));

    EXPECT_TRUE(Tervox::ReloadForEngine());
    EXPECT_TRUE(Tervox::IsValid());
}

// Unloading without a load does nothing and says nothing; an engine made elsewhere is adopted.
TEST_F(TervoxBindingTest, UnloadWithoutLoadAndAdoptedEngine) {
    Engine::Log::ScopedCapture log;
    Tervox::UnloadForEngine();
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_TRUE(Tervox::Create(kRate));
    EXPECT_TRUE(Tervox::Create(kRate));
    EXPECT_TRUE(Tervox::LoadForEngine());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Tervox created."));
}

// A failed creation logs the message chosen by IsDebugLogEnabled and leaves the flag false.
TEST_F(TervoxBindingTest, CreationFailureMessages) {
    TervoxOffline::Use(false);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    struct Case {
        bool debug;
        const char* message;
    };
    for (const Case c : {Case{false,
                              "Cannot create Tervox. See AudioOutput.log for details, or enable native debug "
                              "logging."},
                         Case{true, "Cannot create Tervox."}}) {
        Engine::Log::ScopedCapture log;
        Tervox::IsDebugLogEnabled = c.debug;
        EXPECT_FALSE(Tervox::LoadForEngine());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.message);
        EXPECT_FALSE(Tervox::IsLoadedForEngine());
        EXPECT_TRUE(Engine::Application::FocusChanged().Empty());
    }
    Tervox::IsDebugLogEnabled = false;
    unsetenv("SDL_AUDIODRIVER");
}

// Losing focus pauses the output and freezes the clock; regaining it resumes.
TEST_F(TervoxBindingTest, FocusPausesOutput) {
    ASSERT_TRUE(Tervox::LoadForEngine());
    Pump(480);
    Engine::Application::FocusChanged().Raise(false);
    EXPECT_TRUE(Tervox::Paused());
    Pump(480);
    EXPECT_DOUBLE_EQ(Tervox::OutputDSPTime(), 0.01);
    Engine::Application::FocusChanged().Raise(true);
    EXPECT_FALSE(Tervox::Paused());
    Pump(480);
    EXPECT_DOUBLE_EQ(Tervox::OutputDSPTime(), 0.02);
}

// Start-up recreates the engine and destroys it when the application quits.
TEST_F(TervoxBindingTest, RuntimeInitializeTiesTheEngineToTheApplication) {
    Engine::Log::ScopedCapture log;
    Initializer::RuntimeInitialize();
    EXPECT_TRUE(Tervox::IsLoadedForEngine());
    Initializer::RuntimeInitialize();
    EXPECT_TRUE(Tervox::IsLoadedForEngine());
    Engine::Application::Quitting().Raise();
    EXPECT_FALSE(Tervox::IsValid());
    Engine::Application::Quitting().Clear();
    const auto entries = log.Entries();
    std::vector<std::string> messages;
    for (const auto& entry : entries) {
        messages.push_back(entry.message);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Tervox created.", "Tervox destroyed.", "Tervox created.",
                                                  "Tervox destroyed."}));
}

// A nested failure is logged from the outside in, at most the given number of exceptions.
TEST(InitializerTest, LogNestedExceptionStopsAtItsLimit) {
    std::exception_ptr chain;
    try {
        try {
            try {
                throw Engine::InvalidOperationException("innermost");
            } catch (...) {
                std::throw_with_nested(Engine::InvalidOperationException("middle"));
            }
        } catch (...) {
            std::throw_with_nested(Engine::InvalidOperationException("outer"));
        }
    } catch (...) {
        chain = std::current_exception();
    }
    struct Case {
        int limit;
        std::vector<std::string> logged;
    };
    for (const Case& c : {Case{10, {"outer", "middle", "innermost"}}, Case{2, {"outer", "middle"}},
                          Case{0, {}}, Case{-1, {}}}) {
        Engine::Log::ScopedCapture log;
        Initializer::LogNestedException(chain, c.limit);
        std::vector<std::string> logged;
        for (const auto& entry : log.Entries()) {
            logged.push_back(entry.message);
        }
        ASSERT_EQ(logged.size(), c.logged.size());
        for (std::size_t i = 0; i < logged.size(); ++i) {
            EXPECT_NE(logged[i].find(c.logged[i]), std::string::npos) << logged[i];
        }
    }
}

// PCM goes to the library as frames; a span shorter than the frame count is refused on this side.
TEST_F(TervoxBindingTest, BuffersAndVoicesThroughTheBinding) {
    ASSERT_TRUE(Tervox::Create(kRate));
    const std::vector<float> frames(200, 0.5f);
    EXPECT_EQ(Tervox::CreateAudioWithData(frames, 101, kRate), Tervox::NullAudio);
    const std::intptr_t audio = Tervox::CreateAudioWithData(frames, 100, kRate);
    ASSERT_NE(audio, Tervox::NullAudio);
    EXPECT_EQ(Tervox::TestAudio(audio), 100);
    const Channel channel = Tervox::Play(audio, 0.5f, Mixer::Instant, Tervox::ChannelAutoAssign);
    EXPECT_TRUE(channel.IsValid());
    EXPECT_EQ(Tervox::GetVolume(Mixer::Instant, channel), 0.5f);
    std::vector<float> out(20);
    TervoxOffline::Render(out, 10);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(Tervox::Stop(Mixer::Instant, channel), channel);
    EXPECT_TRUE(Tervox::SetLowpass(Mixer::Buffered, 1000, 0.7f, 1));
    EXPECT_TRUE(Tervox::ResetFilters(Mixer::Buffered));
    EXPECT_DOUBLE_EQ(Tervox::OutputBufferSize(), 256.0 / kRate);
    Tervox::ReleaseAudio(audio);
}

// Channel values: conversions, validity and hashing.
TEST(ChannelTest, ConversionsAndValidity) {
    EXPECT_EQ(Channel(65536).index, 0);
    EXPECT_EQ(Channel(65537).index, 1);
    EXPECT_TRUE(Channel(std::uint16_t{0xFFFF}).IsInvalid());
    EXPECT_FALSE(Channel(0xFFFF).IsValid());
    EXPECT_TRUE(Channel(3).IsValid());
    EXPECT_TRUE(Channel(0x7FFF).IsManualAssignOnly());
    EXPECT_FALSE(Channel(0x8000).IsManualAssignOnly());
    EXPECT_EQ(static_cast<std::int32_t>(Channel(12)), 12);
    EXPECT_EQ(Tervox::InvalidChannel, Tervox::ChannelAutoAssign);
    std::unordered_set<Channel> set{Channel(1), Channel(65537), Channel(2)};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Tests

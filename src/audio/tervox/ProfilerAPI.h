#pragma once

// The table of callbacks through which a native library could report to the engine's profiler:
// nine C functions that forward its requests (markers and their metadata names, begin, end and
// single-sample events, counters, thread registration) to Engine::Profiler. Default() builds it.
// Nothing hands the table to the native library yet; it only has to be ready when something does.
//
// The callbacks may be called from any native thread. No exception crosses them: a request the
// profiler refuses is logged and answered as "not done".

#include <cstdint>

namespace Plugins::Tervox::Audio {

struct ProfilerAPI {
    // An event type of emit_event.
    static constexpr std::uint16_t kEventBegin = 0;
    static constexpr std::uint16_t kEventEnd = 1;
    static constexpr std::uint16_t kEventSingleSample = 2;

    // How a metadata value or a counter's value is laid out in native memory.
    enum class DataType : std::uint8_t { Int32, UInt32, Int64, UInt64, Float, Double, String };

    // One metadata value of an event: its type, its size in bytes and where it lies. Strings are
    // UTF-8 of `size` bytes, not necessarily terminated.
    struct EventData {
        DataType type;
        std::uint32_t size;
        const void* ptr;
    };

    // Markers and counters cross as the engine profiler's ids (0 is none).
    using Handle = std::intptr_t;

    // 1 while the engine profiler records.
    std::uint8_t (*is_enabled)();
    // Whether a profiler front end is attached; there is none, so always 0.
    std::uint8_t (*is_available)();
    // 1 when a marker was made and its handle written.
    std::uint8_t (*create_marker)(Handle* marker,
                                  const char* name,
                                  std::uint16_t category,
                                  std::uint16_t flags,
                                  int metadata_count);
    void (*set_marker_metadata_name)(Handle marker, int index, const char* name);
    // Registers the calling thread, writes 0 as its id and answers 0.
    std::uint8_t (*register_thread)(std::uint64_t* thread_id, const char* group_name, const char* name);
    // Ends the calling thread's profiling; answers 0.
    std::uint8_t (*unregister_thread)(std::uint64_t thread_id);
    // 1 when a counter was made over the value at `value`, which must stay valid while the counter
    // is flushed.
    std::uint8_t (*create_counter_value)(Handle* counter,
                                         const char* category,
                                         const char* name,
                                         DataType type,
                                         const void* value);
    // Samples the counter's current value.
    void (*flush_counter_value)(Handle counter);
    void (*emit_event)(Handle marker,
                       std::uint16_t event_type,
                       std::uint16_t metadata_count,
                       const EventData* metadata);

    static ProfilerAPI Default();
};

}  // namespace Plugins::Tervox::Audio

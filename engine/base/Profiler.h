#pragma once

// The engine's profiler: markers (named sample points of a category, with named metadata slots),
// begin, end and single-sample events on them, counters (named values read from their source each
// time they are flushed), and the threads that take part. While enabled it records what arrives, so
// a tool or a test can read it back; while disabled events and counter samples are dropped (markers,
// counters and threads are still kept, as they are made once). Not a timer: it stamps nothing.
//
// Any thread; every call takes one lock. Readers take copies.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace Engine {

class Profiler {
  public:
    enum class EventType { Begin, End, Single };

    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string>;

    struct Marker {
        std::string name;
        std::uint16_t category = 0;
        std::uint16_t flags = 0;
        // One slot per metadata value the marker's events carry; empty until named.
        std::vector<std::string> metadata_names;
    };
    struct Event {
        int marker = 0;
        EventType type = EventType::Single;
        std::vector<Value> metadata;
        std::thread::id thread;
    };
    struct CounterSample {
        int counter = 0;
        Value value;
    };
    struct ThreadInfo {
        std::thread::id id;
        std::string group;
        std::string name;
    };

    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Ids count up from 1.
    static int CreateMarker(std::string name,
                            std::uint16_t category,
                            std::uint16_t flags,
                            int metadata_count);
    // Fails with an argument-out-of-range error for an unknown marker or a slot it does not have.
    static void SetMarkerMetadataName(int marker, int index, std::string name);
    // Dropped while disabled; an unknown marker fails with an argument-out-of-range error.
    static void EmitEvent(int marker, EventType type, std::vector<Value> metadata = {});

    // Ids count up from 1; the source is read on every flush, on the flushing thread.
    static int CreateCounter(std::string category, std::string name, std::function<Value()> source);
    // Samples the counter's source while enabled; an unknown counter fails as above.
    static void FlushCounter(int counter);

    // The calling thread takes part under a group and a name (again: renamed); End removes it.
    static void BeginThreadProfiling(std::string group, std::string name);
    static void EndThreadProfiling();

    static std::optional<Marker> GetMarker(int marker);
    // What was recorded since the last take, in arrival order.
    static std::vector<Event> TakeEvents();
    static std::vector<CounterSample> TakeCounterSamples();
    static std::vector<ThreadInfo> Threads();

    // Disabled, with no marker, counter, thread or record.
    static void ResetForTesting();
};

}  // namespace Engine

/*
 * Keeps one process-wide record of markers, counters, profiled threads, events and samples,
 * guarded by a single mutex that each public function holds for its whole body. Markers and
 * counters are registered first and known afterwards by ids starting at 1. Events and samples
 * refer to those ids and are stored only while profiling is enabled. They pile up until a Take
 * call moves them out, so something has to collect them regularly.
 */
#include "engine/base/Profiler.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

struct Counter {
    std::string category;
    std::string name;
    std::function<Profiler::Value()> source;
};

// Every field is read and written under mutex. Ids are positions in markers and counters plus one,
// so entries must not be removed or reordered one at a time.
struct State {
    std::mutex mutex;
    bool enabled = false;
    std::vector<Profiler::Marker> markers;
    std::vector<Counter> counters;
    std::vector<Profiler::ThreadInfo> threads;
    std::vector<Profiler::Event> events;
    std::vector<Profiler::CounterSample> samples;
};

State& TheState() {
    // Built on first use, and the language makes that initialisation happen once even when several
    // threads arrive together.
    static State state;
    return state;
}

template <typename Item>
Item& Lookup(std::vector<Item>& items, int id, const char* param_name) {
    if (id < 1 || static_cast<std::size_t>(id) > items.size())
        throw ArgumentOutOfRangeException(param_name);
    return items[static_cast<std::size_t>(id) - 1];
}

}  // namespace

bool Profiler::Enabled() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.enabled;
}

void Profiler::SetEnabled(bool enabled) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Switching off keeps what is already recorded; a later Take call still returns it.
    state.enabled = enabled;
}

int Profiler::CreateMarker(std::string name,
                           std::uint16_t category,
                           std::uint16_t flags,
                           int metadata_count) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.markers.push_back(
        {std::move(name), category, flags,
         std::vector<std::string>(static_cast<std::size_t>(std::max(metadata_count, 0)))});
    // The size after the insertion is the new id, so the first marker gets 1.
    return static_cast<int>(state.markers.size());
}

void Profiler::SetMarkerMetadataName(int marker, int index, std::string name) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    std::vector<std::string>& names = Lookup(state.markers, marker, "marker").metadata_names;
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        throw ArgumentOutOfRangeException("index");
    names[static_cast<std::size_t>(index)] = std::move(name);
}

void Profiler::EmitEvent(int marker, EventType type, std::vector<Value> metadata) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Checked even while profiling is disabled, so an unknown marker throws in both states.
    Lookup(state.markers, marker, "marker");
    if (state.enabled)
        state.events.push_back({marker, type, std::move(metadata), std::this_thread::get_id()});
}

int Profiler::CreateCounter(std::string category, std::string name, std::function<Value()> source) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.counters.push_back({std::move(category), std::move(name), std::move(source)});
    return static_cast<int>(state.counters.size());
}

void Profiler::FlushCounter(int counter) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // The source runs with the mutex held and must not call Profiler itself, because std::mutex is
    // not recursive.
    const Counter& entry = Lookup(state.counters, counter, "counter");
    // An empty source is skipped, as calling an empty std::function would throw.
    if (state.enabled && entry.source)
        state.samples.push_back({counter, entry.source()});
}

void Profiler::BeginThreadProfiling(std::string group, std::string name) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const std::thread::id id = std::this_thread::get_id();
    const auto known = std::find_if(state.threads.begin(), state.threads.end(),
                                    [id](const ThreadInfo& thread) { return thread.id == id; });
    // A thread has one entry at most, so a second call renames it instead of adding another.
    if (known != state.threads.end()) {
        known->group = std::move(group);
        known->name = std::move(name);
    } else {
        state.threads.push_back({id, std::move(group), std::move(name)});
    }
}

void Profiler::EndThreadProfiling() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const std::thread::id id = std::this_thread::get_id();
    // Does nothing for a thread that was not registered.
    std::erase_if(state.threads, [id](const ThreadInfo& thread) { return thread.id == id; });
}

// Returns a copy, which stays valid after the lock is released, and reports an unknown id as empty
// instead of throwing.
std::optional<Profiler::Marker> Profiler::GetMarker(int marker) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (marker < 1 || static_cast<std::size_t>(marker) > state.markers.size())
        return std::nullopt;
    return state.markers[static_cast<std::size_t>(marker) - 1];
}

std::vector<Profiler::Event> Profiler::TakeEvents() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Moves the list out and leaves an empty one, so each event is handed over once.
    return std::exchange(state.events, {});
}

std::vector<Profiler::CounterSample> Profiler::TakeCounterSamples() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.samples, {});
}

std::vector<Profiler::ThreadInfo> Profiler::Threads() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.threads;
}

void Profiler::ResetForTesting() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 again afterwards, so ones held from before are either rejected or name a
    // newer entry.
    state.enabled = false;
    state.markers.clear();
    state.counters.clear();
    state.threads.clear();
    state.events.clear();
    state.samples.clear();
}

}  // namespace Engine

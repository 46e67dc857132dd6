/*
 * Turns calls from a native library into requests to the engine's profiler. The callbacks that
 * create, name, register, flush or emit run their work as a lambda inside Guard, which logs an
 * exception and returns a fallback. C strings pass through Text, and typed native memory passes
 * through Read, both for event metadata and for counters. A counter keeps the native address and
 * reads it again whenever it is sampled, while an event's metadata is copied at the time of the
 * call.
 */
#include "audio/tervox/ProfilerAPI.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Profiler.h"

namespace Plugins::Tervox::Audio {
namespace {

using Engine::Profiler;

// A null pointer becomes an empty string, because building a std::string from null is undefined
// behaviour.
std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// The value of that type at the address, or none for a null address, a short size or an unknown type.
std::optional<Profiler::Value> Read(ProfilerAPI::DataType type, const void* ptr, std::uint32_t size) {
    if (ptr == nullptr)
        return std::nullopt;
    // The argument only selects the type and lends the storage. The bytes are copied with memcpy
    // because the native address need not be aligned for the type. A size larger than the type is
    // accepted: an Int32 with size 8 reads the first 4 bytes.
    auto load = [&](auto sample) -> std::optional<decltype(sample)> {
        if (size < sizeof(sample))
            return std::nullopt;
        std::memcpy(&sample, ptr, sizeof(sample));
        return sample;
    };
    using Type = ProfilerAPI::DataType;
    // The 32-bit types are widened, Int32 to a signed 64-bit integer and Float to double, so
    // numbers reach the profiler in 64-bit form.
    switch (type) {
        case Type::Int32:
            if (auto v = load(std::int32_t{}))
                return std::int64_t{*v};
            return std::nullopt;
        case Type::UInt32:
            if (auto v = load(std::uint32_t{}))
                return std::uint64_t{*v};
            return std::nullopt;
        case Type::Int64:
            if (auto v = load(std::int64_t{}))
                return *v;
            return std::nullopt;
        case Type::UInt64:
            if (auto v = load(std::uint64_t{}))
                return *v;
            return std::nullopt;
        case Type::Float:
            if (auto v = load(float{}))
                return double{*v};
            return std::nullopt;
        case Type::Double:
            if (auto v = load(double{}))
                return *v;
            return std::nullopt;
        case Type::String:
            // The length comes from size alone, so zero bytes inside the text are kept and a size
            // of 0 gives an empty string, not a missing value.
            return std::string(static_cast<const char*>(ptr), size);
    }
    // The type comes from native memory and can hold a number outside the enum, which ends up
    // here.
    return std::nullopt;
}

// The answer 0 means "no fixed size" and covers both strings and unknown types; CreateCounterValue
// refuses either.
std::uint32_t SizeOf(ProfilerAPI::DataType type) {
    using Type = ProfilerAPI::DataType;
    switch (type) {
        case Type::Int32:
        case Type::UInt32:
        case Type::Float:
            return 4;
        case Type::Int64:
        case Type::UInt64:
        case Type::Double:
            return 8;
        case Type::String:
            return 0;
    }
    return 0;
}

// Runs a forwarded request; a refusal by the profiler is logged and gives the fallback answer, so
// no exception reaches the native caller.
template <typename Result, typename Request>
Result Guard(Result fallback, Request request) noexcept {
    try {
        return request();
    } catch (...) {
        // Logging can throw as well, and an exception leaving this noexcept function would end the
        // process.
        try {
            Engine::Log::Exception(std::current_exception());
        } catch (...) {
        }
        return fallback;
    }
}

std::uint8_t IsEnabled() {
    return Profiler::Enabled() ? 1 : 0;
}

std::uint8_t IsAvailable() {
    return 0;
}

std::uint8_t CreateMarker(ProfilerAPI::Handle* marker,
                          const char* name,
                          std::uint16_t category,
                          std::uint16_t flags,
                          int metadata_count) {
    // The handle is written only after the profiler has returned an id, so when the request
    // throws, the caller's variable keeps its old value and the answer is 0.
    return Guard<std::uint8_t>(0, [&]() -> std::uint8_t {
        if (marker == nullptr)
            return 0;
        *marker = Profiler::CreateMarker(Text(name), category, flags, metadata_count);
        return 1;
    });
}

void SetMarkerMetadataName(ProfilerAPI::Handle marker, int index, const char* name) {
    // A void callback has no answer to give; the 0 only gives Guard a result type to work with.
    Guard(0, [&] {
        Profiler::SetMarkerMetadataName(static_cast<int>(marker), index, Text(name));
        return 0;
    });
}

std::uint8_t RegisterThread(std::uint64_t* thread_id, const char* group_name, const char* name) {
    // Written before the request, so the caller reads a defined id even when the profiler refuses
    // the thread.
    if (thread_id != nullptr)
        *thread_id = 0;
    Guard(0, [&] {
        Profiler::BeginThreadProfiling(Text(group_name), Text(name));
        return 0;
    });
    return 0;
}

std::uint8_t UnregisterThread(std::uint64_t /*thread_id*/) {
    Guard(0, [] {
        Profiler::EndThreadProfiling();
        return 0;
    });
    return 0;
}

std::uint8_t CreateCounterValue(ProfilerAPI::Handle* counter,
                                const char* category,
                                const char* name,
                                ProfilerAPI::DataType type,
                                const void* value) {
    return Guard<std::uint8_t>(0, [&]() -> std::uint8_t {
        // Strings have no fixed size to read a counter by.
        const std::uint32_t size = SizeOf(type);
        // These checks let the closure below dereference Read's result without a test: the address
        // is not null, the type is known and the size is exactly what Read asks for, such as 4 for
        // Int32. The closure captures the address and not the number, so later changes in native
        // memory show up in later samples.
        if (counter == nullptr || value == nullptr || size == 0)
            return 0;
        *counter = Profiler::CreateCounter(Text(category), Text(name),
                                           [type, value, size] { return *Read(type, value, size); });
        return 1;
    });
}

void FlushCounterValue(ProfilerAPI::Handle counter) {
    Guard(0, [&] {
        Profiler::FlushCounter(static_cast<int>(counter));
        return 0;
    });
}

void EmitEvent(ProfilerAPI::Handle marker,
               std::uint16_t event_type,
               std::uint16_t metadata_count,
               const ProfilerAPI::EventData* metadata) {
    Guard(0, [&] {
        Profiler::EventType type;
        switch (event_type) {
            case ProfilerAPI::kEventBegin:
                type = Profiler::EventType::Begin;
                break;
            case ProfilerAPI::kEventEnd:
                type = Profiler::EventType::End;
                break;
            case ProfilerAPI::kEventSingleSample:
                type = Profiler::EventType::Single;
                break;
            // Other event types are dropped here, so past the switch the type is always set.
            default:
                return 0;
        }
        // Nothing is built for a profiler that is not recording.
        if (!Profiler::Enabled())
            return 0;
        std::vector<Profiler::Value> values;
        if (metadata != nullptr) {
            values.reserve(metadata_count);
            for (std::uint16_t i = 0; i < metadata_count; ++i) {
                // A value that cannot be read becomes 0 instead of being left out, so the others
                // keep their positions: with a null second address, three values arrive as first,
                // 0, third.
                const ProfilerAPI::EventData& data = metadata[i];
                values.push_back(
                    Read(data.type, data.ptr, data.size).value_or(Profiler::Value{std::int64_t{0}}));
            }
        }
        Profiler::EmitEvent(static_cast<int>(marker), type, std::move(values));
        return 0;
    });
}

}  // namespace

// The initialisers are positional and must follow the order of the struct's fields. The first two
// share one signature, so swapping them would still compile.
ProfilerAPI ProfilerAPI::Default() {
    return ProfilerAPI{
        &IsEnabled,      &IsAvailable,      &CreateMarker,       &SetMarkerMetadataName,
        &RegisterThread, &UnregisterThread, &CreateCounterValue, &FlushCounterValue,
        &EmitEvent,
    };
}

}  // namespace Plugins::Tervox::Audio

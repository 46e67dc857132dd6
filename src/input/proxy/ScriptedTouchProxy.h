#pragma once

// A touch proxy that replays timed touch actions, for tests and headless tools. Action times are
// milliseconds after the replay origin, the uptime at the proxy's first activation; each action is
// delivered on the proxy's thread once the uptime clock reaches it, stamped with its own time, so a
// late delivery still carries the intended time. Threads: Enqueue from any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "input/proxy/QueuedTouchProxy.h"

namespace Halvoric::Input::Engine::Android {

struct ScriptedTouchAction {
    enum class Kind { Down, Move, Up, CancelAll, Raw };

    std::int64_t TimeMs = 0;  // After the replay origin.
    std::int32_t Pointer = 0;
    Kind Change = Kind::Move;
    std::optional<float> X;  // Pixels from the top-left corner; Up and CancelAll may leave them out.
    std::optional<float> Y;
    std::int32_t RawAction = 0;  // Only for Raw: the action code delivered as is.

    static ScriptedTouchAction Down(std::int64_t time_ms, std::int32_t pointer, float x, float y) {
        return {time_ms, pointer, Kind::Down, x, y};
    }
    static ScriptedTouchAction Move(std::int64_t time_ms, std::int32_t pointer, float x, float y) {
        return {time_ms, pointer, Kind::Move, x, y};
    }
    static ScriptedTouchAction Up(std::int64_t time_ms, std::int32_t pointer, float x, float y) {
        return {time_ms, pointer, Kind::Up, x, y};
    }
    // A lift reported at the pointer's last position.
    static ScriptedTouchAction Up(std::int64_t time_ms, std::int32_t pointer) {
        return {time_ms, pointer, Kind::Up, std::nullopt, std::nullopt};
    }
    static ScriptedTouchAction CancelAll(std::int64_t time_ms) {
        return {time_ms, 0, Kind::CancelAll, std::nullopt, std::nullopt};
    }
    static ScriptedTouchAction Raw(std::int64_t time_ms,
                                   std::int32_t pointer,
                                   std::int32_t action,
                                   float x,
                                   float y) {
        return {time_ms, pointer, Kind::Raw, x, y, action};
    }
};

class ScriptedTouchProxy : public QueuedTouchProxy {
  public:
    ScriptedTouchProxy() = default;
    explicit ScriptedTouchProxy(std::vector<ScriptedTouchAction> script) { Enqueue(std::move(script)); }

    void Activate() override;

    // Adds actions to the replay; they are ordered by time (ties keep their order).
    void Enqueue(std::vector<ScriptedTouchAction> actions);
    // The replay origin in uptime milliseconds; none before the first activation.
    std::optional<std::int64_t> OriginMs() const;

  private:
    void PostLocked(const ScriptedTouchAction& action);

    mutable std::mutex mutex_;
    std::optional<std::int64_t> origin_ms_;
    std::vector<ScriptedTouchAction> waiting_;  // Enqueued before the first activation.
};

}  // namespace Halvoric::Input::Engine::Android

#pragma once

// The common body of the proxies on this machine: producers post pointer changes with their
// uptime stamps, and the proxy's own thread delivers each one when its time has come and the
// proxy is active, as a platform touch library would: every pointer that is down is reported for
// each event (the changed one with its action code, the others as moves), then the batch ends.
// The proxy keeps the last position of every pointer down, so a lift or cancel is reported where
// the pointer last was even when the producer gives no position for it.
// Threads: Post from any thread; Activate, Deactivate and destruction on the main thread.
// Deliveries that come due while inactive wait for the next activation.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "input/proxy/TouchProxy.h"

namespace Halvoric::Input::Engine::Android {

class QueuedTouchProxy : public TouchProxy {
  public:
    ~QueuedTouchProxy() override;

    std::int32_t GetId() const override { return id_; }
    void Activate() override;
    void Deactivate() override;
    bool IsActive() const { return active_.load(); }

  protected:
    enum class PointerChange { Down, Move, Up, CancelAll };

    struct Position {
        float x;
        float y;
    };

    QueuedTouchProxy();

    // One touch event of one pointer at time_ms (uptime). Down of a pointer already down counts as
    // a move; a move or lift of a pointer that is not down is ignored. Without a position, Up and
    // CancelAll use the last ones.
    void Post(std::int64_t time_ms,
              std::int32_t pointer,
              PointerChange change,
              std::optional<Position> position);
    // Exactly one callback with these values, no batch end: for codes the changes above do not make.
    void PostRaw(std::int64_t time_ms, std::int32_t pointer, std::int32_t action, Position position);
    // Forgets the pointers down without reporting them.
    void ForgetPointers();
    // The lowest pointer id that is not down.
    std::int32_t FreePointerId();

  private:
    struct Delivery {
        std::int64_t time_ms;
        std::int32_t pointer;
        std::int32_t action;
        Position position;
    };
    struct Pointer {
        std::int32_t id;
        Position position;
    };

    void Enqueue(const Delivery& delivery);
    void Run();

    const std::int32_t id_;
    std::atomic<bool> active_ = false;

    std::mutex mutex_;  // Guards everything below but the delivery list.
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<Delivery> pending_;  // Ordered by time; equal times keep their posting order.
    std::vector<Pointer> pointers_;

    std::mutex delivery_mutex_;  // Held while the callback runs; Deactivate waits on it.
    std::vector<Delivery> delivering_;
    std::atomic<std::thread::id> delivery_thread_;

    std::thread thread_;  // Last: it starts after everything it uses.
};

}  // namespace Halvoric::Input::Engine::Android

#include "input/proxy/QueuedTouchProxy.h"

#include <algorithm>

#include "input/proxy/AndroidInputProxy.h"
#include "input/proxy/SystemClock.h"

namespace Halvoric::Input::Engine::Android {
namespace {

constexpr std::int32_t kActionDown = 0;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionMove = 2;
constexpr std::int32_t kActionCancel = 3;
constexpr std::int32_t kActionPointerDown = 5;
constexpr std::int32_t kActionPointerUp = 6;
constexpr std::int32_t kActionBatchEnd = -2;
constexpr std::size_t kReserved = 64;

std::int32_t NextProxyId() {
    static std::atomic<std::int32_t> last = 0;
    return ++last;
}

}  // namespace

QueuedTouchProxy::QueuedTouchProxy() : id_(NextProxyId()) {
    pending_.reserve(kReserved);
    delivering_.reserve(kReserved);
    pointers_.reserve(16);
    thread_ = std::thread([this] { Run(); });
}

QueuedTouchProxy::~QueuedTouchProxy() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void QueuedTouchProxy::Activate() {
    {
        std::lock_guard lock(mutex_);
        active_.store(true);
    }
    wake_.notify_all();
}

void QueuedTouchProxy::Deactivate() {
    {
        std::lock_guard lock(mutex_);
        active_.store(false);
    }
    if (delivery_thread_.load() != std::this_thread::get_id())
        std::lock_guard wait_for_delivery(delivery_mutex_);
}

void QueuedTouchProxy::Post(std::int64_t time_ms,
                            std::int32_t pointer,
                            PointerChange change,
                            std::optional<Position> position) {
    std::lock_guard lock(mutex_);
    auto found =
        std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointer; });
    if (change == PointerChange::Down && found != pointers_.end())
        change = PointerChange::Move;
    if ((change == PointerChange::Move || change == PointerChange::Up) && found == pointers_.end())
        return;
    if (change == PointerChange::CancelAll && pointers_.empty())
        return;

    std::int32_t action = kActionMove;
    switch (change) {
        case PointerChange::Down:
            action = pointers_.empty() ? kActionDown : kActionPointerDown;
            pointers_.push_back(Pointer{pointer, position.value_or(Position{0.0F, 0.0F})});
            break;
        case PointerChange::Move:
            if (position)
                found->position = *position;
            break;
        case PointerChange::Up:
            if (position)
                found->position = *position;
            action = pointers_.size() == 1 ? kActionUp : kActionPointerUp;
            break;
        case PointerChange::CancelAll:
            action = kActionCancel;
            break;
    }
    for (const Pointer& p : pointers_) {
        const bool changed = change == PointerChange::CancelAll || p.id == pointer;
        Enqueue(Delivery{time_ms, p.id, changed ? action : kActionMove, p.position});
    }
    Enqueue(Delivery{time_ms, 0, kActionBatchEnd, Position{0.0F, 0.0F}});

    if (change == PointerChange::Up)
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == pointer; });
    if (change == PointerChange::CancelAll)
        pointers_.clear();
    wake_.notify_all();
}

void QueuedTouchProxy::PostRaw(std::int64_t time_ms,
                               std::int32_t pointer,
                               std::int32_t action,
                               Position position) {
    std::lock_guard lock(mutex_);
    Enqueue(Delivery{time_ms, pointer, action, position});
    wake_.notify_all();
}

void QueuedTouchProxy::ForgetPointers() {
    std::lock_guard lock(mutex_);
    pointers_.clear();
}

std::int32_t QueuedTouchProxy::FreePointerId() {
    std::lock_guard lock(mutex_);
    std::int32_t id = 0;
    while (std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; }))
        ++id;
    return id;
}

void QueuedTouchProxy::Enqueue(const Delivery& delivery) {
    const auto later =
        std::upper_bound(pending_.begin(), pending_.end(), delivery.time_ms,
                         [](std::int64_t time, const Delivery& d) { return time < d.time_ms; });
    pending_.insert(later, delivery);
}

void QueuedTouchProxy::Run() {
    delivery_thread_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!active_.load() || pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const std::int64_t now = SystemClock::UptimeMillis();
        if (pending_.front().time_ms > now) {
            wake_.wait_until(lock, SystemClock::ToSteady(pending_.front().time_ms));
            continue;
        }
        std::unique_lock delivering(delivery_mutex_);
        const auto due = std::find_if(pending_.begin(), pending_.end(),
                                      [now](const Delivery& d) { return d.time_ms > now; });
        delivering_.assign(pending_.begin(), due);
        pending_.erase(pending_.begin(), due);
        const AndroidInputProxy_Callback callback = AndroidInputProxy_FindCallback(id_);
        lock.unlock();
        for (const Delivery& d : delivering_) {
            // A deactivation stops the delivery at once; what was due then is dropped.
            if (!active_.load() || callback == nullptr)
                break;
            callback(d.pointer, d.action, d.time_ms, d.position.x, d.position.y, 0.0F, 0.0F);
        }
        delivering.unlock();
        lock.lock();
    }
}

}  // namespace Halvoric::Input::Engine::Android

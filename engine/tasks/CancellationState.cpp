/*
 * Carries a cancellation from its trigger to the waiting callbacks. The timer's Resume and a
 * parent link's OnCanceled both end in Cancel, which lets only the first call through, then
 * unlinks the timer and the parent links and drains the callbacks. Once the flag is set, TryAdd
 * and CancelAfter link nothing new.
 */
#include "engine/tasks/CancellationState.h"

#include "engine/base/Exceptions.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

CancellationState::~CancellationState() = default;

void CancellationState::Cancel() {
    MainThreadScheduler::CheckMainThread("Cancelling a token");
    if (canceled_.exchange(true, std::memory_order_acq_rel))
        return;
    // A callback may end the flow that owns the source; this state stays alive until the end.
    const std::shared_ptr<CancellationState> keep_alive = shared_from_this();
    // Unlinked, not destroyed: this call may come from the timer's own Resume, or from a parent
    // link's OnCanceled.
    if (timer_)
        timer_->Unlink();
    for (const std::unique_ptr<ParentLink>& link : parents_)
        link->Unlink();
    // Takes the head anew each time, because a callback may unlink or destroy others still in the
    // list.
    while (CancellationCallback* callback = callbacks_.PopFront())
        callback->OnCanceled();
}

bool CancellationState::TryAdd(CancellationCallback& callback) {
    MainThreadScheduler::CheckMainThread("Registering on a cancellation token");
    if (IsCancellationRequested())
        return false;
    callbacks_.PushBack(callback);
    return true;
}

void CancellationState::CancelAfter(double delay_seconds, DelayType type) {
    MainThreadScheduler::CheckMainThread("CancellationTokenSource::CancelAfter");
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(delay_seconds >= 0.0))
        throw ArgumentOutOfRangeException("delay");
    if (IsCancellationRequested())
        return;
    MainThreadScheduler* scheduler = MainThreadScheduler::Current();
    if (scheduler == nullptr)
        throw InvalidOperationException("There is no main-thread scheduler to run the timer.");
    if (!timer_)
        timer_ = std::make_unique<Timer>(*this);
    timer_->type = type;
    // A later call overwrites the due time: 5 seconds set at clock 10 is due at 15, and 1 second
    // set at 12 changes that to 13.
    timer_->due_seconds = DelayClockSeconds(type) + delay_seconds;
    scheduler->Register(*timer_, PlayerLoopTiming::Update);
}

void CancellationState::LinkTo(const std::vector<std::shared_ptr<CancellationState>>& parents) {
    for (const std::shared_ptr<CancellationState>& parent : parents) {
        // A default token has no state and so cannot cancel anything.
        if (!parent)
            continue;
        if (parent->IsCancellationRequested()) {
            Cancel();
            return;
        }
        // Held by pointer because the parent's list points at the link, which must not move when
        // the vector grows.
        parents_.push_back(std::make_unique<ParentLink>(*this, parent));
        parent->TryAdd(*parents_.back());
    }
}

void CancellationState::Detach() {
    timer_.reset();
    parents_.clear();
}

bool CancellationState::Timer::Poll() {
    return DelayClockSeconds(type) >= due_seconds;
}

void CancellationState::Timer::Resume() {
    owner_.Cancel();
}

void CancellationState::ParentLink::OnCanceled() {
    child_.Cancel();
}

}  // namespace Engine

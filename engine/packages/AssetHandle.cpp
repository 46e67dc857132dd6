/*
 * Gives one user a counted hold on a shared entry and forwards its state. The constructor adds the
 * hold and the first Release drops it, while the entry pointer stays, so status and error remain
 * readable afterwards. Completion travels from the entry's event to the handle's own handlers.
 */
#include "engine/packages/AssetHandle.h"

#include <utility>

#include "engine/packages/AssetEntry.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

// entry must not be null; it is used at once.
AssetHandle::AssetHandle(std::shared_ptr<AssetEntry> entry) : entry_(std::move(entry)) {
    entry_->AddHandle();
    if (!entry_->IsDone())
        entry_subscription_ = entry_->Completed().Add([this] {
            // The entry clears its event after raising it, so the destructor has nothing left to
            // remove.
            entry_subscription_ = 0;
            // A handler may hold the last reference to this handle; raising from a local copy keeps
            // the event alive however the handlers end, and nothing touches the handle after it.
            Event<AssetHandle&> handlers = std::exchange(completed_, {});
            handlers.Raise(*this);
        });
}

AssetHandle::~AssetHandle() {
    // The callback captures this, so it must not outlive the handle.
    if (entry_subscription_ != 0)
        entry_->Completed().Remove(entry_subscription_);
    Release();
}

const std::string& AssetHandle::Location() const {
    return entry_->Location();
}

OperationStatus AssetHandle::Status() const {
    return entry_->Status();
}

const std::string& AssetHandle::Error() const {
    return entry_->Error();
}

float AssetHandle::Progress() const {
    return entry_->Progress();
}

bool AssetHandle::IsDone() const {
    return entry_->IsDone();
}

bool AssetHandle::IsValid() const {
    return !released_ && !entry_->IsUnloaded();
}

std::shared_ptr<void> AssetHandle::SharedAssetObject(const AssetType& type) const {
    // Types are matched by address, so the caller must pass the same AssetType object the entry
    // was created with.
    if (!IsValid() || entry_->Status() != OperationStatus::Succeeded || &entry_->Type() != &type)
        return nullptr;
    return entry_->Object();
}

EventHandlerId AssetHandle::AddCompleted(CompletedHandler handler) {
    MainThreadScheduler::CheckMainThread("AssetHandle::AddCompleted");
    if (entry_->IsDone()) {
        handler(*this);
        // The handler has already run, so there is no subscription to return.
        return 0;
    }
    return completed_.Add(std::move(handler));
}

void AssetHandle::Release() {
    if (released_)
        return;
    // Set first, so a repeated or nested call cannot drop the hold twice.
    released_ = true;
    entry_->RemoveHandle();
}

}  // namespace Engine

/*
 * Moves a load from none through processing to one final result, then frees the asset on unload.
 * Success and failure both end in Finish, which tells the waiters.
 */
#include "engine/packages/AssetEntry.h"

namespace Engine {

void AssetEntry::Start() {
    if (status_ == OperationStatus::None && !unloaded_)
        status_ = OperationStatus::Processing;
}

void AssetEntry::SetProgress(float progress) {
    if (!IsDone() && !unloaded_)
        progress_ = progress;
}

void AssetEntry::Succeed(std::shared_ptr<void> object) {
    if (IsDone() || unloaded_)
        return;
    object_ = std::move(object);
    progress_ = 1.0f;
    Finish(OperationStatus::Succeeded);
}

void AssetEntry::Fail(std::string error) {
    if (IsDone() || unloaded_)
        return;
    error_ = std::move(error);
    Finish(OperationStatus::Failed);
}

void AssetEntry::Finish(OperationStatus status) {
    // Set before raising, so handlers already see the final status.
    status_ = status;
    completed_.Raise();
    completed_.Clear();
}

void AssetEntry::Unload() {
    if (unloaded_)
        return;
    // Must precede setting unloaded_, since Fail ignores unloaded entries; on a finished load it
    // does nothing.
    Fail("The asset was unloaded before its load finished.");
    unloaded_ = true;
    // Freeing runs the asset's deleter, which may destroy scene-store objects: last, once the
    // entry's state is final.
    std::shared_ptr<void> object = std::move(object_);
    object.reset();
}

void AssetEntry::RemoveHandle() {
    if (--handles_ <= 0)
        Unload();
}

}  // namespace Engine

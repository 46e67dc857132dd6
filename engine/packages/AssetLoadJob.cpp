/*
 * Carries a loader's result back into the shared AssetEntry. Complete makes the asset through the
 * type's Finish and ends the entry as succeeded or failed, while Fail passes on the loader's own
 * error. Reports must come on the main thread.
 */
#include "engine/packages/AssetLoadJob.h"

#include <exception>

#include "engine/packages/AssetEntry.h"
#include "engine/packages/AssetType.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

// The entry must not be null, as it is read right here. entry_ is declared first, so it is already
// set when location_ and type_ are taken from it.
AssetLoadJob::AssetLoadJob(std::shared_ptr<AssetEntry> entry,
                           std::filesystem::path file,
                           CancellationToken token)
    : entry_(std::move(entry)),
      location_(entry_->Location()),
      file_(std::move(file)),
      type_(entry_->Type()),
      token_(std::move(token)) {}

bool AssetLoadJob::IsAbandoned() const {
    return entry_->IsUnloaded() || entry_->IsDone() || token_.IsCancellationRequested();
}

void AssetLoadJob::SetProgress(float progress) {
    MainThreadScheduler::CheckMainThread("AssetLoadJob::SetProgress");
    entry_->SetProgress(progress);
}

void AssetLoadJob::Complete(std::any decoded) {
    MainThreadScheduler::CheckMainThread("AssetLoadJob::Complete");
    if (IsAbandoned())
        return;
    std::shared_ptr<void> object;
    try {
        object = type_.Finish(decoded, location_);
    } catch (const std::exception& error) {
        entry_->Fail(error.what());
        return;
    }
    if (!object) {
        entry_->Fail("The " + std::string(type_.Kind()) + " asset could not be made.");
        return;
    }
    // Outside the try, so an exception thrown by Succeed is not turned into a failed load.
    entry_->Succeed(std::move(object));
}

void AssetLoadJob::Fail(std::string error) {
    MainThreadScheduler::CheckMainThread("AssetLoadJob::Fail");
    // Unlike Complete, this does not look at the token, so a cancelled load still gets its error.
    if (!entry_->IsUnloaded())
        entry_->Fail(std::move(error));
}

}  // namespace Engine

/*
 * Runs each load as a detached coroutine that decodes on the worker pool, then returns to the main
 * thread to hand the job its data or error.
 */
#include "engine/packages/WorkerAssetLoader.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/packages/AssetLoadJob.h"
#include "engine/packages/AssetType.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"
#include "engine/tasks/Task.h"

namespace Engine {
namespace {

Task<void> Load(std::shared_ptr<AssetLoadJob> job) {
    try {
        co_await SwitchToThreadPool();
        std::any decoded;
        std::string error;
        // A load cancelled before this point skips the decoding and goes on to Complete with an
        // empty value.
        if (!job->Token().IsCancellationRequested()) {
            try {
                decoded = job->Type().Decode(job->File(), job->Location());
            } catch (const std::exception& failure) {
                // Only the text is kept here: a catch block cannot co_await, so the switch back
                // and Fail come after it.
                error = failure.what();
            }
        }
        co_await SwitchToMainThread();
        if (!error.empty())
            job->Fail(std::move(error));
        else
            job->Complete(std::move(decoded));
    } catch (const OperationCanceledException&) {
        job->Fail("The load was canceled.");
    }
}

}  // namespace

void WorkerAssetLoader::Start(std::shared_ptr<AssetLoadJob> job) {
    Load(std::move(job)).Forget();
}

}  // namespace Engine

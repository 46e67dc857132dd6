#pragma once

// The built-in loader of the package folders: decodes each asset's file on the scheduler's worker
// pool (AssetType::Decode) and completes the load on the main thread at the scheduler's next run.
// With the scheduler's workers inline the whole load ends inside Start, so a fixed-step run sees
// it done at the same frame every time. Needs a running main-thread scheduler. Main thread only.

#include "engine/packages/IAssetLoader.h"

namespace Engine {

class WorkerAssetLoader final : public IAssetLoader {
  public:
    void Start(std::shared_ptr<AssetLoadJob> job) override;
};

}  // namespace Engine

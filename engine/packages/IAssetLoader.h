#pragma once

// Where a package's asset loads run. The package starts each load with Start and the loader
// reports back through the job; WorkerAssetLoader decodes on the worker pool. Tests put a loader
// of their own in its place to hold loads open or fail them. Main thread only.

#include <memory>

namespace Engine {

class AssetLoadJob;

class IAssetLoader {
  public:
    virtual ~IAssetLoader() = default;
    virtual void Start(std::shared_ptr<AssetLoadJob> job) = 0;
};

}  // namespace Engine

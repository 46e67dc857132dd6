#pragma once

// The request of a package's version: an operation that, when it succeeded, carries the version
// text stamped into the package's manifest. Main thread only.

#include <string>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class PackageVersionOperation final : public AsyncOperation {
  public:
    // Empty unless the request succeeded.
    const std::string& PackageVersion() const { return version_; }
    void Succeed(std::string version) {
        version_ = std::move(version);
        Complete();
    }

  private:
    std::string version_;
};

}  // namespace Engine

#pragma once

// One asset load that a package hands to its loader (IAssetLoader): the location, the file its
// manifest entry names (empty for entries without a file), the asset type, and a token the
// package cancels when it goes. The loader decodes however it likes and reports back on the main
// thread with Complete or Fail; reports after the load was abandoned (every handle released, the
// package's assets unloaded) are dropped. Shared between package and loader. Main thread only,
// except the immutable fields and the token, which a worker may read.

#include <any>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/tasks/CancellationToken.h"

namespace Engine {

class AssetEntry;
class AssetType;

class AssetLoadJob {
  public:
    AssetLoadJob(std::shared_ptr<AssetEntry> entry, std::filesystem::path file, CancellationToken token);

    const std::string& Location() const { return location_; }
    const std::filesystem::path& File() const { return file_; }
    const AssetType& Type() const { return type_; }
    const CancellationToken& Token() const { return token_; }

    // True once nobody waits for the result any more.
    bool IsAbandoned() const;
    void SetProgress(float progress);
    // Makes the asset from the decoded data (AssetType::Finish) and completes the load; a Finish
    // that throws or gives null fails it. Skipped when abandoned.
    void Complete(std::any decoded);
    void Fail(std::string error);

  private:
    std::shared_ptr<AssetEntry> entry_;
    std::string location_;
    std::filesystem::path file_;
    const AssetType& type_;
    CancellationToken token_;
};

}  // namespace Engine

#pragma once

// A slow asset loader for tests: it holds every load it is given until the test ends it, oldest
// first, with decoded text or with an error. So a test decides when each load finishes and can
// release, join or switch while loads are still running. Main thread only.

#include <any>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/packages/AssetLoadJob.h"
#include "engine/packages/IAssetLoader.h"

namespace Lumivane::Testing {

class HeldAssetLoader final : public Engine::IAssetLoader {
  public:
    void Start(std::shared_ptr<Engine::AssetLoadJob> job) override {
        held_.push_back(std::move(job));
        ++started_;
    }

    // Loads started since the loader was made.
    int Started() const { return started_; }
    // Loads started and not yet ended by the test.
    std::size_t Held() const { return held_.size(); }

    // Ends the oldest held load of a text asset with that text.
    void CompleteText(std::string text) { Take()->Complete(std::any(std::move(text))); }
    // Ends the oldest held load with the error.
    void Fail(std::string error) { Take()->Fail(std::move(error)); }

  private:
    std::shared_ptr<Engine::AssetLoadJob> Take() {
        // Thrown into the test body, which the test framework reports as a failure.
        if (held_.empty())
            throw std::logic_error("No asset load is held.");
        std::shared_ptr<Engine::AssetLoadJob> job = std::move(held_.front());
        held_.pop_front();
        return job;
    }

    std::deque<std::shared_ptr<Engine::AssetLoadJob>> held_;
    int started_ = 0;
};

}  // namespace Lumivane::Testing

#pragma once

// Owns a callback registered on a cancellation token; destroying it (or Unregister) removes the
// callback if it has not run yet. Move-only. Main thread only.

#include <functional>
#include <memory>

#include "engine/tasks/CancellationCallback.h"
#include "engine/tasks/CancellationToken.h"

namespace Engine {

class CancellationTokenRegistration {
  public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationToken token, std::function<void()> callback);
    CancellationTokenRegistration(CancellationTokenRegistration&&) noexcept = default;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&&) noexcept = default;
    ~CancellationTokenRegistration() = default;

    // Removes the callback; true when it was still waiting to run.
    bool Unregister();

  private:
    class Node final : public CancellationCallback {
      public:
        Node(CancellationToken token, std::function<void()> callback)
            : token_(std::move(token)), callback_(std::move(callback)) {}
        // Leaves the token's list while token_ still keeps that list alive.
        ~Node() { Unlink(); }
        void OnCanceled() override;

        CancellationToken token_;
        std::function<void()> callback_;
    };

    // The node has a stable address for the token's list while the registration moves.
    std::unique_ptr<Node> node_;
};

}  // namespace Engine

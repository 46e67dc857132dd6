#pragma once

// The state behind a TweenRunner: the top-level tweens and sequences it owns, in creation order,
// and a table from handle number to every live node (nested ones too), through which handles find
// their node or learn that it is gone. Handles hold it weakly, so they outlive the runner safely.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {

class TweenNode;

class TweenRegistry {
  public:
    TweenRegistry() = default;
    ~TweenRegistry();
    TweenRegistry(const TweenRegistry&) = delete;
    TweenRegistry& operator=(const TweenRegistry&) = delete;

    // Called by every node at construction and destruction.
    std::uint64_t Register(TweenNode& node);
    void Unregister(std::uint64_t handle);

    // The live node with that handle, or null once it is finished, killed or destroyed.
    TweenNode* Find(std::uint64_t handle) const;

    // Takes a new node as a top-level one; it plays from the next Update.
    void AddRoot(std::unique_ptr<TweenNode> node);
    // Hands a top-level node over to a sequence; null when it is not a top-level node.
    std::unique_ptr<TweenNode> DetachRoot(std::uint64_t handle);

    // Advances every top-level node that existed when the call began. A node whose callback throws
    // is logged and killed; the others play on. Finished and killed nodes are dropped afterwards.
    void Update(double delta_seconds, double unscaled_delta_seconds);

    // Kills one top-level node (a node inside a sequence is left to its sequence).
    void Kill(std::uint64_t handle, bool complete);
    // Kill the top-level nodes with that target or id, or all of them; they return how many.
    int KillByTarget(const void* target, bool complete);
    int KillById(int id, bool complete);
    int KillAll(bool complete);
    // Top-level nodes still playing or waiting for their delay.
    std::size_t RootCount() const;

  private:
    template <typename Matches>
    int KillRootsIf(Matches matches, bool complete);
    // Debug builds check that every call comes from the thread that made the runner.
    void CheckThread() const;
    // Destroys finished and killed nodes, unless a node's callback is running further up the
    // stack: then the outermost call does it.
    void DropDone();

    std::vector<std::unique_ptr<TweenNode>> roots_;
    std::unordered_map<std::uint64_t, TweenNode*> live_;
    std::uint64_t next_handle_ = 1;
    int depth_ = 0;
    std::thread::id owner_thread_ = std::this_thread::get_id();
};

}  // namespace Engine

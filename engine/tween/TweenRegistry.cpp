/*
 * Plays and stops the top-level nodes in roots_, while live_ maps handles to nodes without owning
 * them. Update and KillRootsIf walk roots_ by index with depth_ raised, because a callback may
 * add, detach or kill nodes meanwhile. Until the outermost walk ends, done nodes stay in place and
 * moved-out slots stay null; DropDone then removes both. The named kill calls differ only in the
 * predicate they give KillRootsIf.
 */
#include "engine/tween/TweenRegistry.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/base/Log.h"
#include "engine/tween/TweenNode.h"

namespace Engine {

TweenRegistry::~TweenRegistry() {
    // Nodes unregister themselves while they are destroyed, so the table must outlive them.
    roots_.clear();
}

void TweenRegistry::CheckThread() const {
    assert(std::this_thread::get_id() == owner_thread_ && "tweens are main-thread only");
}

std::uint64_t TweenRegistry::Register(TweenNode& node) {
    CheckThread();
    // Numbers start at 1 and are not reused, so a default handle's 0 matches no node.
    const std::uint64_t handle = next_handle_++;
    live_.emplace(handle, &node);
    return handle;
}

void TweenRegistry::Unregister(std::uint64_t handle) {
    live_.erase(handle);
}

TweenNode* TweenRegistry::Find(std::uint64_t handle) const {
    CheckThread();
    const auto it = live_.find(handle);
    // A done node may still be in the table, waiting for the sweep, hence the IsDone test.
    return it == live_.end() || it->second->IsDone() ? nullptr : it->second;
}

void TweenRegistry::AddRoot(std::unique_ptr<TweenNode> node) {
    roots_.push_back(std::move(node));
}

namespace {

// Marks a call that may run node callbacks, so nodes are only destroyed once it returns.
class DepthScope {
  public:
    // Depth is a count, not a flag, as a callback may call Kill while Update is still walking; the
    // destructor also restores it when an exception leaves the walk.
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

std::unique_ptr<TweenNode> TweenRegistry::DetachRoot(std::uint64_t handle) {
    for (std::unique_ptr<TweenNode>& root : roots_) {
        if (root && root->Handle() == handle) {
            // The empty slot is swept later, as an update may be walking the list.
            std::unique_ptr<TweenNode> node = std::move(root);
            DropDone();
            return node;
        }
    }
    return nullptr;
}

void TweenRegistry::Update(double delta_seconds, double unscaled_delta_seconds) {
    CheckThread();
    {
        DepthScope scope(depth_);
        // Nodes created by callbacks during this update start with the next one.
        const std::size_t count = roots_.size();
        // Indices survive a reallocation by push_back, which would invalidate iterators, and no
        // slot before count shifts while depth_ is raised.
        for (std::size_t i = 0; i < count; ++i) {
            TweenNode* node = roots_[i].get();
            if (node == nullptr || node->IsDone()) {
                continue;
            }
            try {
                node->Advance(node->unscaled ? unscaled_delta_seconds : delta_seconds);
            } catch (...) {
                Log::Exception(std::current_exception());
                // Kill(false) runs no callback, so nothing can throw again here; if on_complete
                // threw, the node is already finished and this does nothing.
                node->Kill(false);
            }
        }
    }
    // Runs after the scope has closed, as DropDone returns early while depth_ is above 0.
    DropDone();
}

template <typename Matches>
int TweenRegistry::KillRootsIf(Matches matches, bool complete) {
    CheckThread();
    int killed = 0;
    {
        DepthScope scope(depth_);
        // Completing runs callbacks, which may add roots: walk by index over the ones present now.
        const std::size_t count = roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenNode* node = roots_[i].get();
            if (node != nullptr && !node->IsDone() && matches(*node)) {
                node->Kill(complete);
                ++killed;
            }
        }
    }
    DropDone();
    return killed;
}

void TweenRegistry::Kill(std::uint64_t handle, bool complete) {
    KillRootsIf([handle](const TweenNode& node) { return node.Handle() == handle; }, complete);
}

int TweenRegistry::KillByTarget(const void* target, bool complete) {
    return KillRootsIf([target](const TweenNode& node) { return node.target == target; }, complete);
}

int TweenRegistry::KillById(int id, bool complete) {
    return KillRootsIf([id](const TweenNode& node) { return node.id == id; }, complete);
}

int TweenRegistry::KillAll(bool complete) {
    return KillRootsIf([](const TweenNode&) { return true; }, complete);
}

std::size_t TweenRegistry::RootCount() const {
    return static_cast<std::size_t>(std::count_if(
        roots_.begin(), roots_.end(), [](const auto& node) { return node != nullptr && !node->IsDone(); }));
}

void TweenRegistry::DropDone() {
    if (depth_ > 0) {
        return;
    }
    std::erase_if(roots_,
                  [](const std::unique_ptr<TweenNode>& node) { return node == nullptr || node->IsDone(); });
}

}  // namespace Engine

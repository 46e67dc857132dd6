#pragma once

// Ties GL objects held by assets to the context that made them: the device keeps the token, the
// resources a weak copy, and a resource whose context is gone drops its names without calling GL
// (deleting names of a destroyed context would touch whatever context is current).
// Main thread only.

#include <memory>

namespace Engine {

using GlContextToken = std::shared_ptr<const int>;
using GlContextWatch = std::weak_ptr<const int>;

// The base of every GL resource: the context its names belong to.
class GlResourceOwner {
  public:
    explicit GlResourceOwner(GlContextWatch context) : context_(std::move(context)) {}

    // False for names of another context (a device made before this one), which mean nothing
    // here and must be made again.
    bool MadeBy(const GlContextToken& context) const {
        return !context_.owner_before(context) && !context.owner_before(context_);
    }
    // While false, the names must not be deleted: their context is gone.
    bool ContextAlive() const { return !context_.expired(); }

  private:
    GlContextWatch context_;
};

}  // namespace Engine

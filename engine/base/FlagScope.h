#pragma once

// Sets a flag for as long as it lives, so an asynchronous flow clears its "busy" flag on every way
// out, cancellation and failures included. Main thread only.

namespace Engine {

class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace Engine

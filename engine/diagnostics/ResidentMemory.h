#pragma once

// The process's resident memory (the pages it has in RAM), read from /proc/self/statm with a
// buffer on the stack, so asking allocates nothing. 0 where it cannot be read. Any thread.

#include <cstdint>

namespace Engine {

class ResidentMemory {
  public:
    static std::uint64_t Bytes();
};

}  // namespace Engine

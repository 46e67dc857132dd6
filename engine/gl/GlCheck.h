#pragma once

// GL error checks for debug builds: LUMIVANE_GL_CHECK("what") after a group of GL calls logs
// every pending GL error with the call site and counts it. Release builds compile it away.
// Main thread only (the GL context is current there).

namespace Engine {

class GlCheck {
  public:
    // Logs and counts the pending errors; true when there were none.
    static bool Report(const char* what, const char* file, int line);
    // Errors reported since start-up.
    static int ErrorCount() { return error_count_; }

  private:
    static inline int error_count_ = 0;
};

}  // namespace Engine

#ifndef NDEBUG
#define LUMIVANE_GL_CHECK(what) ::Engine::GlCheck::Report(what, __FILE__, __LINE__)
#else
#define LUMIVANE_GL_CHECK(what) ((void)0)
#endif

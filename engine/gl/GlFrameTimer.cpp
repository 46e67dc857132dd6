/*
 * Moves each GPU query through free, running and pending. Begin starts the slot at next_, End
 * marks it pending and steps on, and TakeResult frees it by reading its value. A caller that stops
 * taking results gets no new timings once all four slots are pending.
 */
#include "engine/gl/GlFrameTimer.h"

#include <epoxy/gl.h>

namespace Engine {

GlFrameTimer::GlFrameTimer() {
    // Timer queries are core from GL 3.3 and an extension before it.
    available_ = epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
    if (available_) {
        glGenQueries(kQueries, queries_.data());
    }
}

GlFrameTimer::~GlFrameTimer() {
    if (available_) {
        glDeleteQueries(kQueries, queries_.data());
    }
}

void GlFrameTimer::Begin() {
    // Beginning a pending query again would discard its unread result.
    if (!available_ || pending_[static_cast<std::size_t>(next_)]) {
        return;
    }
    glBeginQuery(GL_TIME_ELAPSED, queries_[static_cast<std::size_t>(next_)]);
    timing_ = true;
}

void GlFrameTimer::End() {
    // After a skipped Begin no query is active, and glEndQuery would raise a GL error.
    if (!timing_) {
        return;
    }
    glEndQuery(GL_TIME_ELAPSED);
    pending_[static_cast<std::size_t>(next_)] = true;
    next_ = (next_ + 1) % kQueries;
    timing_ = false;
}

std::optional<double> GlFrameTimer::TakeResult() {
    std::optional<double> newest;
    // Oldest first, so the last one read is the newest finished frame.
    for (int k = 0; k < kQueries; ++k) {
        // With next_ at 1 the order is 1, 2, 3, 0.
        const auto slot = static_cast<std::size_t>((next_ + k) % kQueries);
        if (!pending_[slot]) {
            continue;
        }
        GLint ready = 0;
        glGetQueryObjectiv(queries_[slot], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (ready == 0) {
            break;
        }
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries_[slot], GL_QUERY_RESULT, &nanoseconds);
        pending_[slot] = false;
        newest = static_cast<double>(nanoseconds) / 1e6;
    }
    return newest;
}

}  // namespace Engine

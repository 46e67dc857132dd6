/*
 * Funnels log calls into Write, which offers each line to the listeners first, then to the
 * innermost capture, and prints it only when no capture is active. One mutex guards the listeners,
 * the capture chain, the quiet flag and the output.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

// Created on first use, so code running during static initialisation can already log.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Innermost live capture; each one links to the capture it replaced through previous_.
Log::ScopedCapture* g_capture = nullptr;
bool g_quiet = false;

struct ListenerEntry {
    Log::ListenerId id;
    Log::Listener listener;
};
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
Log::ListenerId g_last_listener_id = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message, const LogContext* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const LogContext* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const LogContext* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Exception(const std::exception& error, const LogContext* context) {
    // The cast also matches types derived from the cancellation.
    if (dynamic_cast<const OperationCanceledException*>(&error) != nullptr)
        return;
    Write(LogLevel::Exception, error.what(), context);
}

void Log::Exception(const std::exception_ptr& error, const LogContext* context) {
    if (!error)
        return;
    try {
        // Rethrown to recover the type; standard exceptions go to the overload above, which drops
        // cancellations.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        Write(LogLevel::Exception, "Unknown exception", context);
    }
}

void Log::Write(LogLevel level, std::string_view message, const LogContext* context) {
    // Read before locking, because LogContextName is virtual and the mutex is not recursive: an
    // override that logs would deadlock under the lock.
    std::string context_name = context != nullptr ? context->LogContextName() : std::string();
    std::lock_guard lock(LogMutex());
    for (const ListenerEntry& listener : Listeners())
        listener.listener(level, message, context_name);
    if (g_capture != nullptr) {
        // The name can be moved here because the listeners have already run.
        g_capture->entries_.push_back({level, std::string(message), std::move(context_name)});
        return;
    }
    if (g_quiet && level == LogLevel::Info)
        return;
    if (context_name.empty())
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    else
        std::fprintf(stderr, "[%s] %.*s (%s)\n", LevelName(level), static_cast<int>(message.size()),
                     message.data(), context_name.c_str());
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    g_quiet = quiet;
}

Log::ListenerId Log::AddListener(Listener listener) {
    std::lock_guard lock(LogMutex());
    // Incremented before use, so the first id is 1.
    Listeners().push_back({++g_last_listener_id, std::move(listener)});
    return g_last_listener_id;
}

// Waits for a Write in progress to finish. A listener must not call this from its own callback, as
// the lock is already held there.
void Log::RemoveListener(ListenerId id) {
    std::lock_guard lock(LogMutex());
    std::erase_if(Listeners(), [id](const ListenerEntry& entry) { return entry.id == id; });
}

Log::ScopedCapture::ScopedCapture() {
    std::lock_guard lock(LogMutex());
    previous_ = g_capture;
    g_capture = this;
}

Log::ScopedCapture::~ScopedCapture() {
    std::lock_guard lock(LogMutex());
    // Captures must end in reverse order of creation, as nested scopes do; otherwise this could
    // restore a pointer to a capture already gone.
    g_capture = previous_;
}

std::vector<LogEntry> Log::ScopedCapture::Entries() const {
    std::lock_guard lock(LogMutex());
    // Returns a copy made under the lock, since other threads may still be adding lines.
    return entries_;
}

bool Log::ScopedCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(LogMutex());
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void Log::ScopedCapture::Clear() {
    std::lock_guard lock(LogMutex());
    entries_.clear();
}

}  // namespace Engine

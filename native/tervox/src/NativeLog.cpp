/*
 * Formats each line once and hands it to the installed sink, or, when there is none, appends
 * errors to a file and drops info lines. The sink pointer is atomic, so it can be swapped while
 * other threads log; the mutex covers only the file.
 */
#include "NativeLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace tervox {
namespace {

std::atomic<TervoxLogSink> sink{nullptr};
std::mutex file_lock;

void Write(const char* level, const std::string& line, bool to_file) {
    const std::string text = std::string("[Tervox] ") + level + ": " + line;
    // Loaded once, so a concurrent SetSink(nullptr) cannot make the call go through null.
    if (TervoxLogSink current = sink.load(std::memory_order_acquire)) {
        current(text.c_str());
        return;
    }
    if (!to_file) {
        return;
    }
    std::lock_guard guard(file_lock);
    if (std::FILE* file = std::fopen("AudioOutput.log", "a")) {
        std::fprintf(file, "%s\n", text.c_str());
        std::fclose(file);
    }
}

}  // namespace

void NativeLog::SetSink(TervoxLogSink new_sink) {
    sink.store(new_sink, std::memory_order_release);
}

void NativeLog::Info(const std::string& line) {
    Write("info", line, false);
}

void NativeLog::Error(const std::string& line) {
    Write("error", line, true);
}

}  // namespace tervox

#pragma once

// The library's log: lines go to the sink installed with Tervox_SetDebugLogFunction; without one,
// warnings and errors are appended to "AudioOutput.log" in the working folder.
//
// Threads: any thread but the audio thread (it formats strings).

#include <string>

extern "C" typedef void (*TervoxLogSink)(const char*);

namespace tervox {

class NativeLog {
  public:
    static void SetSink(TervoxLogSink sink);
    static void Info(const std::string& line);
    static void Error(const std::string& line);
};

}  // namespace tervox

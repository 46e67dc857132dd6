#pragma once

// The state one request shares between the main thread and the web worker: the transfer handle
// with the strings it points into, the reply as it arrives, and the hand-over of the finished
// response. The main thread creates it, the worker drives and finishes it, and the main thread
// takes the response once IsDone. Attach, Detach, RequestAbort and IsDone may be called from any
// thread; Finish and the reply buffer belong to the worker while the transfer runs.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

typedef void CURL;
struct curl_slist;

namespace Engine {

class MainThreadScheduler;

class WebTransfer {
  public:
    explicit WebTransfer(const WebRequest& request);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    CURL* Handle() const { return handle_; }

    // While attached, finishing wakes the scheduler so its waits look at the transfer again.
    void Attach(MainThreadScheduler& scheduler);
    void Detach();

    void RequestAbort() { abort_requested_.store(true, std::memory_order_release); }
    bool IsAbortRequested() const { return abort_requested_.load(std::memory_order_acquire); }

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The finished response, moved out. Main thread, after IsDone.
    WebResponse TakeResponse() { return std::move(response_); }

    // Worker: ends the transfer with curl's result code.
    void Finish(int curl_code);

  private:
    static std::size_t OnReply(char* data, std::size_t size, std::size_t count, void* self);

    CURL* handle_ = nullptr;
    curl_slist* header_list_ = nullptr;
    std::string url_;
    std::string body_;
    std::size_t max_reply_bytes_;
    bool reply_too_large_ = false;
    std::string reply_;
    char error_buffer_[256] = {};
    WebResponse response_;

    std::atomic<bool> abort_requested_{false};
    std::atomic<bool> done_{false};
    std::mutex attach_mutex_;
    MainThreadScheduler* waiting_scheduler_ = nullptr;
};

}  // namespace Engine

#pragma once

// The one web worker of the process: a thread that drives every running transfer through one
// curl multi handle and finishes each where it ends (or where its abort was requested). It starts
// with the first request and stops at process exit, dropping what still runs. Start and Wake may
// be called from any thread.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/WebTransfer.h"

typedef void CURLM;

namespace Engine {

class WebTransferThread {
  public:
    static WebTransferThread& Instance();

    ~WebTransferThread();
    WebTransferThread(const WebTransferThread&) = delete;
    WebTransferThread& operator=(const WebTransferThread&) = delete;

    // Creates the transfer of the request and queues it.
    std::shared_ptr<WebTransfer> Start(const WebRequest& request);
    // Makes the worker look at its transfers now (after an abort request).
    void Wake();

  private:
    WebTransferThread();
    void Loop();
    // Worker: moves queued transfers into the multi handle and drops aborted ones.
    bool TakeQueued();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<WebTransfer>> queued_;
    bool stopping_ = false;
    std::vector<std::shared_ptr<WebTransfer>> running_;
    std::thread thread_;
};

}  // namespace Engine

/*
 * Runs all transfers on one thread around a curl multi handle. Start puts a transfer in queued_
 * under the mutex and wakes the worker; each pass of Loop takes the queue over, drops aborted
 * transfers, lets curl work, finishes what ended and sleeps. While the worker runs, running_ and
 * the multi handle are its alone, except for curl_multi_wakeup, which curl allows from any thread.
 */
#include "engine/web/WebTransferThread.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

// The longest the worker sleeps before it looks at abort requests again on its own.
constexpr int kPollMs = 100;

}  // namespace

WebTransferThread& WebTransferThread::Instance() {
    static WebTransferThread instance;
    return instance;
}

WebTransferThread::WebTransferThread() {
    // Global set-up is not thread-safe, so it runs here, before any transfer handle exists.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw InvalidOperationException("The web layer could not be initialised.");
    multi_ = curl_multi_init();
    if (multi_ == nullptr)
        throw InvalidOperationException("The web layer could not be initialised.");
    // Started last, because Loop uses multi_ at once.
    thread_ = std::thread([this] { Loop(); });
}

WebTransferThread::~WebTransferThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // After the join no other thread touches running_ or the multi handle, so both can be taken
    // apart here without the lock.
    thread_.join();
    for (const std::shared_ptr<WebTransfer>& transfer : running_)
        curl_multi_remove_handle(multi_, transfer->Handle());
    running_.clear();
    queued_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

std::shared_ptr<WebTransfer> WebTransferThread::Start(const WebRequest& request) {
    // Built on the caller's thread and outside the lock, so a failed set-up throws to the caller
    // and nothing is queued.
    auto transfer = std::make_shared<WebTransfer>(request);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(transfer);
    }
    Wake();
    return transfer;
}

void WebTransferThread::Wake() {
    curl_multi_wakeup(multi_);
}

bool WebTransferThread::TakeQueued() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        for (std::shared_ptr<WebTransfer>& transfer : queued_) {
            curl_multi_add_handle(multi_, transfer->Handle());
            running_.push_back(std::move(transfer));
        }
        queued_.clear();
    }
    // Runs after the queue is taken over, so a transfer aborted while still queued is added,
    // removed and finished in the same pass. Finish is called without holding mutex_.
    std::erase_if(running_, [this](const std::shared_ptr<WebTransfer>& transfer) {
        if (!transfer->IsAbortRequested())
            return false;
        curl_multi_remove_handle(multi_, transfer->Handle());
        transfer->Finish(CURLE_ABORTED_BY_CALLBACK);
        return true;
    });
    return true;
}

void WebTransferThread::Loop() {
    while (TakeQueued()) {
        int still_running = 0;
        curl_multi_perform(multi_, &still_running);
        int messages_left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &messages_left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Both values are copied out first, because removing the handle invalidates the
            // message.
            CURL* handle = message->easy_handle;
            const CURLcode code = message->data.result;
            const auto found = std::find_if(running_.begin(), running_.end(), [handle](const auto& transfer) {
                return transfer->Handle() == handle;
            });
            curl_multi_remove_handle(multi_, handle);
            if (found == running_.end())
                continue;
            (*found)->Finish(code);
            running_.erase(found);
        }
        // Sleeps until there is network activity, a wake-up or the limit. A wake-up sent before
        // this call still ends it at once, so a transfer queued during the pass does not wait.
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
}

}  // namespace Engine

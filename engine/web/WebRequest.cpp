/*
 * Collects a method, URL, headers and body, and sends them as a coroutine that resumes on the main
 * thread. Send hands the request to the transfer thread, suspends on an awaiter that checks for
 * completion at Update, then takes the response from the shared transfer.
 */
#include "engine/web/WebRequest.h"

#include <strings.h>

#include <memory>

#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/SchedulerAwaiter.h"
#include "engine/web/WebTransfer.h"
#include "engine/web/WebTransferThread.h"

namespace Engine {
namespace {

// Waits at Update until the worker has finished the transfer; the worker's wake-up post makes a
// scheduler waiting for work look again. Leaving the await early (cancellation, shutdown) aborts
// the transfer, since nobody will read its reply.
class TransferAwaiter final : public SchedulerAwaiter {
  public:
    TransferAwaiter(std::shared_ptr<WebTransfer> transfer, CancellationToken token)
        : SchedulerAwaiter(PlayerLoopTiming::Update, std::move(token)), transfer_(std::move(transfer)) {}
    ~TransferAwaiter() {
        // Runs on normal completion too, which needs no abort. Wake lets the transfer thread
        // notice the abort request.
        transfer_->Detach();
        if (!transfer_->IsDone()) {
            transfer_->RequestAbort();
            WebTransferThread::Instance().Wake();
        }
    }

    void await_suspend(std::coroutine_handle<> continuation) {
        SchedulerAwaiter::await_suspend(continuation);
        transfer_->Attach(*MainThreadScheduler::Current());
    }

  private:
    bool IsOverAtStart() override { return transfer_->IsDone(); }
    bool IsOver() override { return transfer_->IsDone(); }

    std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace

WebRequest::WebRequest(WebMethod method, std::string url) : method_(method), url_(std::move(url)) {}

void WebRequest::SetHeader(std::string name, std::string value) {
    for (Header& header : headers_) {
        // HTTP header names ignore case, so setting "content-type" after "Content-Type" replaces
        // the value and keeps the first spelling.
        if (strcasecmp(header.name.c_str(), name.c_str()) == 0) {
            header.value = std::move(value);
            return;
        }
    }
    headers_.push_back({std::move(name), std::move(value)});
}

void WebRequest::SetBody(std::string bytes, std::string content_type) {
    // A separate flag, so an empty string still counts as a body that was set.
    has_body_ = true;
    body_ = std::move(bytes);
    SetHeader("Content-Type", std::move(content_type));
}

Task<WebResponse> WebRequest::SendAsync(CancellationToken token) const {
    // Send takes the request by value: the copy lives in the coroutine, so the caller may change
    // or destroy this object while the transfer runs.
    return Send(*this, std::move(token));
}

Task<WebResponse> WebRequest::Send(WebRequest request, CancellationToken token) {
    MainThreadScheduler::CheckMainThread("Sending a web request");
    // A token cancelled beforehand throws here, before any transfer is started.
    token.ThrowIfCancellationRequested();
    std::shared_ptr<WebTransfer> transfer = WebTransferThread::Instance().Start(request);
    // The awaiter is destroyed when this statement ends; the local shared pointer keeps the
    // transfer alive for the response.
    co_await TransferAwaiter(transfer, std::move(token));
    co_return transfer->TakeResponse();
}

}  // namespace Engine

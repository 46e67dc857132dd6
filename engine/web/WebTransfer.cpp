/*
 * Builds a curl easy handle from a request, gathers the reply as curl delivers it and turns the
 * outcome into one WebResponse. The constructor does all the set-up, curl hands each piece of the
 * body to OnReply, and Finish chooses the result and publishes it through done_. A waiting
 * scheduler is woken with an empty task, posted by Finish, or by Attach when the transfer is
 * already done.
 */
#include "engine/web/WebTransfer.h"

#include <curl/curl.h>
#include <strings.h>

#include "engine/base/Exceptions.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

WebTransfer::WebTransfer(const WebRequest& request)
    : url_(request.Url()), body_(request.Body()), max_reply_bytes_(request.MaxReplyBytes()) {
    handle_ = curl_easy_init();
    if (handle_ == nullptr)
        throw InvalidOperationException("The web request could not be created.");
    curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals cannot reach a worker thread safely; time-outs are handled without them.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout().count()));
    // Lets curl refuse a reply whose announced length is above the cap; OnReply counts the bytes
    // that really arrive, which also covers replies that announce no length.
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_reply_bytes_));
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &WebTransfer::OnReply);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error_buffer_);
    if (request.Method() == WebMethod::Post) {
        curl_easy_setopt(handle_, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the bytes, so body_ must stay unchanged while
        // the transfer runs.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data());
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    } else {
        curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    }

    // An empty "Expect:" keeps curl from waiting for a 100 reply before a large body; an empty
    // "Accept:" drops curl's own when the request sets none.
    bool has_accept = false;
    for (const WebRequest::Header& header : request.Headers()) {
        has_accept = has_accept || strcasecmp(header.name.c_str(), "Accept") == 0;
        header_list_ = curl_slist_append(header_list_, (header.name + ": " + header.value).c_str());
    }
    header_list_ = curl_slist_append(header_list_, "Expect:");
    if (!has_accept)
        header_list_ = curl_slist_append(header_list_, "Accept:");
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, header_list_);
}

// The handle goes first because it still refers to the header list, which curl does not copy.
WebTransfer::~WebTransfer() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(header_list_);
}

void WebTransfer::Attach(MainThreadScheduler& scheduler) {
    // Finish sets done_ before it takes this lock. Either IsDone is already true here and Attach
    // posts, or Finish gets the lock later and finds the scheduler, so no wake-up is lost. Both
    // may post, which only costs an extra empty task.
    std::lock_guard lock(attach_mutex_);
    waiting_scheduler_ = &scheduler;
    if (IsDone())
        scheduler.Post([] {});
}

void WebTransfer::Detach() {
    std::lock_guard lock(attach_mutex_);
    waiting_scheduler_ = nullptr;
}

std::size_t WebTransfer::OnReply(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    const std::size_t bytes = size * count;
    // A reply of exactly the cap passes. With a cap of 1000 and 900 bytes held, a piece of 100 is
    // kept and one of 101 is refused whole.
    if (transfer.reply_.size() + bytes > transfer.max_reply_bytes_) {
        transfer.reply_too_large_ = true;
        return 0;  // Makes curl end the transfer with a write error.
    }
    transfer.reply_.append(data, bytes);
    return bytes;
}

void WebTransfer::Finish(int curl_code) {
    const auto code = static_cast<CURLcode>(curl_code);
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    response_.status_code = status;
    // Tested before the general failure, since a refusal by OnReply arrives as a write error whose
    // text would not mention the size.
    if (reply_too_large_ || code == CURLE_FILESIZE_EXCEEDED) {
        response_.result = WebResult::ConnectionError;
        response_.error = "The reply is larger than " + std::to_string(max_reply_bytes_) + " bytes.";
    } else if (code != CURLE_OK) {
        response_.result = WebResult::ConnectionError;
        response_.error = error_buffer_[0] != '\0' ? error_buffer_ : curl_easy_strerror(code);
    } else if (status >= 400) {
        response_.result = WebResult::ProtocolError;
        response_.error = "HTTP " + std::to_string(status);
        response_.text = std::move(reply_);
    } else {
        response_.result = WebResult::Success;
        response_.text = std::move(reply_);
    }
    // Stored only once response_ is complete: the release pairs with the acquire in IsDone, so a
    // thread that sees true can read the whole response.
    done_.store(true, std::memory_order_release);
    std::lock_guard lock(attach_mutex_);
    if (waiting_scheduler_ != nullptr)
        waiting_scheduler_->Post([] {});
}

}  // namespace Engine

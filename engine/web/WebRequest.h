#pragma once

// One HTTP request (GET or POST, headers, an optional body) sent with SendAsync, which completes
// on the main thread's task flow. The transfer runs on the web worker thread and never blocks the
// main thread; cancelling the token ends the await at once with OperationCanceledException and
// aborts the transfer. TLS peer and host verification are always on, redirects are never
// followed and the reply is capped; nothing about a request (headers, body, reply) is logged.
// Build and send on the main thread.

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/web/WebResponse.h"

namespace Engine {

enum class WebMethod { Get, Post };

class WebRequest {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr std::size_t kDefaultMaxReplyBytes = 1024 * 1024;

    struct Header {
        std::string name;
        std::string value;
    };

    WebRequest(WebMethod method, std::string url);

    // Replaces a header of the same name (names compare without regard to case).
    void SetHeader(std::string name, std::string value);
    // The body's bytes, sent with the content type (an empty body is still sent, with the type).
    void SetBody(std::string bytes, std::string content_type);
    // The whole transfer, connection included, must end within the time-out.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // A reply with more bytes than this ends as a connection error.
    void SetMaxReplyBytes(std::size_t bytes) { max_reply_bytes_ = bytes; }

    WebMethod Method() const { return method_; }
    const std::string& Url() const { return url_; }
    const std::vector<Header>& Headers() const { return headers_; }
    bool HasBody() const { return has_body_; }
    const std::string& Body() const { return body_; }
    std::chrono::milliseconds Timeout() const { return timeout_; }
    std::size_t MaxReplyBytes() const { return max_reply_bytes_; }

    // Sends a copy of the request. Transport failures and error statuses are results, not
    // exceptions; only a cancellation throws.
    Task<WebResponse> SendAsync(CancellationToken token) const;

  private:
    static Task<WebResponse> Send(WebRequest request, CancellationToken token);

    WebMethod method_;
    std::string url_;
    std::vector<Header> headers_;
    bool has_body_ = false;
    std::string body_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::size_t max_reply_bytes_ = kDefaultMaxReplyBytes;
};

}  // namespace Engine

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/web/WebRequest.h"
#include "support/UnusedLoopbackPort.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Lumivane::Testing::UnusedLoopbackPort;

// A loopback server on an ephemeral port whose "/hold" handler blocks until the test lets it go,
// and which records the headers and body of the last request it saw.
class WebRequestTest : public ::testing::Test {
  protected:
    WebRequestTest() {
        server_.Get("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("echo", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("posted", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("<html>broken</html>", "text/html");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/echo");
        });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            response.set_content("late", "text/plain");
        });
        // One request per connection, so stopping never waits for an idle connection to time out.
        server_.set_keep_alive_max_count(1);
        // Bound means listening: requests queue in the backlog until the thread starts serving.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be lost.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~WebRequestTest() override {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Pumps the scheduler, waiting a bounded time for the worker's posts, until the task ends.
    WebResponse Await(Task<WebResponse>& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            scheduler_.WaitForPostedWorkForTesting(50ms);
            scheduler_.Run(PlayerLoopTiming::Update);
        }
        return task.ResultForTesting();
    }

    void WaitUntilHeld(int count) {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, 5s, [&] { return held_ >= count; }));
    }

    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        last_ = request;
    }
    httplib::Request Last() {
        std::lock_guard lock(mutex_);
        return last_;
    }

    MainThreadScheduler scheduler_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
    httplib::Request last_;
};

// A GET carries exactly the headers set on it (curl adds no Accept of its own) and no body type;
// a POST carries its body with its content type; both complete on the main thread.
TEST_F(WebRequestTest, SendsHeadersAndBodyAndReadsTheReply) {
    WebRequest get(WebMethod::Get, Url("/echo"));
    get.SetHeader("X-Probe", "one");
    get.SetHeader("x-probe", "two");
    Task<WebResponse> get_task = get.SendAsync({});
    const WebResponse got = Await(get_task);
    EXPECT_EQ(got.result, WebResult::Success);
    EXPECT_EQ(got.status_code, 200);
    EXPECT_EQ(got.text, "echo");
    EXPECT_TRUE(got.error.empty());
    httplib::Request seen = Last();
    EXPECT_EQ(seen.get_header_value("X-Probe"), "two");
    EXPECT_EQ(seen.get_header_value_count("X-Probe"), 1u);
    EXPECT_FALSE(seen.has_header("Accept"));
    EXPECT_FALSE(seen.has_header("Content-Type"));

    WebRequest post(WebMethod::Post, Url("/echo"));
    post.SetBody("{\"a\":1}", "application/json");
    Task<WebResponse> post_task = post.SendAsync({});
    const WebResponse posted = Await(post_task);
    EXPECT_EQ(posted.text, "posted");
    seen = Last();
    EXPECT_EQ(seen.body, "{\"a\":1}");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
}

// Every way a request can end without a clean reply, as the result it reports.
TEST_F(WebRequestTest, ReportsErrorStatusesAndTransportFailures) {
    struct Case {
        const char* name;
        std::string url;
        std::size_t max_reply_bytes;
        std::chrono::milliseconds timeout;
        WebResult result;
        long status;
        std::string text;
        std::string error_part;
    };
    const int closed_port = UnusedLoopbackPort();
    const Case cases[] = {
        {"error status keeps its body", Url("/fail"), 1024, 5s, WebResult::ProtocolError, 500,
         "<html>broken</html>", "HTTP 500"},
        {"redirect is not followed", Url("/moved"), 1024, 5s, WebResult::Success, 302, "", ""},
        {"reply above the cap", Url("/big"), 1024, 5s, WebResult::ConnectionError, 200, "",
         "larger than 1024 bytes"},
        {"refused port", "http://127.0.0.1:" + std::to_string(closed_port) + "/echo", 1024, 5s,
         WebResult::ConnectionError, 0, "", "onnect"},
        {"time-out", Url("/hold"), 1024, 200ms, WebResult::ConnectionError, 0, "", "timed out"},
        {"unsupported scheme", "ftp://127.0.0.1/echo", 1024, 5s, WebResult::ConnectionError, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request(WebMethod::Get, c.url);
        request.SetMaxReplyBytes(c.max_reply_bytes);
        request.SetTimeout(c.timeout);
        Task<WebResponse> task = request.SendAsync({});
        const WebResponse response = Await(task);
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.status_code, c.status);
        EXPECT_EQ(response.text, c.text);
        if (c.result != WebResult::Success) {
            EXPECT_NE(response.error.find(c.error_part), std::string::npos) << response.error;
        }
    }
}

// Cancelling mid-request ends the await at once with a cancellation, before the server answers;
// the worker drops the transfer and serves the next request normally.
TEST_F(WebRequestTest, CancellationEndsTheAwaitMidRequest) {
    CancellationTokenSource source;
    Task<WebResponse> held = WebRequest(WebMethod::Get, Url("/hold")).SendAsync(source.Token());
    WaitUntilHeld(1);
    scheduler_.Run(PlayerLoopTiming::Update);
    ASSERT_FALSE(held.IsCompleted());
    source.Cancel();
    ASSERT_TRUE(held.IsCompleted());
    EXPECT_THROW(held.ResultForTesting(), OperationCanceledException);

    Task<WebResponse> next = WebRequest(WebMethod::Get, Url("/echo")).SendAsync({});
    EXPECT_EQ(Await(next).text, "echo");

    CancellationTokenSource already;
    already.Cancel();
    Task<WebResponse> never = WebRequest(WebMethod::Get, Url("/echo")).SendAsync(already.Token());
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_THROW(never.ResultForTesting(), OperationCanceledException);
}

}  // namespace
}  // namespace Engine

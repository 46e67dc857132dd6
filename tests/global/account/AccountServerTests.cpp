// The local account service against clients that misbehave: heads trickled a byte at a time, bodies
// far larger than any request, and users files with statuses it does not know. Everything runs on
// loopback with short deadlines, so each case ends within a few seconds.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/account_server/AccountServer.h"

namespace Lumivane::Tools {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPassword = "correct horse 7";

// A raw loopback connection, for requests no well-behaved client would send.
class RawConnection {
  public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What arrives within `wait`, up to the peer's close.
    std::string Receive(std::chrono::milliseconds wait) {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + wait;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < until) {
            pollfd ready{socket_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }
    // True once the peer has closed or reset the connection.
    bool Closed() {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0)
            return false;
        char byte = 0;
        return ::recv(socket_, &byte, 1, MSG_DONTWAIT) <= 0;
    }

  private:
    int socket_;
    bool connected_ = false;
};

class AccountServerTest : public ::testing::Test {
  protected:
    void Start(AccountServer::Options options = {}) {
        server_ = std::make_unique<AccountServer>(options);
        server_->AddUser({"alice", kPassword, "active"});
        port_ = server_->Start(0);
    }
    int Login() {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(2s);
        client.set_read_timeout(2s);
        const auto reply = client.Post("/api/auth/login",
                                       R"({"username":"alice","password":")" + std::string(kPassword) +
                                           R"(","deviceSerial":"linux-test"})",
                                       "application/json");
        return reply ? reply->status : -1;
    }

    std::unique_ptr<AccountServer> server_;
    int port_ = 0;
};

// Twenty clients that trickle their request heads a byte at a time lock nobody out: a login during
// them succeeds at once, and each of them is cut off once its head deadline has passed.
TEST_F(AccountServerTest, TrickledHeadsAreCutOffAndLockNobodyOut) {
    AccountServer::Options options;
    // Longer than a login's own head takes on a loaded sanitizer run, shorter than the trickle.
    options.head_deadline = 1s;
    Start(options);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port_));
        ASSERT_TRUE(slow.back()->Connected());
    }
    std::atomic<bool> trickling = true;
    std::thread trickler([&] {
        const std::string head = "POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (std::size_t i = 0; trickling && i < head.size(); ++i) {
            for (auto& connection : slow)
                connection->Send(head.substr(i, 1));
            std::this_thread::sleep_for(50ms);
        }
    });
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(Login(), 200);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);

    const auto deadline = began + 4s;
    std::size_t closed = 0;
    while (closed < slow.size() && std::chrono::steady_clock::now() < deadline) {
        closed = 0;
        for (auto& connection : slow)
            closed += connection->Closed() ? 1 : 0;
        std::this_thread::sleep_for(20ms);
    }
    trickling = false;
    trickler.join();
    EXPECT_EQ(closed, slow.size());
    EXPECT_EQ(Login(), 200);
}

// A body declared larger than 64 KiB is refused with 413 before it is sent; one at the limit is read.
TEST_F(AccountServerTest, BodiesOverTheLimitAreRefusedUnread) {
    Start();
    RawConnection huge(port_);
    ASSERT_TRUE(
        huge.Send("POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                  "Content-Length: 104857600\r\n\r\n{\"username\":"));
    const std::string reply = huge.Receive(2s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 80);
    EXPECT_NE(reply.find("40000"), std::string::npos);

    httplib::Client client("127.0.0.1", port_);
    const auto at_limit = client.Post("/api/auth/login", std::string(64 * 1024, ' '), "application/json");
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(at_limit->status, 400);
    const auto over = client.Post("/api/auth/login", std::string(64 * 1024 + 1, ' '), "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
}

// A users file with a status the service does not know is refused, naming the entry and the
// statuses it knows; the known ones read.
TEST(AccountServerUsersFileTest, UnknownStatusesAreRefused) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumivane-users-" + std::to_string(::getpid()) + ".json");
    const auto read = [&](const std::string& text) {
        std::ofstream(file) << text;
        return AccountServer::ReadUsersFile(file);
    };
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"([{"username":"ann","password":"a"},{"username":"bob","password":"b","status":"Active"}])",
         R"(user 2 ("bob") has the status "Active")"},
        {R"([{"username":"cy","password":"c","status":5}])", R"(user 1 ("cy") has the status 5)"},
    };
    for (const auto& [text, naming] : bad) {
        SCOPED_TRACE(text);
        try {
            read(text);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(naming), std::string::npos) << message;
            EXPECT_NE(message.find(R"("active", "disabled", "forbidden")"), std::string::npos) << message;
        }
    }
    const auto users =
        read(R"([{"username":"a","password":"a"},{"username":"d","password":"d","status":"disabled"},)"
             R"({"username":"f","password":"f","status":"forbidden"}])");
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0].status, "active");
    EXPECT_EQ(users[2].status, "forbidden");
    std::filesystem::remove(file);
    AccountServer server({});
    EXPECT_THROW(server.AddUser({"e", "e", "Active"}), std::invalid_argument);
}

// With test control, a scripted code answers the next login in the service's own envelope, and the
// stats count every login request served, scripted and refused ones included; without it neither
// endpoint exists.
TEST_F(AccountServerTest, TestControlScriptsCodesAndCountsLogins) {
    AccountServer::Options options;
    options.test_control = true;
    Start(options);
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(2s);
    const auto scripted = client.Post("/test/script", R"({"status":429,"code":42900})", "application/json");
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->status, 204);
    const auto refused = client.Post("/api/auth/login", R"({"username":"alice"})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->body, R"({"code":42900,"data":null,"message":"scripted"})");
    EXPECT_EQ(Login(), 200);
    EXPECT_EQ(server_->LoginRequestCount(), 2);
    const auto stats = client.Get("/test/stats");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->body, R"({"loginRequests":2})");

    server_->Stop();
    Start();
    httplib::Client plain("127.0.0.1", port_);
    const auto closed = plain.Get("/test/stats");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, 404);
}

}  // namespace
}  // namespace Lumivane::Tools

#pragma once

// A small account service that speaks the game's account API on 127.0.0.1: login with salted
// PBKDF2 password hashes (the passwords themselves are dropped once hashed), bearer tokens with
// an expiry and the device serial they were issued to, the profile call and the service's error
// codes. For tests it can be told to answer the next requests with any status and body, after a
// delay (a test-control endpoint, off unless asked for, and on loopback like everything else).
// Request heads have a total deadline, bodies over 64 KiB are refused with 413 before they are read,
// and many connections are served at once, so slow or greedy clients cannot lock others out.
// Not the real service: no registration, nothing persisted. With a site folder it also stands in
// for the game's web site: GET /version and /changelog/{en,zh,ja} answer the plain text of
// version.txt and changelog/<code>.txt of that folder (404 for a missing file), read at each
// request, so one process serves both. Any thread; handlers run on the server's own threads under
// one lock.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Lumivane::Tools {

class AccountServer {
  public:
    struct User {
        std::string username;
        std::string password;
        std::string status = "active";
    };

    // An answer given instead of the service's own to the next API request.
    struct ScriptedReply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    // What the service saw of the last API request (test control only).
    struct SeenRequest {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Options {
        std::chrono::seconds token_lifetime{3600};
        bool test_control = false;
        // A connection whose request head has not arrived this long after it opened is closed.
        std::chrono::milliseconds head_deadline{3000};
        // The web site's files; empty serves no site.
        std::filesystem::path site_dir{};
    };

    explicit AccountServer(Options options);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Reads a JSON array of {"username", "password", "status"}; a status is "active" (the default),
    // "disabled" or "forbidden". Throws std::runtime_error naming the file and the entry.
    static std::vector<User> ReadUsersFile(const std::filesystem::path& path);
    // Keeps a salted hash of the password, never the password. An unknown status throws
    // std::invalid_argument.
    void AddUser(const User& user);

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a thread of its own; returns the
    // port. Throws std::runtime_error when the port cannot be bound.
    int Start(int port);
    void Stop();

    void ScriptReply(ScriptedReply reply);
    std::optional<SeenRequest> LastRequest();
    // Login requests answered so far, scripted answers and refusals included.
    int LoginRequestCount();

  private:
    class HeadWatcher;
    struct StoredUser {
        std::int64_t id = 0;
        std::string username;
        std::string status;
        std::vector<unsigned char> salt;
        std::vector<unsigned char> hash;
    };
    struct Session {
        std::string username;
        std::string device_serial;
        std::chrono::system_clock::time_point expires_at;
        bool revoked = false;
    };

    void Record(const httplib::Request& request);
    // True when a scripted reply answered the request.
    bool AnswerScripted(httplib::Response& response);
    void HandleLogin(const httplib::Request& request, httplib::Response& response);
    void HandleProfile(const httplib::Request& request, httplib::Response& response);
    void HandleScript(const httplib::Request& request, httplib::Response& response);
    void HandleStats(httplib::Response& response);
    // Answers with the text of the site folder's file, or 404.
    void ServeSiteFile(const std::filesystem::path& relative, httplib::Response& response);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    // Set while serving; under mutex_.
    std::unique_ptr<HeadWatcher> head_watcher_;
    std::thread thread_;

    std::mutex mutex_;
    // Wakes delayed scripted replies when the server stops.
    std::condition_variable stopped_signal_;
    bool stopped_ = false;
    std::map<std::string, StoredUser> users_;
    std::map<std::string, Session> sessions_;
    std::deque<ScriptedReply> scripted_;
    std::optional<SeenRequest> last_request_;
    int login_requests_ = 0;
};

}  // namespace Lumivane::Tools

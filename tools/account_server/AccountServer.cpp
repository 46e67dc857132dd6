#include "AccountServer.h"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "utilities/account/DateTimeOffset.h"

namespace Lumivane::Tools {
namespace {

using nlohmann::json;

constexpr int kHashIterations = 60000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kTokenBytes = 32;

// The service's codes, as the game's client reads them.
constexpr int kValidationFailed = 40000;
constexpr int kUnauthorized = 40100;
constexpr int kInvalidCredentials = 40101;
constexpr int kSessionRevoked = 40102;
constexpr int kTokenUsedOnOtherDevice = 40103;
constexpr int kForbidden = 40300;
constexpr int kAccountDisabled = 40301;

// Statuses an account may have, and the code each refuses a sign-in with (0: none).
constexpr std::pair<const char*, int> kStatuses[] = {
    {"active", 0},
    {"disabled", kAccountDisabled},
    {"forbidden", kForbidden},
};
// Requests this service answers are a few hundred bytes; larger bodies are refused unread.
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
// Connections served at once: many more than slow clients are likely to hold, since each holds a
// worker until its head deadline at most.
constexpr std::size_t kWorkers = 64;

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

std::vector<unsigned char> HashPassword(const std::string& password, const std::vector<unsigned char>& salt) {
    std::vector<unsigned char> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kHashIterations, EVP_sha256(),
                          static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return hash;
}

std::string Hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (unsigned char byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

void Reply(httplib::Response& response,
           int status,
           int code,
           const std::string& message,
           json data = nullptr) {
    response.status = status;
    response.set_content(json{{"code", code}, {"message", message}, {"data", std::move(data)}}.dump(),
                         "application/json");
}

json UserJson(std::int64_t id, const std::string& username, const std::string& status) {
    return json{{"id", id}, {"username", username}, {"status", status}};
}

// The code a user's status refuses with, or 0 for an active account; none for an unknown status.
std::optional<int> StatusRefusal(const std::string& status) {
    for (const auto& [name, refusal] : kStatuses) {
        if (status == name)
            return refusal;
    }
    return std::nullopt;
}

// A Content-Length above the limit; a malformed one is left to the library to refuse.
bool DeclaresLargeBody(const std::string& length) {
    if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::size_t digits = length.size() - std::min(length.size(), length.find_first_not_of('0'));
    return digits > 9 || std::stoull(length) > kMaxBodyBytes;
}

std::string AllowedStatuses() {
    std::string text;
    for (const auto& [name, refusal] : kStatuses)
        text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return text;
}

}  // namespace

// Gives every connection a total deadline for its request head. The library's read time-out runs
// per read, so a client that trickles its head a byte at a time would hold a worker for as long as
// it likes, and the library offers no hook on an accepted connection. So a watcher reads the
// kernel's table of TCP sockets for those accepted on the service's port, finds their descriptors
// through /proc/self/fd, and shuts down each one whose head has not arrived in time. It never
// duplicates or closes a descriptor (closing a duplicate of a file would drop the locks other code
// holds on it), and it checks that the number still names the same socket just before the shutdown.
class AccountServer::HeadWatcher {
  public:
    HeadWatcher(int port, std::chrono::milliseconds deadline)
        : port_(port), deadline_(deadline), thread_([this] { Watch(); }) {}
    ~HeadWatcher() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // The head of the request on the connection from this port has arrived.
    void HeadArrived(int remote_port) {
        std::lock_guard lock(mutex_);
        arrived_ports_.push_back(remote_port);
    }

  private:
    struct Connection {
        int peer_port;
        std::chrono::steady_clock::time_point deadline;
        bool done;
    };

    // The peer ports of the sockets accepted on the service's port, by socket inode.
    std::map<std::uint64_t, int> AcceptedSockets() const {
        std::map<std::uint64_t, int> sockets;
        std::ifstream table("/proc/self/net/tcp");
        std::string line;
        std::getline(table, line);  // The column names.
        while (std::getline(table, line)) {
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
            std::uint64_t inode = 0;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
                inode;
            const auto port_of = [](const std::string& address) {
                const std::size_t colon = address.find(':');
                return colon == std::string::npos
                           ? -1
                           : static_cast<int>(std::strtol(address.c_str() + colon + 1, nullptr, 16));
            };
            // State 0A is a listening socket.
            if (fields && inode != 0 && state != "0A" && port_of(local) == port_)
                sockets[inode] = port_of(remote);
        }
        return sockets;
    }

    // The socket inode a descriptor number names, from its /proc link ("socket:[inode]"), else 0.
    static std::uint64_t SocketInodeOf(const std::filesystem::path& link) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(link, error).string();
        if (error || target.rfind("socket:[", 0) != 0)
            return 0;
        return std::strtoull(target.c_str() + 8, nullptr, 10);
    }

    void Scan() {
        const auto now = std::chrono::steady_clock::now();
        const std::map<std::uint64_t, int> accepted = AcceptedSockets();
        std::lock_guard lock(mutex_);
        std::map<std::uint64_t, Connection> seen;
        for (const auto& [inode, peer_port] : accepted) {
            const auto known = connections_.find(inode);
            Connection connection =
                known != connections_.end() ? known->second : Connection{peer_port, now + deadline_, false};
            if (std::find(arrived_ports_.begin(), arrived_ports_.end(), peer_port) != arrived_ports_.end())
                connection.done = true;
            seen[inode] = connection;
        }
        arrived_ports_.clear();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            const std::uint64_t inode = SocketInodeOf(entry.path());
            const auto found = seen.find(inode);
            if (inode == 0 || found == seen.end() || found->second.done || found->second.deadline > now)
                continue;
            // The number may have been closed and reused since the table was read.
            if (SocketInodeOf(entry.path()) == inode)
                shutdown(std::atoi(entry.path().filename().c_str()), SHUT_RDWR);
            found->second.done = true;
        }
        connections_ = std::move(seen);
    }

    void Watch() {
        const auto period = std::max(std::chrono::milliseconds(10), deadline_ / 8);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            lock.unlock();
            Scan();
            lock.lock();
            changed_.wait_for(lock, period, [this] { return stopping_; });
        }
    }

    const int port_;
    const std::chrono::milliseconds deadline_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::uint64_t, Connection> connections_;
    // Ports whose heads arrived since the last scan.
    std::vector<int> arrived_ports_;
    std::thread thread_;
};

AccountServer::AccountServer(Options options)
    : options_(options), server_(std::make_unique<httplib::Server>()) {
    // One request per connection: stopping never waits for an idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
    // The library takes ownership of the queue it is handed.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Bodies sent in chunks have no length up front; the library stops reading them at the limit.
    server_->set_payload_max_length(kMaxBodyBytes);
    // Runs once the head has arrived and before any of the body is read.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            if (head_watcher_ != nullptr)
                head_watcher_->HeadArrived(request.remote_port);
        }
        if (DeclaresLargeBody(request.get_header_value("Content-Length"))) {
            Reply(response, 413, kValidationFailed,
                  fmt::format("The request body is larger than {} bytes.", kMaxBodyBytes));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->Post("/api/auth/login", [this](const httplib::Request& request, httplib::Response& response) {
        HandleLogin(request, response);
    });
    server_->Get("/api/users/me", [this](const httplib::Request& request, httplib::Response& response) {
        HandleProfile(request, response);
    });
    if (!options_.site_dir.empty()) {
        server_->Get("/version", [this](const httplib::Request&, httplib::Response& response) {
            ServeSiteFile("version.txt", response);
        });
        // The code is one of three fixed names, never a path taken from the request.
        server_->Get("/changelog/(en|zh|ja)", [this](const httplib::Request& request,
                                                     httplib::Response& response) {
            ServeSiteFile(std::filesystem::path("changelog") / (request.matches[1].str() + ".txt"), response);
        });
    }
    if (options_.test_control) {
        server_->Post("/test/script", [this](const httplib::Request& request, httplib::Response& response) {
            HandleScript(request, response);
        });
        server_->Get("/test/stats",
                     [this](const httplib::Request&, httplib::Response& response) { HandleStats(response); });
    }
}

AccountServer::~AccountServer() {
    Stop();
}

void AccountServer::ServeSiteFile(const std::filesystem::path& relative, httplib::Response& response) {
    std::ifstream file(options_.site_dir / relative, std::ios::binary);
    if (!file) {
        response.status = 404;
        response.set_content("Not found", "text/plain");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    response.set_content(text.str(), "text/plain; charset=utf-8");
}

std::vector<AccountServer::User> AccountServer::ReadUsersFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    const json users = json::parse(file, nullptr, false);
    if (!users.is_array())
        throw std::runtime_error(path.string() + " is not a JSON array");
    std::vector<User> result;
    for (const json& entry : users) {
        if (!entry.is_object() || !entry.contains("username") || !entry["username"].is_string() ||
            !entry.contains("password") || !entry["password"].is_string())
            throw std::runtime_error(path.string() + ": every user needs a text username and password");
        User user{entry["username"].get<std::string>(), entry["password"].get<std::string>(), "active"};
        if (entry.contains("status")) {
            // A misspelt status would otherwise refuse every sign-in without saying why.
            if (!entry["status"].is_string() || !StatusRefusal(entry["status"].get<std::string>()))
                throw std::runtime_error(fmt::format(
                    "{}: user {} (\"{}\") has the status {}; a status is one of {}.", path.string(),
                    result.size() + 1, user.username, entry["status"].dump(), AllowedStatuses()));
            user.status = entry["status"].get<std::string>();
        }
        result.push_back(std::move(user));
    }
    return result;
}

void AccountServer::AddUser(const User& user) {
    if (!StatusRefusal(user.status))
        throw std::invalid_argument("unknown account status \"" + user.status + "\"; a status is one of " +
                                    AllowedStatuses() + ".");
    StoredUser stored{0, user.username, user.status, RandomBytes(kSaltBytes), {}};
    stored.hash = HashPassword(user.password, stored.salt);
    std::lock_guard lock(mutex_);
    stored.id = static_cast<std::int64_t>(users_.size()) + 1;
    users_[user.username] = std::move(stored);
}

int AccountServer::Start(int port) {
    int listening = -1;
    server_->set_socket_options([&listening](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    server_->set_socket_options(httplib::default_socket_options);
    if (bound < 0)
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", port));
    // The library listens with a backlog of five, so a burst of connections would wait for the
    // kernel to retry their handshakes a second or more later; listening again widens the queue.
    if (::listen(listening, SOMAXCONN) != 0)
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", bound));
    {
        std::lock_guard lock(mutex_);
        head_watcher_ = std::make_unique<HeadWatcher>(bound, options_.head_deadline);
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that comes before the accept loop runs would be lost, and the loop would never end.
    while (!server_->is_running())
        std::this_thread::yield();
    return bound;
}

void AccountServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopped_signal_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    head_watcher_.reset();
}

void AccountServer::ScriptReply(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    scripted_.push_back(std::move(reply));
}

std::optional<AccountServer::SeenRequest> AccountServer::LastRequest() {
    std::lock_guard lock(mutex_);
    return last_request_;
}

int AccountServer::LoginRequestCount() {
    std::lock_guard lock(mutex_);
    return login_requests_;
}

void AccountServer::Record(const httplib::Request& request) {
    SeenRequest seen{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers)
        seen.headers[name] = value;
    std::lock_guard lock(mutex_);
    last_request_ = std::move(seen);
}

bool AccountServer::AnswerScripted(httplib::Response& response) {
    std::unique_lock lock(mutex_);
    if (scripted_.empty())
        return false;
    const ScriptedReply reply = std::move(scripted_.front());
    scripted_.pop_front();
    stopped_signal_.wait_for(lock, reply.delay, [this] { return stopped_; });
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
    return true;
}

void AccountServer::HandleLogin(const httplib::Request& request, httplib::Response& response) {
    Record(request);
    {
        std::lock_guard lock(mutex_);
        ++login_requests_;
    }
    if (AnswerScripted(response))
        return;
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("username") || !body["username"].is_string() ||
        !body.contains("password") || !body["password"].is_string() || !body.contains("deviceSerial") ||
        !body["deviceSerial"].is_string() || body["deviceSerial"].get<std::string>().empty()) {
        Reply(response, 400, kValidationFailed,
              "The login needs a username, a password and a device serial.");
        return;
    }
    const std::string username = body["username"].get<std::string>();
    const std::string password = body["password"].get<std::string>();
    std::unique_lock lock(mutex_);
    const auto found = users_.find(username);
    if (found == users_.end()) {
        lock.unlock();
        // Hash anyway, so an unknown name takes as long as a wrong password.
        HashPassword(password, RandomBytes(kSaltBytes));
        Reply(response, 401, kInvalidCredentials, "Wrong user name or password.");
        return;
    }
    const StoredUser user = found->second;
    lock.unlock();
    const std::vector<unsigned char> hash = HashPassword(password, user.salt);
    if (CRYPTO_memcmp(hash.data(), user.hash.data(), hash.size()) != 0) {
        Reply(response, 401, kInvalidCredentials, "Wrong user name or password.");
        return;
    }
    if (const int refusal = *StatusRefusal(user.status)) {
        Reply(response, 403, refusal, "The account may not sign in.");
        return;
    }
    const std::string token = Hex(RandomBytes(kTokenBytes));
    const auto now = std::chrono::system_clock::now();
    const auto expires_at = std::chrono::floor<std::chrono::seconds>(now) + options_.token_lifetime;
    lock.lock();
    // One session per account: a new login revokes the ones before it.
    for (auto& [other_token, other] : sessions_) {
        if (other.username == user.username)
            other.revoked = true;
    }
    sessions_[token] = Session{user.username, body["deviceSerial"].get<std::string>(), expires_at, false};
    lock.unlock();
    const Utilities::Account::DateTimeOffset expiry(
        std::chrono::time_point_cast<Utilities::Account::DateTimeOffset::Ticks>(expires_at), 0);
    Reply(response, 200, 0, "ok",
          json{{"accessToken", token},
               {"tokenType", "Bearer"},
               {"expiresIn", options_.token_lifetime.count()},
               {"expiresAt", expiry.ToRoundTripString()},
               {"user", UserJson(user.id, user.username, user.status)}});
}

void AccountServer::HandleProfile(const httplib::Request& request, httplib::Response& response) {
    Record(request);
    if (AnswerScripted(response))
        return;
    const std::string authorization = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0) {
        Reply(response, 401, kUnauthorized, "A token is required.");
        return;
    }
    std::lock_guard lock(mutex_);
    const auto session = sessions_.find(authorization.substr(prefix.size()));
    if (session == sessions_.end() || session->second.expires_at <= std::chrono::system_clock::now()) {
        Reply(response, 401, kUnauthorized, "The token is invalid or expired.");
        return;
    }
    if (session->second.revoked) {
        Reply(response, 401, kSessionRevoked, "The session was revoked.");
        return;
    }
    if (session->second.device_serial != request.get_header_value("X-Device-Serial")) {
        Reply(response, 401, kTokenUsedOnOtherDevice, "The token belongs to another device.");
        return;
    }
    const StoredUser& user = users_.at(session->second.username);
    if (const int refusal = *StatusRefusal(user.status)) {
        Reply(response, 403, refusal, "The account may not sign in.");
        return;
    }
    Reply(response, 200, 0, "ok", UserJson(user.id, user.username, user.status));
}

void AccountServer::HandleScript(const httplib::Request& request, httplib::Response& response) {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        response.status = 400;
        return;
    }
    // A code without a body stands for the service's own envelope with that code.
    std::string reply_body = body.value("body", std::string());
    if (!body.contains("body") && body.contains("code") && body["code"].is_number_integer())
        reply_body = json{
            {"code", body["code"]},
            {"message", body.value("message", std::string("scripted"))},
            {"data",
             nullptr}}.dump();
    ScriptReply(ScriptedReply{body.value("status", 200), std::move(reply_body),
                              std::chrono::milliseconds(body.value("delayMs", 0))});
    response.status = 204;
}

void AccountServer::HandleStats(httplib::Response& response) {
    response.status = 200;
    response.set_content(json{{"loginRequests", LoginRequestCount()}}.dump(), "application/json");
}

}  // namespace Lumivane::Tools

#pragma once

// The web layer's rule for where a request may go: https to any host, plain http only to this
// machine (a loopback host), since anything sent in clear elsewhere could be read or changed on the
// way. Other schemes, and addresses whose authority hides its host behind user information, are
// refused. Plain functions; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class WebUrl {
  public:
    // The host of "scheme://host[:port][/...]" without brackets, or none when the authority holds
    // user information (which could hide the real host) or no host.
    static std::optional<std::string> HostOf(std::string_view url);
    // "localhost", "::1" or a dotted quad in 127.0.0.0/8, in any letter case.
    static bool IsLoopbackHost(std::string host);
    // https with a host, or http with a loopback host; schemes compare without regard to case.
    static bool IsAllowed(std::string_view url);
    // Why a request may not go to the address ("it names no host", ...), or none when it may. The
    // reason never quotes the address, which may carry credentials.
    static std::optional<std::string> Refusal(std::string_view url);
};

}  // namespace Engine

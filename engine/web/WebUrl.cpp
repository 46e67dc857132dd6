/*
 * Decides from the text of an address alone whether a request may go there, with no name lookup.
 * Refusal holds the whole rule: it checks the scheme, takes the host from HostOf and, for plain
 * http, asks IsLoopbackHost. IsAllowed is the same answer without the reason.
 */
#include "engine/web/WebUrl.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace Engine {
namespace {

// The length is checked first because a string_view need not end in a null, so the comparison must
// not run past it.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::optional<std::string> WebUrl::HostOf(std::string_view url) {
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = url.substr(scheme_end + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    // An IPv6 address contains colons, so the brackets bound it instead of the port's colon:
    // "[::1]:8080" gives "::1".
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        return std::string(authority.substr(1, close - 1));
    }
    const std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty())
        return std::nullopt;
    return std::string(host);
}

bool WebUrl::IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "::1")
        return true;
    // 127.0.0.0/8 written as a dotted quad.
    int parts[4] = {};
    char tail = 0;
    if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    return parts[0] == 127 &&
           std::all_of(std::begin(parts), std::end(parts), [](int part) { return part >= 0 && part <= 255; });
}

bool WebUrl::IsAllowed(std::string_view url) {
    return !Refusal(url);
}

std::optional<std::string> WebUrl::Refusal(std::string_view url) {
    const bool secure = StartsWithNoCase(url, "https://");
    if (!secure && !StartsWithNoCase(url, "http://"))
        return "it must be https://, or http:// to this machine";
    const std::optional<std::string> host = HostOf(url);
    if (!host) {
        // HostOf gives no reason for its refusal, so the authority is cut out again, past the 8 or
        // 7 characters of the scheme, to tell the two cases apart.
        const std::string_view rest = url.substr(secure ? 8 : 7);
        return rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos
                   ? "it names a user before the host, which could hide the real host"
                   : "it names no host";
    }
    if (!secure && !IsLoopbackHost(*host))
        return "plain http may only reach this machine (localhost, 127.x.x.x or [::1]); use https";
    return std::nullopt;
}

}  // namespace Engine

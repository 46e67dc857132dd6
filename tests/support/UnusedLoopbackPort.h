#pragma once

// A loopback port that was free a moment ago and that nothing listens on, for tests of refused
// connections.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumivane::Testing {

inline int UnusedLoopbackPort() {
    const int socket_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket_fd);
    return ntohs(address.sin_port);
}

}  // namespace Lumivane::Testing

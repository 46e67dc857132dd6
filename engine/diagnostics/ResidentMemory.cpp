/*
 * Takes the second number of the kernel's one-line memory summary and turns pages into bytes,
 * giving 0 when the file cannot be read or parsed.
 */
#include "engine/diagnostics/ResidentMemory.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

namespace Engine {

std::uint64_t ResidentMemory::Bytes() {
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[128];
    const ssize_t size = ::read(file, text, sizeof text);
    ::close(file);
    if (size <= 0)
        return 0;
    // "size resident shared ...", in pages.
    const char* end = text + size;
    // The buffer has no terminating null, so end bounds both the scan and the parse. "5000 1200
    // 300" yields 1200 pages, or 4915200 bytes at 4096 each.
    const char* p = text;
    while (p < end && *p != ' ')
        ++p;
    std::uint64_t pages = 0;
    if (p >= end || std::from_chars(p + 1, end, pages).ec != std::errc())
        return 0;
    const long page_size = ::sysconf(_SC_PAGESIZE);
    return pages * static_cast<std::uint64_t>(page_size > 0 ? page_size : 4096);
}

}  // namespace Engine

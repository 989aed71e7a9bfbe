#pragma once
// Time stamps along a path (to find what a slow click waits on), written
// when the environment variable QK_STEP_TRACE is set: "1" to the standard
// error output, else appended to the file it names, so that two programs
// can write one (times on the system's monotonic clock, ms). Nothing but
// one load of a flag otherwise.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace qk {

inline int stepTraceFd()
{
    static const int fd = [] {
        const char* to = std::getenv("QK_STEP_TRACE");
        if (!to || !*to)
            return -1;
        if (std::strcmp(to, "1") == 0)
            return 2;
        return ::open(to, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }();
    return fd;
}

inline void stepTrace(const char* what, const char* detail = "")
{
    const int fd = stepTraceFd();
    if (fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[256];
    const int n = std::snprintf(line, sizeof line, "[step] %14.3f %lx %s %s\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6,
                                static_cast<unsigned long>(pthread_self()), what, detail);
    if (n <= 0)
        return;
    // A long detail is cut, but the line keeps its end so the next mark
    // starts a line of its own.
    const int len = std::min<int>(n, int(sizeof line) - 1);
    line[len - 1] = '\n';
    [[maybe_unused]] ssize_t w = ::write(fd, line, size_t(len));
}

} // namespace qk

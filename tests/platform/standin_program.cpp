// A tiny program that the process tests copy under a program's name ("Main",
// "mencoder", ...). It appends one line "<tag>\t<pid>\t<arguments...>"
// (tab between fields) to "<its name>.args" next to itself. While "<its name>.stay" exists there it
// keeps running (at most a minute); "<its name>.noterm" makes it ignore
// SIGTERM so that only SIGKILL ends it.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#ifndef STANDIN_TAG
#define STANDIN_TAG "standin"
#endif

static bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

int main(int argc, char** argv)
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return 2;
    const std::string self(buf, size_t(n));
    if (exists(self + ".noterm"))
        std::signal(SIGTERM, SIG_IGN);

    std::string line = std::string(STANDIN_TAG) + "\t" + std::to_string(::getpid());
    for (int i = 1; i < argc; ++i)
        line += std::string("\t") + argv[i];
    line += "\n";
    const int fd = ::open((self + ".args").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        (void)!::write(fd, line.data(), line.size());
        ::close(fd);
    }

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (exists(self + ".stay") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}

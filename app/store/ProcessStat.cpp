#include "store/ProcessStat.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace zelk {

namespace {

// An id no process can have: cast to pid_t it could name every process (-1) or this group (0).
bool PossibleId(long long pid) { return pid > 0 && pid <= std::numeric_limits<pid_t>::max(); }

}  // namespace

const char* ProcFolder = "/proc";

std::optional<ProcessStat> ReadProcessStat(long long pid)
{
    if (!PossibleId(pid)) return std::nullopt;
    const int fd = ::open((std::string(ProcFolder) + "/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buf[1024];
    ssize_t n;
    do n = ::read(fd, buf, sizeof buf);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    const std::string text(buf, static_cast<std::size_t>(n));
    // The command name (field 2) may hold blanks and parentheses: the fields after it follow the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    ProcessStat stat;
    std::size_t at = close + 1;
    for (int field = 3; field <= 22; ++field) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size()) return std::nullopt;
        const std::size_t end = text.find(' ', at);
        const std::string value = text.substr(at, end - at);
        if (field == 3) stat.ended = value == "Z" || value == "X" || value == "x";
        if (field == 22) stat.started = std::strtoull(value.c_str(), nullptr, 10);
        at = end;
    }
    return stat;
}

bool IdInUse(long long pid)
{
    // EPERM: it exists, but is another user's.
    return PossibleId(pid) && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

bool ProcessRuns(long long pid)
{
    if (const auto stat = ReadProcessStat(pid)) return !stat->ended;
    return IdInUse(pid);
}

}  // namespace zelk

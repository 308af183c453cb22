#include "store/RunMarker.h"

#include "store/FileError.h"
#include "store/Files.h"

#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zelk {

namespace {

// The marker's lines; none when there is no marker. A marker that cannot be read still says that a
// run was cut off.
std::optional<std::vector<std::string>> MarkerLines(const std::string& folder)
{
    const std::string marker = JoinPath(folder, RestoreMarkerName);
    struct stat st {};
    if (::lstat(marker.c_str(), &st) != 0) return std::nullopt;
    try {
        return ReadTextLines(marker);
    } catch (const FileError&) {
        return std::vector<std::string>{};
    }
}

void WriteMarker(const std::string& folder, const std::vector<std::string>& lines)
{
    const std::string marker = JoinPath(folder, RestoreMarkerName);
    if (lines.empty()) ::unlink(marker.c_str());
    else WriteTextLines(marker, lines);
}

}  // namespace

RunMarker::RunMarker(std::string folder, std::string name, std::string detail)
    : folder_(std::move(folder)), line_(std::move(name) + "\t" + std::move(detail))
{
    for (char& c : line_)
        if (c == '\r' || c == '\n') c = ' ';
}

void RunMarker::Begin()
{
    std::vector<std::string> lines = MarkerLines(folder_).value_or(std::vector<std::string>{});
    lines.push_back(line_);
    WriteMarker(folder_, lines);
    begun_ = true;
}

void RunMarker::End() noexcept
{
    if (!begun_) return;
    begun_ = false;
    try {
        std::vector<std::string> lines = MarkerLines(folder_).value_or(std::vector<std::string>{});
        // The same run over the same input completes one that was cut off, so its lines go too.
        std::erase(lines, line_);
        WriteMarker(folder_, lines);
    } catch (const FileError&) {
        // A marker left in place only reports the run as cut off at the next start.
    }
}

void RunMarker::EndAll() noexcept
{
    if (!begun_) return;
    begun_ = false;
    ::unlink(JoinPath(folder_, RestoreMarkerName).c_str());
}

std::vector<InterruptedRun> InterruptedRuns(const std::string& folder)
{
    std::vector<InterruptedRun> runs;
    const auto lines = MarkerLines(folder);
    if (!lines) return runs;
    for (const std::string& line : *lines) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) runs.push_back({RestoreRunName, line});
        else runs.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    if (runs.empty()) runs.push_back({RestoreRunName, {}});  // an empty or unreadable marker: restore's older form
    return runs;
}

}  // namespace zelk

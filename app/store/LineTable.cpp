/*
 * Fills a LineTable from a file read in parts. Each part lands in the table's reused buffer and is
 * split into spans right away. A failure or too many lines leaves the table empty. The free
 * functions build a table and copy out its strings, and the OrEmpty forms turn only a NotFound
 * error into no lines.
 */
#include "store/LineTable.h"
#include "store/FileReadParts.h"

#include "store/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelk {

void LineTable::Load(const std::string& path, LineEnds ends, std::size_t maxLines,
                     const std::function<void(std::size_t first)>& arrived)
{
    static_cast<void>(ends);  // one rule for every file
    lines_.clear();
    bytes_ = 0;
    LineSplitter splitter;
    bool tooMany = false;
    try {
        bytes_ = ReadInParts(
            path,
            [this, maxLines, &path](std::size_t used, std::size_t n) {
                // Checked before reserving, so an oversized file fails as ReadFailed rather than
                // with the splitter's length_error.
                if (n > MaxSplitBytes) throw FileError(FileError::Kind::ReadFailed, path, std::strerror(EFBIG));
                // Member lines are 244 columns; the guess only saves regrowing the table.
                if (used == 0) lines_.reserve(std::min(maxLines, n / 200 + 16));
                return buffer_.Reserve(used, n);
            },
            [&](const char* data, std::size_t used, bool last) {
                const std::size_t first = lines_.size();
                // The flag is kept for after the read, where it becomes TooManyLines.
                tooMany = !splitter.Feed(data, used, last, lines_, maxLines);
                if (!tooMany && lines_.size() > first && arrived) arrived(first);
                return !tooMany;
            });
    } catch (...) {
        // Clears before rethrowing, so a failed read never leaves half a table.
        lines_.clear();
        bytes_ = 0;
        throw;
    }
    if (tooMany) {
        lines_.clear();
        bytes_ = 0;
        throw FileError(FileError::Kind::TooManyLines, path);
    }
}

bool LineTable::LoadOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines,
                            const std::function<void(std::size_t first)>& arrived)
{
    try {
        Load(path, ends, maxLines, arrived);
        return true;
    } catch (const FileError& e) {
        if (e.kind() != FileError::Kind::NotFound) throw;
        lines_.clear();
        bytes_ = 0;
        return false;
    }
}

LineTable ReadLineTable(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    LineTable table;
    table.Load(path, ends, maxLines);
    return table;
}

LineTable ReadLineTableOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    LineTable table;
    table.LoadOrEmpty(path, ends, maxLines);
    return table;
}

std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTable(path, ends, maxLines).Strings();
}

std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTableOrEmpty(path, ends, maxLines).Strings();
}

}  // namespace zelk

#include "store/JoinLines.h"

#include "store/AtomicWrite.h"
#include "store/FileError.h"
#include "store/FileRead.h"

#include <cstring>

namespace zelk {

namespace {
template <class Lines>
void JoinLinesAt(char* p, const Lines& lines)
{
    for (const auto& l : lines) {
        if (!l.empty()) std::memcpy(p, l.data(), l.size());
        p += l.size();
        *p++ = '\r';
        *p++ = '\n';
    }
}

template <class Lines>
std::size_t JoinedSize(const Lines& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    return size;
}

template <class Lines>
std::string JoinLines(const Lines& lines)
{
    std::string out(JoinedSize(lines), '\0');
    JoinLinesAt(out.data(), lines);
    return out;
}
}  // namespace

namespace {
template <class Lines>
std::string_view JoinInto(FileBuffer& out, const Lines& lines)
{
    std::size_t size = JoinedSize(lines);
    char* p = out.Reserve(0, size);
    JoinLinesAt(p, lines);
    return {p, size};
}
}  // namespace

std::string_view JoinCrLfInto(FileBuffer& out, std::span<const std::string_view> lines) { return JoinInto(out, lines); }
namespace {
// A table's lines and their ends are every byte it read, so when the lines joined with CR LF take as
// many bytes as were read, every line ended in CR LF and the join is those bytes as they are.
bool JoinsToItsBytes(const LineTable& lines) { return JoinedSize(lines) == lines.Bytes().size(); }
}  // namespace

std::string_view JoinCrLfInto(FileBuffer& out, const LineTable& lines)
{
    if (!JoinsToItsBytes(lines)) return JoinInto(out, lines);
    const std::string_view bytes = lines.Bytes();
    char* p = out.Reserve(0, bytes.size());
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    return {p, bytes.size()};
}

std::string JoinCrLf(std::span<const std::string_view> lines) { return JoinLines(lines); }

void WriteLineViews(const std::string& path, std::span<const std::string_view> lines)
{
    FileBuffer joined;  // a kept block: no fresh memory to fault in and clear for each file
    WriteFileAtomic(path, JoinCrLfInto(joined, lines));
}

void WriteLineTable(const std::string& path, const LineTable& lines)
{
    if (JoinsToItsBytes(lines)) return WriteFileAtomic(path, lines.Bytes());
    FileBuffer joined;
    WriteFileAtomic(path, JoinCrLfInto(joined, lines));
}

std::string JoinCrLf(const std::vector<std::string>& lines) { return JoinLines(lines); }

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    FileBuffer joined;  // a kept block, as for a line table: fresh memory would be faulted in on every call
    WriteFileAtomic(path, JoinInto(joined, lines));
}

void AppendTextLine(const std::string& path, std::string_view line)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError& e) {
        if (e.kind() != FileError::Kind::NotFound) throw;
    }
    // A last line without its line end would otherwise swallow the new one.
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') bytes += "\r\n";
    bytes.append(line);
    bytes += "\r\n";
    WriteFileAtomic(path, bytes);
}

}  // namespace zelk

#pragma once
// Splitting bytes into lines: CR LF, CR or a lone LF ends a line, at the processor's widest compare.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Both rules end a line at CR LF, CR or a lone LF: a member file saved by a Linux editor must not read
// as one line. The two names stay so that callers say which kind of file they read.
enum class LineEnds {
    Program,  // the program's own files
    Outside,  // logs and lists written by other tools
};

// A line of a buffer: where it starts and how many bytes it holds. Half the size of a view, which makes
// a table of 20000 lines quicker to fill; a buffer split this way holds at most MaxSplitBytes.
struct LineSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};
constexpr std::size_t MaxSplitBytes = 0xFFFFFFFFu;

// Splits a buffer into lines while it is being filled, so that each part is split while still in cache.
class LineSplitter {
public:
    // data holds avail bytes (at most MaxSplitBytes), the ones of earlier calls unchanged wherever data
    // now is, and more follow unless last. Appends the lines ended so far to out as spans of data, by the
    // rule of SplitLineViews. Returns false, having stopped, once out would hold more than limit lines.
    bool Feed(const char* data, std::size_t avail, bool last, std::vector<LineSpan>& out,
              std::size_t limit = static_cast<std::size_t>(-1));

private:
    std::size_t start_ = 0;    // where the line being split starts
    std::size_t scanned_ = 0;  // bytes looked at
};

// The processor paths of the line splitter; each gives the same lines. A machine otherwise only ever takes
// its widest, so tests and fuzz targets force each path the processor runs in turn.
enum class SplitPath {
    Widest,  // the widest the processor has: the default
    Avx512,
    Avx2,
    Sse2,    // 16 bytes at a time (byte by byte on a processor without SSE2)
};
// Whether this processor runs path.
bool SplitPathRuns(SplitPath path);
// The path every split from now on takes, in every thread. Throws std::invalid_argument for a path the
// processor does not run.
void ForceSplitPath(SplitPath path);

// Appends the lines of text to out as views into text, by the given rule (a last line without its end
// counts). Stops once out holds more than limit lines, so a caller can refuse a file without splitting
// all of it. Returns false when it stopped there.
bool SplitLineViews(std::string_view text, LineEnds ends, std::vector<std::string_view>& out,
                    std::size_t limit = static_cast<std::size_t>(-1));
// Splits text into lines by the given rule (a last line without its end counts).
std::vector<std::string> SplitLines(std::string_view text, LineEnds ends);

}  // namespace zelk

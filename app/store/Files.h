#pragma once
// File access for the program's own files: whole-file reads, atomic rewrites, case-insensitive names.
#include <cstddef>
#include <cstdint>  // the iterator tags and <=> come with <string>: naming <iterator> here trips moc
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t MaxLines = 20000;

// Both rules end a line at CR LF, CR or a lone LF: a member file saved by a Linux editor must not read
// as one line. The two names stay so that callers say which kind of file they read.
enum class LineEnds {
    Program,  // the program's own files
    Outside,  // logs and lists written by other tools
};

std::string JoinPath(std::string_view folder, std::string_view name);

// The existing file in folder whose name equals name whatever the letter case (an exact match wins);
// folder/name when there is none, so that a new file gets the name as given.
std::string FindFile(std::string_view folder, std::string_view name);
// A path as typed: when the file does not exist as spelled, one in the same folder differing only in case.
std::string ResolvePath(std::string_view path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Every line of a file. Throws FileError: NotFound / PathNotFound when missing, TooManyLines past
// maxLines, ReadFailed on an I/O error. An empty file gives no lines.
std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends = LineEnds::Program,
                                       std::size_t maxLines = MaxLines);
// The same, but a missing file reads as no lines.
std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends = LineEnds::Program,
                                              std::size_t maxLines = MaxLines);
// Splits text into lines by the given rule (a last line without its end counts).
std::vector<std::string> SplitLines(std::string_view text, LineEnds ends);

std::string ReadWholeFile(const std::string& path);  // throws FileError

// Memory for a whole file's bytes. Fresh memory costs more than reading a file into it (a page fault
// and a cleared page per 4 KB), so a large block is 2 MB aligned and asked for as huge pages, and the
// last few large blocks released are kept for the next whole-file run.
class FileBuffer {
public:
    FileBuffer() = default;
    FileBuffer(FileBuffer&& other) noexcept;
    FileBuffer& operator=(FileBuffer&& other) noexcept;
    ~FileBuffer();

    // Room for n bytes, the first used kept; returns where they start.
    char* Reserve(std::size_t used, std::size_t n);
    char* data() const { return data_; }

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// Frees the blocks FileBuffer keeps for the next run.
void ReleaseKeptFileBuffers();

// A whole file read into out, reusing its memory (a kept block for a large file): the bytes as a view
// into it. The same FileErrors as ReadWholeFile.
std::string_view ReadWholeFileInto(FileBuffer& out, const std::string& path);

// A line of a buffer: where it starts and how many bytes it holds. Half the size of a view, which makes
// a table of 20000 lines quicker to fill; a buffer split this way holds at most MaxSplitBytes.
struct LineSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};
constexpr std::size_t MaxSplitBytes = 0xFFFFFFFFu;

// A whole file in one buffer and its lines as spans of it: no string per line. Moving the table keeps
// the lines valid; the views it hands out live as long as the table.
class LineTable {
public:
    // Walks the lines as views; a view is made as it is looked at.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        Iterator() = default;
        Iterator(const char* bytes, const LineSpan* at) : bytes_(bytes), at_(at) {}
        std::string_view operator*() const { return {bytes_ + at_->offset, at_->length}; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() { ++at_; return *this; }
        Iterator operator++(int) { Iterator was = *this; ++at_; return was; }
        Iterator& operator--() { --at_; return *this; }
        Iterator operator--(int) { Iterator was = *this; --at_; return was; }
        Iterator& operator+=(difference_type n) { at_ += n; return *this; }
        Iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.at_ - b.at_; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

    private:
        const char* bytes_ = nullptr;
        const LineSpan* at_ = nullptr;
    };

    LineTable() = default;
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t i) const { return {buffer_.data() + lines_[i].offset, lines_[i].length}; }
    Iterator begin() const { return {buffer_.data(), lines_.data()}; }
    Iterator end() const { return {buffer_.data(), lines_.data() + lines_.size()}; }
    // The lines as views in one array, for an interface that takes a span of them.
    std::vector<std::string_view> Views() const { return {begin(), end()}; }
    std::string_view Bytes() const { return {buffer_.data(), bytes_}; }
    std::vector<std::string> Strings() const { return {begin(), end()}; }

    // Reads a file in place of the table's lines, reusing its buffer when the file fits: a loop over
    // several files allocates (and faults in) its memory once. On failure the table is empty; a file of
    // more than MaxSplitBytes is refused with ReadFailed. arrived, when given, is told the index of the
    // first line each part of the file added as soon as that part is split: a caller that looks at every
    // line does so while its bytes are still in cache.
    void Load(const std::string& path, LineEnds ends = LineEnds::Program, std::size_t maxLines = MaxLines,
              const std::function<void(std::size_t first)>& arrived = {});
    // The same, but a missing file leaves the table empty and gives false.
    bool LoadOrEmpty(const std::string& path, LineEnds ends = LineEnds::Program, std::size_t maxLines = MaxLines,
                     const std::function<void(std::size_t first)>& arrived = {});

private:
    FileBuffer buffer_;
    std::size_t bytes_ = 0;
    std::vector<LineSpan> lines_;
};

// The lines of a file as a table; the same rules and FileErrors as ReadTextLines.
LineTable ReadLineTable(const std::string& path, LineEnds ends = LineEnds::Program, std::size_t maxLines = MaxLines);
// The same, but a missing file reads as no lines.
LineTable ReadLineTableOrEmpty(const std::string& path, LineEnds ends = LineEnds::Program,
                               std::size_t maxLines = MaxLines);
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
// Each line followed by CR LF, in one buffer.
std::string JoinCrLf(std::span<const std::string_view> lines);
// The same into out, reusing its memory; the bytes as a view into it.
std::string_view JoinCrLfInto(FileBuffer& out, std::span<const std::string_view> lines);
std::string_view JoinCrLfInto(FileBuffer& out, const LineTable& lines);
// Each line followed by CR LF, atomically.
void WriteLineViews(const std::string& path, std::span<const std::string_view> lines);
void WriteLineTable(const std::string& path, const LineTable& lines);

// Writes a temporary file beside the file path names (for a symbolic link: beside the file it finally
// points to, so the link stays a link), flushes it and renames it over that file, which keeps its
// permission bits, owner and group. A file the user may not write is not replaced. On failure nothing
// has changed and FileError (PathNotFound, WriteFailed with the reason) is thrown.
void WriteFileAtomic(const std::string& path, std::string_view bytes);
// Each line followed by CR LF, atomically.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
std::string JoinCrLf(const std::vector<std::string>& lines);
// Adds one line and CR LF at the end, creating the file when missing; a last line without its line end
// gets one first. The file is rewritten atomically,
// so a failure (a full disk) leaves it as it was rather than holding a cut line.
void AppendTextLine(const std::string& path, std::string_view line);

// The file a rewrite of path replaces: path itself, or the final target of a symbolic link.
std::string WriteTarget(const std::string& path);
// Throws the FileError a rewrite of path would meet because its file may not be written (read-only,
// another user's); a missing file passes. Lets an action that rewrites several files refuse before any.
void CheckReplaceable(const std::string& path);

// A rewrite in two steps, for actions that replace several files together: every file is staged
// (written in full beside its target) before the first is put in place.
struct StagedFile {
    std::string path;    // as the caller named it (failures name it)
    std::string target;  // the file that is replaced
    std::string temp;    // the staged bytes
};
StagedFile StageFile(const std::string& path, std::string_view bytes);  // throws FileError; nothing left behind
void CommitStaged(const StagedFile& staged);                            // throws FileError(WriteFailed)
void DiscardStaged(const StagedFile& staged) noexcept;
// Puts staged files in place in order, their folders synced once at the end. When one fails the ones
// after it are discarded, `placed` tells how many went in before it, and its FileError is rethrown.
void CommitAllStaged(const std::vector<StagedFile>& staged, std::size_t& placed);

// While one lives, the rewrites its thread makes (WriteFileAtomic, CommitStaged and all built on them)
// leave the sync of their folder to it, and it syncs each such folder once as it ends, an exception
// included: rewriting several files of one folder costs one folder sync instead of one per file. Each
// file is still replaced atomically when its rewrite returns, and is durable when the batch ends.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    void Add(const std::string& folder);

private:
    FolderSyncBatch* outer_;
    std::vector<std::string> folders_;
};

// Temporaries are named "<file>.zelk-tmp-<process id>-<n>" (older runs: "<file>.zelk-tmp-<pid>",
// "<file>.zelk-copy-<pid>"). The process id of a name of ours, or 0 for any other name.
long TemporaryOwner(std::string_view fileName);
// Removes the temporaries in folder whose process no longer runs (a run killed while writing).
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace zelk

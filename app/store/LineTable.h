#pragma once
// A whole file and its lines as spans of it; and the lines of a file as strings.
#include "store/FileBuffers.h"
#include "store/LineSplit.h"

#include <cstddef>
#include <cstdint>  // the iterator tags and <=> come with <string>: naming <iterator> here trips moc
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t MaxLines = 20000;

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

// Every line of a file. Throws FileError: NotFound / PathNotFound when missing, TooManyLines past
// maxLines, ReadFailed on an I/O error. An empty file gives no lines.
std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends = LineEnds::Program,
                                       std::size_t maxLines = MaxLines);
// The same, but a missing file reads as no lines.
std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends = LineEnds::Program,
                                              std::size_t maxLines = MaxLines);

}  // namespace zelk

#pragma once
// Memory for whole files, kept between runs.
#include <cstddef>

namespace zelk {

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

}  // namespace zelk

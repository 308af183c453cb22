/*
 * Hands FileBuffer its memory. A request under 1 MB comes from malloc at its exact size; a larger
 * one comes from a kept block when one fits, or else from fresh memory aligned and rounded to 2
 * MB. Released blocks of 2 to 32 MB go back into twelve slots that all threads share under one
 * mutex, and the rest are freed; ReleaseKeptFileBuffers empties the slots.
 */
#include "store/FileBuffers.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <stdlib.h>
#include <sys/mman.h>

namespace zelk {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t MaxKeptBlock = std::size_t{32} << 20;
constexpr std::size_t KeptBlocks = 12;  // COPY FILES holds ten member files and its output; up to ~75 MB idle

struct Block {
    char* data = nullptr;
    std::size_t capacity = 0;
};

std::mutex keptMutex;
std::array<Block, KeptBlocks> kept;

// A kept block of at least n bytes (the smallest such), or none.
Block TakeKept(std::size_t n)
{
    std::lock_guard lock(keptMutex);
    Block* best = nullptr;
    for (Block& b : kept)
        if (b.data && b.capacity >= n && (!best || b.capacity < best->capacity)) best = &b;
    if (!best) return {};
    // The slot is emptied, so a block is held by only one buffer at a time.
    return std::exchange(*best, Block{});
}

void Release(Block block)
{
    if (!block.data) return;
    if (block.capacity >= HugePage && block.capacity <= MaxKeptBlock) {
        std::lock_guard lock(keptMutex);
        Block* slot = nullptr;  // an empty place, else the smallest block kept
        for (Block& b : kept) {
            if (!b.data) {
                slot = &b;
                break;
            }
            if (!slot || b.capacity < slot->capacity) slot = &b;
        }
        // After the swap, block holds what was in the slot, or nothing, and that is freed. With
        // every slot full and 4 MB the smallest, a released 8 MB block replaces it and the 4 MB
        // one is freed; a released 2 MB block is itself freed.
        if (!slot->data || slot->capacity < block.capacity) std::swap(*slot, block);  // keep the larger
    }
    std::free(block.data);
}

Block Allocate(std::size_t n)
{
    if (n >= HugePage / 2) {
        if (Block b = TakeKept(n); b.data) return b;
        Block b;
        // Rounded up to whole 2 MB pages: 3 MB asks for 4 MB, and 1 MB asks for 2 MB, which
        // Release can then keep.
        b.capacity = (n + HugePage - 1) / HugePage * HugePage;
        void* p = nullptr;
        if (::posix_memalign(&p, HugePage, b.capacity) != 0) throw std::bad_alloc();
        ::madvise(p, b.capacity, MADV_HUGEPAGE);  // a hint: without huge pages it is plain memory
        b.data = static_cast<char*>(p);
        return b;
    }
    void* p = std::malloc(n > 0 ? n : 1);
    if (!p) throw std::bad_alloc();
    return {static_cast<char*>(p), n};
}

}  // namespace

void ReleaseKeptFileBuffers()
{
    std::lock_guard lock(keptMutex);
    for (Block& b : kept) std::free(std::exchange(b, Block{}).data);
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0))
{
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept
{
    if (this != &other) {
        Release({data_, capacity_});
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

FileBuffer::~FileBuffer() { Release({data_, capacity_}); }

char* FileBuffer::Reserve(std::size_t used, std::size_t n)
{
    // With enough room already, the block and all its bytes stay as they are, including those past
    // used.
    if (n <= capacity_) return data_;
    Block b = Allocate(n);
    if (used > 0) std::memcpy(b.data, data_, used);
    Release({data_, capacity_});
    data_ = b.data;
    capacity_ = b.capacity;
    return data_;
}

}  // namespace zelk

// Counts the program's heap use through operator new, for the peak memory figures.
#include "Floor.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// inUse is the usable size of every live counted block, peak is its highest value since the last
// reset, and base is the value of inUse at that reset.
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

void* Counted(void* p)
{
    if (!p) throw std::bad_alloc();
    // Counts malloc_usable_size, which can exceed the request; Release subtracts the same figure
    // for the same pointer.
    std::size_t size = ::malloc_usable_size(p);
    std::size_t now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // The compare-exchange loop raises peak only while now is higher, and reloads seen after each
    // failed attempt, so concurrent allocations never lower it.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p)
{
    if (!p) return;
    inUse.fetch_sub(::malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* Aligned(std::size_t size, std::align_val_t align)
{
    auto a = static_cast<std::size_t>(align);
    // aligned_alloc takes a size that is a multiple of the alignment: 100 bytes at an alignment of
    // 64 rounds up to 128.
    return Counted(std::aligned_alloc(a, (size + a - 1) / a * a));
}

}  // namespace

// A zero-byte request becomes one byte, so each new returns a distinct non-null block or throws
// bad_alloc.
void* operator new(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t align) { return Aligned(size ? size : 1, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return Aligned(size ? size : 1, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace zelk::bench {

void ResetPeakHeap()
{
    std::size_t now = inUse.load();
    base = now;
    peak = now;
}

// Heap growth above the level where ResetPeakHeap left it.
std::size_t PeakHeapBytes() { return peak.load() - base.load(); }

}  // namespace zelk::bench

/*
 * Maps 11-column callsign keys to a file number and line index with open addressing, probing
 * linearly through a power-of-two slot vector from a hash of the key's bytes. A slot's line holds
 * the index plus one, so zero marks it empty. Reserve grows the table and re-adds each entry, and
 * Prefetch touches the slot where Add and Find begin.
 */
#include "import/CallIndex.h"

#include <algorithm>
#include <cstring>

namespace zelk {

namespace {
// Two overlapping loads a side instead of a call to memcmp: a search compares at every slot it passes.
bool SameCall(const CallKey11& a, const CallKey11& b)
{
    std::uint64_t a8, b8;
    std::uint32_t a4, b4;
    std::memcpy(&a8, a.data(), sizeof a8);
    std::memcpy(&b8, b.data(), sizeof b8);
    // The 4-byte tail starts at byte 7 and overlaps the 8-byte head by one byte, so the two loads
    // together cover all 11 bytes.
    std::memcpy(&a4, a.data() + a.size() - sizeof a4, sizeof a4);
    std::memcpy(&b4, b.data() + b.size() - sizeof b4, sizeof b4);
    return ((a8 ^ b8) | (a4 ^ b4)) == 0;
}

std::size_t HashOf(const CallKey11& call)
{
    // Two overlapping loads cover the 11 columns; one multiply each instead of a multiply per byte.
    std::uint64_t head;
    std::uint32_t tail;
    std::memcpy(&head, call.data(), sizeof head);
    std::memcpy(&tail, call.data() + call.size() - sizeof tail, sizeof tail);
    std::uint64_t h = head * 0x9E3779B97F4A7C15ull ^ tail * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

void CallIndex::Reserve(std::size_t entries)
{
    // For 20 entries the loop doubles 16 to 32 and then to 64, since 32 is still below 40.
    std::size_t capacity = 16;
    while (capacity < 2 * entries) capacity *= 2;
    if (capacity <= slots_.size()) return;
    std::vector<CallSlot> old = std::move(slots_);
    slots_.assign(capacity, CallSlot{});
    for (const CallSlot& s : old)
        if (s.line != 0) Add(s.call, s.fileNo, s.line - 1);
}

void CallIndex::Add(const CallKey11& call, std::uint8_t fileNo, std::size_t index)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = HashOf(call) & mask;; s = (s + 1) & mask) {
        if (slots_[s].line == 0) {
            slots_[s] = CallSlot{call, fileNo, static_cast<std::uint32_t>(index + 1)};
            return;
        }
        // A duplicate call keeps the first entry's file number and index.
        if (SameCall(slots_[s].call, call)) return;
    }
}

void CallIndex::Prefetch(const CallKey11& call) const
{
    if (!slots_.empty()) __builtin_prefetch(&slots_[HashOf(call) & (slots_.size() - 1)]);
}

const CallSlot* CallIndex::Find(const CallKey11& call) const
{
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    // Nothing is ever removed, so a probe chain has no gaps and the first empty slot ends the
    // search.
    for (std::size_t s = HashOf(call) & mask; slots_[s].line != 0; s = (s + 1) & mask)
        if (SameCall(slots_[s].call, call)) return &slots_[s];
    return nullptr;
}

}  // namespace zelk

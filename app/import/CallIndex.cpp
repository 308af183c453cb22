#include "import/CallIndex.h"

#include <algorithm>
#include <cstring>

namespace zelk {

CallKey11 CallKeyOf(std::string_view line)
{
    CallKey11 call;
    call.fill(' ');
    std::memcpy(call.data(), line.data(), std::min<std::size_t>(line.size(), 11));
    return call;
}

namespace {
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
        if (slots_[s].call == call) return;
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
    for (std::size_t s = HashOf(call) & mask; slots_[s].line != 0; s = (s + 1) & mask)
        if (slots_[s].call == call) return &slots_[s];
    return nullptr;
}

}  // namespace zelk

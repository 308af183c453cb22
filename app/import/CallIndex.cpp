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
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : call) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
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

const CallSlot* CallIndex::Find(const CallKey11& call) const
{
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = HashOf(call) & mask; slots_[s].line != 0; s = (s + 1) & mask)
        if (slots_[s].call == call) return &slots_[s];
    return nullptr;
}

}  // namespace zelk

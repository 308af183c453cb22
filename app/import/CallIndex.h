#pragma once
// An index of member lines by their callsign columns 1-11: open addressing, and the first entry per
// callsign stays, as a search from the top finds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zelk {

using CallKey11 = std::array<char, 11>;
// Columns 1-11 of a line, blank-padded. Inline: every line of a file passes here when it is indexed.
inline CallKey11 CallKeyOf(std::string_view line)
{
    CallKey11 call;
    if (line.size() >= call.size()) {
        std::memcpy(call.data(), line.data(), call.size());
        return call;
    }
    call.fill(' ');
    if (!line.empty()) std::memcpy(call.data(), line.data(), line.size());
    return call;
}

struct CallSlot {
    CallKey11 call{};
    std::uint8_t fileNo = 0;
    std::uint32_t line = 0;  // index + 1; 0 for an empty slot
};

class CallIndex {
public:
    void Reserve(std::size_t entries);
    // Keeps an existing entry for the call. Reserve room first.
    void Add(const CallKey11& call, std::uint8_t fileNo, std::size_t index);
    const CallSlot* Find(const CallKey11& call) const;
    // Starts fetching the slot a Find of call begins at; nothing else happens.
    void Prefetch(const CallKey11& call) const;
    std::size_t Capacity() const { return slots_.size(); }

private:
    std::vector<CallSlot> slots_;  // a power of two, at least twice the entries
};

}  // namespace zelk

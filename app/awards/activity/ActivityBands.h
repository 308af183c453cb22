#pragma once
// The band order of the activity lists and reports.
#include <array>
#include <cstddef>

namespace zelk {

// First columns of the twelve band dates in the order the lists show them: 160M, 80M, 60M, 40M, 30M,
// 20M, 17M, 15M, 12M, 10M, 6M, 2M (60M moves up from its place in the member line).
constexpr std::array<std::size_t, 12> BandDisplayOrder = {62, 68, 116, 74, 80, 86, 92, 98, 104, 110, 122, 128};

}  // namespace zelk

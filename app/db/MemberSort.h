#pragma once
// The two sorts of the member files. The result is exactly that of the in-place exchange sort
// (for i < j: swap when key(i) > key(j)), equal keys included, computed in O(n log n).
#include "store/FileError.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class SortKind { ByNumber, ByCall };

// A sort stopped after it had replaced a file: the member files no longer all stand as they were.
class PartlySorted : public FileError {
public:
    explicit PartlySorted(const FileError& e) : FileError(e) {}
};

// The positions of the lines in the exchange sort's result; rank[i] is the key of line i as a rank
// (equal keys equal ranks, smaller keys smaller ranks).
std::vector<std::size_t> ExchangeSortOrder(const std::vector<std::uint32_t>& rank);

// The positions of the lines in the sorted order (the exchange sort's, equal keys included).
std::vector<std::size_t> SortOrder(std::span<const std::string_view> lines, SortKind kind);

// Leading digits of columns 12-17, blanks ignored; no digits give 0.
std::int64_t NumberSortKey(std::string_view line);
// Columns 1-11, compared byte by byte as unsigned codes.
std::string CallSortKey(std::string_view line);

void SortLines(std::vector<std::string>& lines, SortKind kind);

// Sorts and rewrites ZELKDB1-5 in the folder, each atomically; a missing file is skipped. progress(fileNo)
// runs before each file. A file the user may not write, or one that cannot be read or holds what no member
// file holds (more than 20000 lines, a line no member file holds), is refused with FileError before any
// file is touched. A file that then fails to be written throws FileError, or PartlySorted once a file was
// replaced: the files before it stay sorted, the ones after it are not touched, and the folder's mark stays
// for the next start to report.
void SortMemberFiles(const std::string& folder, SortKind kind, const std::function<void(int)>& progress = {});

}  // namespace zelk

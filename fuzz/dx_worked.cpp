// dxWorked.TXT as the DX countries list page reads it back: a copy, a hand edit or an older run may have
// left anything there, under any letter case of its name.
//
// The input: a flags byte (1 no file, 2 blank lines added past the 20000 a file may hold, 16 up to
// exactly 20000, 4 and 8 the letter case of the name), then the file. The two long forms need the seal
// as well (Check.h).
#include "Check.h"
#include "PlainFiles.h"

#include "awards/dx/DxCountries.h"
#include "store/FileError.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool longForm = (data[0] & (2 | 16)) && fuzz::Sealed(input);
    if (longForm) input.remove_suffix(1);
    const bool missing = data[0] & 1, pastLimit = longForm && (data[0] & 2);
    static const std::array<const char*, 4> names = {"dxWorked.TXT", "DXWORKED.TXT", "dxworked.txt", "DxWorked.Txt"};
    static const std::string folder = fuzz::ScratchSubfolder("dx_worked");
    for (const char* n : names) fuzz::PlainRemove(folder + "/" + n);
    std::string bytes(input.substr(1));
    if (pastLimit) bytes = fuzz::PlainPastLimit(bytes);
    else if (longForm) bytes = fuzz::PlainAtLimit(bytes);
    if (!missing) fuzz::WritePlain(folder + "/" + names[(data[0] >> 2) & 3], bytes);

    std::optional<std::vector<std::string>> rows;
    std::optional<FileError::Kind> refused;
    try {
        rows = ReadWorkedRows(folder);
    } catch (const FileError& e) {
        refused = e.kind();
    }
    // The reference: the lines after the heading line; a missing file and one past the limit refused.
    const std::vector<std::string> lines = fuzz::PlainLines(bytes);
    if (missing) {
        FUZZ_REQUIRE(refused == FileError::Kind::NotFound);
    } else if (lines.size() > 20000) {
        FUZZ_REQUIRE(refused == FileError::Kind::TooManyLines);
    } else {
        FUZZ_REQUIRE(rows.has_value());
        FUZZ_REQUIRE(rows->size() == (lines.empty() ? 0 : lines.size() - 1));
        for (std::size_t i = 0; i < rows->size(); ++i) FUZZ_REQUIRE((*rows)[i] == lines[i + 1]);
    }
    return 0;
}

#pragma once
// Reading the DX country application back: its path for a band, and the editor's search, field
// changes, deletion with renumbering and its one output file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class DxApplicationReader { Display, Editor };

// The application of SelectedBand in the program folder, found whatever the letter case of its name:
// MyCall (as the application page names the file) and "DXCOUNTRYALLBANDS.TXT" (the editor asks for
// "DXCOUNTRYAllBands.TXT") or "DXCOUNTRY" + band + ".TXT". A band text that names no band reads the
// all-bands file.
std::string DxApplicationPath(const std::string& folder, std::string_view myCall, std::string_view selectedBand,
                              DxApplicationReader reader);
// Where the editor writes whatever band it loaded: MyCall and "DXCOUNTRY.TXT".
std::string EditedDxApplicationPath(const std::string& folder, std::string_view myCall);

// The editor's boxes over a numbered line: callsign 36-46, prefix 6-11, country 12-35, member number
// 47-54, name 55-66, date 67-77, band 78-81.
struct DxEditFields {
    std::string prefix, country, number, name, date, band;
};
DxEditFields DxFieldsOf(std::string_view line);

// The index of the first numbered line (after the nine heading lines) whose columns from 36 begin with
// call; none when there is none or call is empty.
std::optional<std::size_t> FindDxCall(const std::vector<std::string>& lines, std::string_view call);

// The fields as the boxes hold them, each upper-cased, trimmed (the band on the right only) and cut
// or padded to its width, written over the line; call likewise as its callsign. The texts as written
// (cut, not padded) replace the given ones, so the boxes can show them.
void ApplyDxEdit(std::string& line, std::string& call, DxEditFields& fields);

// Removes the line at index and numbers each later line one less (the number in columns 1-5); a later
// line without a number there is kept as it is.
void DeleteDxLine(std::vector<std::string>& lines, std::size_t index);

// The application's lines for the editor: every line upper-cased. Throws FileError.
std::vector<std::string> ReadDxApplicationForEdit(const std::string& path);

}  // namespace zelk

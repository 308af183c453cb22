/*
 * Finds the DX application of a band and carries out the editor's changes to its numbered lines.
 * The editor reads the file upper-cased, finds a line by callsign, reads its boxes with
 * DxFieldsOf, writes them back with ApplyDxEdit or removes the line with DeleteDxLine, all through
 * the column spans below.
 */
#include "awards/dx/DxApplicationEdit.h"

#include "awards/dx/DxApplication.h"
#include "awards/dx/DxCountries.h"
#include "store/CallFileName.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

namespace zelk {

namespace {

struct Span {
    std::size_t col, width;
};
// Each span is a box's 1-based first column and width within a numbered line.
constexpr Span CallBox{36, 11}, PrefixBox{6, 6}, CountryBox{12, 24}, NumberBox{47, 8}, NameBox{55, 12},
    DateBox{67, 11}, BandBox{78, 4};

// Leading blanks, an optional sign, then digits, as a number is read from the start of a text.
long LeadingNumber(std::string_view s)
{
    // Digits stop being read once the value reaches 100000000, so a long run cannot overflow; text
    // with no digits gives 0. Example: " -12A" gives -12.
    std::size_t p = 0;
    while (p < s.size() && s[p] == ' ') ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
    long n = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && n < 100000000; ++p) n = n * 10 + (s[p] - '0');
    return negative ? -n : n;
}

// Tells a line numbered 0 apart from one with no number, which LeadingNumber alone cannot.
bool HasLeadingNumber(std::string_view s)
{
    std::size_t p = 0;
    while (p < s.size() && s[p] == ' ') ++p;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
    return p < s.size() && s[p] >= '0' && s[p] <= '9';
}

void Put(std::string& line, Span f, std::string& text)
{
    // The text is cut in place, so the caller keeps the text as written.
    if (text.size() > f.width) text.resize(f.width);
    SetCol(line, f.col, f.width, text);
}

}  // namespace

std::string DxApplicationPath(const std::string& folder, std::string_view myCall, std::string_view selectedBand,
                              DxApplicationReader reader)
{
    const int band = DxBandOf(selectedBand);
    const std::string tail = band >= 0 ? std::string(BandNames[static_cast<std::size_t>(band)])
                                       : reader == DxApplicationReader::Display ? "ALLBANDS" : "AllBands";
    return FindFile(folder, CallForFileName(myCall) + "DXCOUNTRY" + tail + ".TXT");
}

std::string EditedDxApplicationPath(const std::string& folder, std::string_view myCall)
{
    return FindFile(folder, CallForFileName(myCall) + "DXCOUNTRY.TXT");
}

DxEditFields DxFieldsOf(std::string_view line)
{
    return {Col(line, PrefixBox.col, PrefixBox.width), Col(line, CountryBox.col, CountryBox.width),
            Col(line, NumberBox.col, NumberBox.width), Col(line, NameBox.col, NameBox.width),
            Col(line, DateBox.col, DateBox.width),     Col(line, BandBox.col, BandBox.width)};
}

std::optional<std::size_t> FindDxCall(const std::vector<std::string>& lines, std::string_view call)
{
    if (call.empty()) return std::nullopt;
    // Heading lines are skipped, so a callsign in the heading is never found.
    for (std::size_t i = DxApplicationHeadingLines; i < lines.size(); ++i)
        if (Mid(lines[i], CallBox.col, call.size()) == call) return i;
    return std::nullopt;
}

void ApplyDxEdit(std::string& line, std::string& call, DxEditFields& f)
{
    call = Trim(Upper(call));
    Put(line, CallBox, call);
    for (auto [text, span] : {std::pair{&f.prefix, PrefixBox}, std::pair{&f.country, CountryBox},
                              std::pair{&f.number, NumberBox}, std::pair{&f.name, NameBox},
                              std::pair{&f.date, DateBox}}) {
        *text = Trim(Upper(*text));
        Put(line, span, *text);
    }
    // The band keeps its leading blanks.
    f.band = TrimRight(Upper(f.band));
    Put(line, BandBox, f.band);
}

void DeleteDxLine(std::vector<std::string>& lines, std::size_t index)
{
    if (index >= lines.size()) return;
    // A line that holds no number (a blank line a hand edit left at the end) is kept as it is, not
    // numbered "-1".
    for (std::size_t i = index + 1; i < lines.size(); ++i)
        if (HasLeadingNumber(Col(lines[i], 1, 5)))
            SetCol(lines[i], 1, 5, std::to_string(LeadingNumber(Col(lines[i], 1, 5)) - 1));
    // Example: with lines numbered 1, 2 and 3 and the second removed, the third becomes 2.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::string> ReadDxApplicationForEdit(const std::string& path)
{
    std::vector<std::string> lines = ReadTextLines(path);
    // Every line, heading included, is upper-cased, as ApplyDxEdit does to the fields it writes.
    for (std::string& l : lines) l = Upper(l);
    return lines;
}

}  // namespace zelk

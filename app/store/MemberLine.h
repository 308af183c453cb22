#pragma once
// The layout of a member line: 244 columns, every field left-justified and blank-padded.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class LineTable;

struct Field {
    std::size_t col;
    std::size_t width;
};

namespace member {
constexpr std::size_t LineWidth = 244;
constexpr std::size_t NewLineWidth = 232;  // a new member's line lacks the Dessane x8 and Halvern dates
constexpr Field Call{1, 11};
constexpr Field Number{12, 6};
constexpr Field Name{18, 10};
constexpr Field Qth{28, 24};
constexpr Field State{52, 10};
constexpr Field Bands{62, 72};
constexpr Field Age{134, 7};
constexpr Field Notes{141, 74};
constexpr Field ValdorianDate{215, 6};
constexpr Field DessaneDate{221, 6};
constexpr Field JoinDate{227, 6};
constexpr Field DessaneX8Date{233, 6};
constexpr Field HalvernDate{239, 6};
}  // namespace member

constexpr int BandCount = 12;
// First column of each band's date, in BandIndex order 2..13 (160M .. 10M, then 60M, 6M, 2M).
constexpr std::array<std::size_t, BandCount> BandColumns = {62, 68, 74, 80, 86, 92, 98, 104, 110, 116, 122, 128};
constexpr std::array<const char*, BandCount> BandNames = {"160M", "80M", "40M", "30M", "20M", "17M",
                                                          "15M",  "12M", "10M", "60M", "6M",  "2M"};
// The band part of an award file name, by BandIndex (1 = all bands).
std::string BandSuffix(int bandIndex);
inline Field BandField(int band) { return Field{BandColumns[static_cast<std::size_t>(band)], 6}; }

std::string Get(std::string_view line, Field f);
std::string GetTrim(std::string_view line, Field f);
void Put(std::string& line, Field f, std::string_view text);

// Every rewrite of a member file refuses a file holding a line no member file holds (longer than
// LongestMemberLine, or holding NUL bytes, as a UTF-16 file does): cutting, sorting or adding to it would
// destroy what it is, or leave bytes no reader can make sense of.
constexpr std::size_t LongestMemberLine = 400;
// Why the line cannot be a member line; empty when it can.
std::string NotMemberLine(std::string_view line);
// Throws FileError(NotMemberFile) naming path and the first line that cannot be a member line, and why:
// "/x/ZELKDB4.TXT: line 3 is not a member line: it holds NUL bytes."
void CheckMemberLines(const std::string& path, std::span<const std::string_view> lines);
void CheckMemberLines(const std::string& path, const std::vector<std::string>& lines);
void CheckMemberLines(const std::string& path, const LineTable& lines);
// Throws what reading path into a LineTable and checking its lines would (NotFound, NotRegularFile,
// TooLarge, TooManyLines, NotMemberFile, ...), reading it a small part at a time: a run that checks every
// file before it replaces the first need not hold them all.
void CheckMemberFile(const std::string& path);

// 1..5: A, K, N, W, anything else (exact comparison of the first character; "" gives 5).
int MemberFileNumber(std::string_view call);
std::string MemberFileName(int fileNo);  // "ZELKDB1.TXT" ..
// The callsign as every search compares it with columns 1-11: upper-cased, trimmed, padded to 11.
std::string CallKey(std::string_view call);
bool IsAwardLetter(char c);
// A stored or typed member number reduced for comparison: trimmed, a final award letter dropped.
std::string BareNumber(std::string_view number);

// "MMDDYY" shown as "MM-DD-YY".
std::string ShowBandDate(std::string_view mmddyy);

}  // namespace zelk

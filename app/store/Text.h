#pragma once
// Text helpers for the program's 8-bit (Windows-1252) lines: one byte per column, columns 1-based.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Columns col..col+width-1 of a line; columns past its end read as blanks.
std::string Col(std::string_view line, std::size_t col, std::size_t width);
// Characters start..start+length-1 (1-based) as far as the text reaches; "" for start 0 or past the end.
std::string Mid(std::string_view s, std::size_t start, std::size_t length);
// Everything from column col on ("" past the end).
std::string ColRest(std::string_view line, std::size_t col);
// Overwrites columns col..col+width-1 with text cut or blank-padded to width, padding the line as needed.
void SetCol(std::string& line, std::size_t col, std::size_t width, std::string_view text);

std::string PadRight(std::string_view s, std::size_t width);  // cut or pad with blanks
// PadRight and Col appended to out: a line built a field at a time makes no string per field.
void AppendPadded(std::string& out, std::string_view s, std::size_t width);
void AppendCol(std::string& out, std::string_view line, std::size_t col, std::size_t width);
std::string Trim(std::string_view s);                          // blanks only, both ends
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
bool IsBlank(std::string_view s);                              // empty or blanks only

// Upper-casing as the Windows-1252 code page does it (a-z, and the accented letters).
char Upper1252(char c);
std::string Upper(std::string_view s);
char Lower1252(char c);
std::string Lower(std::string_view s);

// Windows-1252 as UTF-16 (the five codes the code page leaves undefined pass through as C1 controls).
std::u16string Utf16From1252(std::string_view s);

// Unicode text as the member files hold it, the one rule for a list's text and a page's boxes: a character
// Windows-1252 has keeps its code; a letter it lacks becomes its plain letter, the letter without the
// marks the code page cannot show (by the canonical decomposition: č to c, ő to o, ǘ to ü; and Ł to L,
// Đ to D, Ħ to H, ı to i, Ŧ to T, which do not decompose); a combining mark joins the letter before it
// where the code page has the pair (e and U+0301 make é) and is dropped otherwise; any other character
// becomes "?", which the writer counts and whose places it notes.
class Cp1252Writer {
public:
    // Appends to out; lostAt, when given, gets the index in out of every "?" that stands for a character.
    explicit Cp1252Writer(std::string& out, std::vector<std::size_t>* lostAt = nullptr)
        : out_(out), start_(out.size()), lostAt_(lostAt)
    {
    }
    void Add(char32_t cp);
    std::size_t Lost() const { return lost_; }

private:
    std::string& out_;
    std::size_t start_;  // a combining mark joins only a letter this writer wrote
    std::vector<std::size_t>* lostAt_;
    std::size_t lost_ = 0;
};
// UTF-16 by that rule (an unpaired surrogate is a character with no code); lost, when given, gets the
// count of characters stored as "?".
std::string Cp1252FromUtf16(std::u16string_view s, std::size_t* lost = nullptr);
// Valid UTF-8 (no overlong form, encoded surrogate or code past U+10FFFF, nothing cut off) by that rule,
// appended to out; false, with out and lostAt as they were, for bytes that are not valid UTF-8.
bool AppendCp1252FromUtf8(std::string_view utf8, std::string& out, std::vector<std::size_t>* lostAt = nullptr);

// What a page says when text lost characters to "?": "2 list lines lost a character that the member files
// cannot hold: it is stored as "?"." (one: "list line", many: "list lines"); empty for none.
std::string LostText(long long count, std::string_view one, std::string_view many);

// A box's text as one line of a file: every CR and LF (a box receives them by pasting) becomes a
// blank, so the value cannot split its line and shift the lines after it.
std::string OneLine(std::string_view s);

// Only digits 0-9, and at least one.
bool AllDigits(std::string_view s);

}  // namespace zelk

#pragma once
// Text helpers for the program's 8-bit (Windows-1252) lines: one byte per column, columns 1-based.
#include <cstddef>
#include <string>
#include <string_view>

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

// Windows-1252 <-> UTF-16; a character with no code becomes "?".
std::u16string Utf16From1252(std::string_view s);
std::string Cp1252FromUtf16(std::u16string_view s);

// A box's text as one line of a file: every CR and LF (a box receives them by pasting) becomes a
// blank, so the value cannot split its line and shift the lines after it.
std::string OneLine(std::string_view s);

// Only digits 0-9, and at least one.
bool AllDigits(std::string_view s);

}  // namespace zelk

#pragma once
// The pages' side of the program's 8-bit text. Paths are the system's UTF-8 and go through
// QString::fromStdString / toStdString instead.
#include "store/FileError.h"
#include "store/Text.h"

#include <QString>
#include <string>

namespace zelk {

inline QString ToQ(std::string_view cp1252)
{
    std::u16string w = Utf16From1252(cp1252);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}

// By the member files' rule (Cp1252Writer): a letter with no Windows-1252 code becomes its plain letter,
// any other such character "?"; lost, when given, gets the count of those.
inline std::string FromQ(const QString& text, std::size_t* lost = nullptr)
{
    return Cp1252FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())),
                           lost);
}

// A box's text as one line of a file. A box receives line breaks by pasting: each (CR LF, CR or LF, as
// the files' lines end) becomes one blank, and those that end the text go, as a terminal's copy of a
// path or a line copied whole ends with one that nobody sees in the box.
inline QString OneLineQ(const QString& text)
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype end = text.size();
    while (end > 0 && isBreak(text[end - 1])) --end;
    QString line;
    line.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        if (!isBreak(text[i])) {
            line += text[i];
            continue;
        }
        if (text[i] == QLatin1Char('\r') && i + 1 < end && text[i + 1] == QLatin1Char('\n')) ++i;
        line += QLatin1Char(' ');
    }
    return line;
}

// File-system names are UTF-8 (file contents are Windows-1252): a failure's text names its path.
inline QString ErrorText(const FileError& e) { return QString::fromStdString(Describe(e)); }

}  // namespace zelk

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

// A box's text as one line of a file: every CR and LF (a box receives them by pasting) becomes a blank.
inline QString OneLineQ(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// File-system names are UTF-8 (file contents are Windows-1252): a failure's text names its path.
inline QString ErrorText(const FileError& e) { return QString::fromStdString(Describe(e)); }

}  // namespace zelk

// The member files' letter rule against Qt's own Unicode normalisation, whole: every pair of a letter and
// a combining mark the code page holds as one letter, and every character, each through the writer. A
// wrong, missing or extra entry in either of the writer's letter tables stores a wrong letter in silence;
// here it fails by the character it spoils.
#include "store/Text.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

using namespace zelk;

namespace {

// The code page's byte of every character it has, by its own decoding; the five undefined codes, which
// decode to themselves as C1 controls, are no characters of it.
const std::map<char32_t, unsigned char>& CodePage()
{
    static const std::map<char32_t, unsigned char> bytes = [] {
        std::map<char32_t, unsigned char> b;
        for (int code = 0; code < 256; ++code) {
            const char c = static_cast<char>(code);
            const char32_t u = Utf16From1252(std::string_view(&c, 1)).at(0);
            if (code >= 0x80 && code <= 0x9F && u == static_cast<char32_t>(code)) continue;
            b[u] = static_cast<unsigned char>(code);
        }
        return b;
    }();
    return bytes;
}

std::string Stored(const QString& text)
{
    return Cp1252FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

// One character through the writer (no QString: this runs for every code point).
std::string Stored(char32_t cp)
{
    char16_t units[2] = {static_cast<char16_t>(cp), 0};
    if (cp > 0xFFFF) {
        units[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    return Cp1252FromUtf16(std::u16string_view(units, cp > 0xFFFF ? 2 : 1));
}

// Code points as UTF-16, each as it is (QString::fromUcs4 would take a leading U+FEFF for a byte order mark).
QString Of(const std::u32string& cps)
{
    QString text;
    for (char32_t cp : cps) text += QChar::fromUcs4(cp);
    return text;
}

std::string Code(char32_t cp)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::string Byte(unsigned char b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

bool IsMark(char32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

using Pair = std::pair<unsigned char, char32_t>;  // a byte and a combining mark after it

}  // namespace

TEST(LetterTables, EveryLetterAndMarkJoinAsUnicodeComposesThem)
{
    // Qt's side: each letter of the code page whose canonical decomposition is a letter of it and one mark.
    std::map<Pair, unsigned char> composed;
    for (const auto& [cp, byte] : CodePage()) {
        if (QChar::decompositionTag(cp) != QChar::Canonical) continue;
        const QString d = QChar::decomposition(cp);
        ASSERT_EQ(d.size(), 2) << Code(cp);
        ASSERT_TRUE(CodePage().contains(d[0].unicode()) && IsMark(d[1].unicode())) << Code(cp);
        ASSERT_EQ(d.normalized(QString::NormalizationForm_C), Of(std::u32string(1, cp))) << Code(cp);
        composed[{CodePage().at(d[0].unicode()), d[1].unicode()}] = byte;
    }
    // The writer's side: every character of the code page followed by every combining mark.
    std::map<Pair, unsigned char> joined;
    for (const auto& [cp, byte] : CodePage())
        for (char32_t mark = 0x300; mark <= 0x36F; ++mark) {
            const std::string s = Stored(Of(std::u32string{cp, mark}));
            ASSERT_EQ(s.size(), 1u) << Code(cp) << " " << Code(mark);
            if (static_cast<unsigned char>(s[0]) != byte) joined[{byte, mark}] = static_cast<unsigned char>(s[0]);
        }
    for (const auto& [pair, letter] : composed) {
        const auto at = joined.find(pair);
        EXPECT_TRUE(at != joined.end() && at->second == letter)
            << Byte(pair.first) << " and " << Code(pair.second) << " make " << Byte(letter) << " by Unicode, "
            << (at == joined.end() ? std::string("nothing") : Byte(at->second)) << " by the writer";
    }
    for (const auto& [pair, letter] : joined)
        EXPECT_TRUE(composed.contains(pair))
            << Byte(pair.first) << " and " << Code(pair.second) << " make " << Byte(letter) << " by the writer only";
}

TEST(LetterTables, EveryCharacterIsStoredByItsCanonicalDecomposition)
{
    // Letters without a decomposition whose plain letter a reader still sees.
    const std::map<char32_t, char> undecomposed = {{U'Đ', 'D'}, {U'đ', 'd'}, {U'Ħ', 'H'}, {U'ħ', 'h'}, {U'ı', 'i'},
                                                   {U'Ł', 'L'}, {U'ł', 'l'}, {U'Ŧ', 'T'}, {U'ŧ', 't'}};
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string expected = "?";
        if (auto byte = CodePage().find(cp); byte != CodePage().end()) {
            expected = std::string(1, static_cast<char>(byte->second));
        } else if (IsMark(cp)) {
            expected = "";  // a mark with no letter before it
        } else if (auto letter = undecomposed.find(cp); letter != undecomposed.end()) {
            ASSERT_EQ(QChar::decompositionTag(cp), QChar::NoDecomposition) << Code(cp);
            expected = std::string(1, letter->second);
        } else if (QChar::isLetter(cp) && QChar::decompositionTag(cp) == QChar::Canonical) {
            // The base letter, each mark joined on in turn where the code page has what Unicode composes.
            const QString d = Of(std::u32string(1, cp)).normalized(QString::NormalizationForm_D);
            bool marksOnly = true;
            for (qsizetype i = 1; i < d.size(); ++i) marksOnly = marksOnly && IsMark(d[i].unicode());
            if (CodePage().contains(d[0].unicode()) && marksOnly) {
                char32_t letter = d[0].unicode();
                for (qsizetype i = 1; i < d.size(); ++i) {
                    const QString c = (Of(std::u32string(1, letter)) + d[i]).normalized(QString::NormalizationForm_C);
                    if (c.size() == 1 && CodePage().contains(c[0].unicode())) letter = c[0].unicode();
                }
                expected = std::string(1, static_cast<char>(CodePage().at(letter)));
            }
        }
        ASSERT_EQ(Stored(cp), expected) << Code(cp);
    }
}

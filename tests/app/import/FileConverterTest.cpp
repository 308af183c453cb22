/*
 * Checks the conversion of member lines from the Ver4.xx layout to the current one, first on
 * single lines through ConvertVer4Line and then through frmFileConverter on a temporary folder of
 * member files. Ver4Line builds old-layout lines with known values at fixed 1-based columns, so
 * each expectation compares a column range of the output with the matching range of the input. The
 * page tests take a Snapshot before and after a click to show that a declined, repeated or refused
 * run leaves each member file and copy as it was.
 */
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/FileConverter.h"
#include "import/frmFileConverter.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zelk;
using testkit::TempFolder;

namespace {

// A Ver4.xx line: head fields, 160M-10M dates, junk at 116-127, age at 128-134, notes at 135-214.
std::string Ver4Line(const std::string& call, std::size_t width = 214)
{
    // Columns are 1-based: SetCol(line, 62, 54, ...) fills the nine six-digit dates at columns 62
    // to 115.
    std::string line(width, ' ');
    SetCol(line, 1, 11, call);
    SetCol(line, 12, 6, "0123V");
    SetCol(line, 18, 10, "JOHN");
    SetCol(line, 28, 24, "BOSTON");
    SetCol(line, 52, 10, "MASSACHUSE");
    SetCol(line, 62, 54, "010101020202030303040404050505060606070707080808090909");
    SetCol(line, 116, 12, "JUNKJUNKJUNK");
    // Fields that end past the width are left out, so a width of 134 keeps the age but has no
    // notes, and 125 cuts inside the junk.
    if (width >= 134) SetCol(line, 128, 7, "45-2009");
    std::string notes;
    // Eight notes of 9 characters make 72, which fits inside the 80 columns from 135.
    for (int i = 0; i < 8; ++i) notes += "NOTE" + std::to_string(i) + "....";
    if (width >= 214) SetCol(line, 135, 80, notes);
    if (width >= 232) SetCol(line, 215, 18, "111111222222333333");
    // The junk at 116-127 is written even on a 125-wide line, so the result is cut back to the
    // asked width.
    return line.substr(0, width);
}

TEST(ConvertVer4Line, MovesAgeAndNotesAndBlanksTheRest)
{
    const std::string old = Ver4Line("K1ABC");
    const std::string line = ConvertVer4Line(old);
    ASSERT_EQ(line.size(), 214u);
    // The head through the first two state letters is unchanged; the state itself keeps only those
    // two letters, padded back to ten columns.
    EXPECT_EQ(Col(line, 1, 53), Col(old, 1, 53));
    EXPECT_EQ(Col(line, 52, 10), "MA        ");
    EXPECT_EQ(Col(line, 62, 54), Col(old, 62, 54));
    // The 12 junk columns and the 6 columns where the age used to begin (116 to 133) end up blank.
    EXPECT_TRUE(IsBlank(Col(line, 116, 18)));
    EXPECT_EQ(Col(line, 134, 7), "45-2009");
    // The notes move from 135 to 141, and only 74 note columns fit before 214, so the last six are
    // dropped.
    EXPECT_EQ(Col(line, 141, 74), Col(old, 135, 74));

    // Rank and joined dates stay where they are.
    EXPECT_EQ(ColRest(ConvertVer4Line(Ver4Line("K1ABC", 232)), 215), "111111222222333333");

    struct Case {
        const char* what;
        std::string in;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"a short line with an age is padded so the age is not cut off", Ver4Line("K1S", 134), 214},
        {"a short line without age or notes keeps its length", Ver4Line("K1S", 125), 125},
        {"an empty line stays empty", "", 0},
    };
    for (const Case& c : cases) {
        const std::string out = ConvertVer4Line(c.in);
        EXPECT_EQ(out.size(), c.length) << c.what;
        // Only the padded case is checked for the age; the 125-wide line never had one.
        if (c.length == 214) {
            EXPECT_EQ(Col(out, 134, 7), "45-2009") << c.what;
        }
    }
}

class ConverterPage : public testkit::AppFixture {
protected:
    frmFileConverter& Open() { return app->forms().Show<frmFileConverter>(); }
    std::vector<std::string> Snapshot()
    {
        std::vector<std::string> files;
        // Each member file's text, or "-" if absent, then whether its -V4 copy exists, so any
        // write, create or copy shows as a difference.
        for (int n = 1; n <= 5; ++n) files.push_back(folder.Exists(MemberFileName(n)) ? folder.Read(MemberFileName(n)) : "-");
        for (int n = 1; n <= 5; ++n) files.push_back(folder.Exists(Ver4CopyName(n)) ? "copy" : "-");
        return files;
    }
};

TEST_F(ConverterPage, ConvertsAfterAskingAndKeepsCopies)
{
    // Files 1 to 4 get one old line each, with calls A1ABC, K1ABC, N1ABC and W1ABC; file 5 is left
    // absent.
    for (int n = 1; n <= 4; ++n) folder.WriteLines(MemberFileName(n), {Ver4Line(std::string(1, "AKNW"[n - 1]) + "1ABC")});
    const std::string original = folder.Read("ZELKDB2.TXT");
    frmFileConverter& page = Open();
    EXPECT_EQ(page.windowTitle(), "File Converter");
    EXPECT_EQ(page.Text1->text().toStdString(), folder.Path());
    EXPECT_TRUE(page.Text1->isReadOnly());
    EXPECT_EQ(ForeColor(page.Label5), 0x0000FFu);

    const auto before = Snapshot();
    // Declining must leave everything as it was, and the question names the first copy it would
    // make.
    scripted.messages->Answer(false);
    page.Command1->click();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB1-V4.TXT"));

    page.Command1->click();  // OK
    EXPECT_EQ(page.Label3->text(), "--DONE--");
    // File 2 held K1ABC, so its converted line is checked against the same columns as the
    // single-line test.
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
    ASSERT_EQ(line.size(), 214u);
    EXPECT_EQ(Col(line, 52, 10), "MA        ");
    EXPECT_TRUE(IsBlank(Col(line, 116, 18)));
    EXPECT_EQ(Col(line, 134, 7), "45-2009");
    EXPECT_EQ(Col(line, 141, 74), Col(Ver4Line("K1ABC"), 135, 74));
    // The -V4 copy keeps the file's bytes from before conversion.
    EXPECT_EQ(folder.Read("ZELKDB2-V4.TXT"), original);
    EXPECT_FALSE(folder.Exists("ZELKDB5.TXT"));  // a missing file is skipped, not created
    EXPECT_FALSE(folder.Exists("ZELKDB5-V4.TXT"));
    EXPECT_EQ(scripted.messages->shown.size(), 2u);

    // A second run refuses: the copies exist.
    const auto converted = Snapshot();
    // The existing copies stop a second conversion, so converted lines are not converted again.
    page.Command1->click();
    EXPECT_EQ(Snapshot(), converted);
    ASSERT_EQ(scripted.messages->shown.size(), 4u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB1-V4.TXT"));
}

TEST_F(ConverterPage, FilesOfTheCurrentLayoutAreRefused)
{
    // ZELKDB1 alone would convert, but the current-layout line in ZELKDB3 refuses the whole run
    // before any file or copy is written.
    folder.WriteLines("ZELKDB1.TXT", {Ver4Line("A1A")});
    folder.WriteLines("ZELKDB3.TXT", {Ver4Line("N1A"), testkit::MemberLineOf({.call = "N1B"})});
    const auto before = Snapshot();
    frmFileConverter& page = Open();
    page.Command1->click();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("ZELKDB3.TXT"))));
    EXPECT_NE(Control<QLabel>("frmFileConverter", "Label3")->text(), "--DONE--");

    // A line no member file holds, though narrow enough for the older layout.
    folder.WriteLines("ZELKDB3.TXT", {Ver4Line("N1A"), Ver4Line("N1B").replace(20, 1, 1, '\0')});
    const auto nul = Snapshot();
    page.Command1->click();
    EXPECT_EQ(Snapshot(), nul);
    ASSERT_EQ(scripted.messages->shown.size(), 4u);
    EXPECT_EQ(scripted.messages->Last().toStdString(),
              folder.File("ZELKDB3.TXT") + ": line 2 is not a member line: it holds NUL bytes.\n\nNo file was changed.");
}

}  // namespace

/*
 * Checks ADIF export from member files. BuildAdifText turns member lines into a header plus one
 * record per stored band date, in band order, and returns the text and record count. WriteAdifFile
 * reads ZELKDBn.TXT and writes its ADI file, raising FileError before touching an earlier file
 * when reading fails. The frmCreateADIF page tests drive the same export through radio buttons and
 * labels, with dates from the scripted clock.
 */
#include "store/FileError.h"
#include "store/MemberLine.h"
#include "import/AdifWriter.h"
#include "import/frmCreateADIF.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberFields;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// Header for file 2 with the date {2024, 6, 15} written as 06-15-2024, lines ending in CR LF.
const std::string Head2 = "ADIF From QX Vuroduz Data-Base files\r\nFile: QXVuroduz_ZELKDB2.ADI\r\nCreated on: 06-15-2024\r\n"
                          "<EOH>\r\n";

// Records follow band number, not listing order, so band 0 (160M) comes before band 11 (2M). The
// stored MMDDYY becomes "20" + YY + MMDD, so 123199 gives 20991231, and an unchecked "ab  cd"
// gives 20cdab. Field lengths count bytes, so the six-byte name is <NAME:6>. Empty fields still
// appear as :0.
TEST(AdifText, RecordsFollowTheLinesAndTheBandOrder)
{
    struct Case {
        const char* what;
        MemberFields fields;
        std::string records;
    };
    const std::vector<Case> cases = {
        {"160M before 2M, empty name, two-digit QTH length, award letter kept",
         {.call = "W1AW", .number = "1234V", .qth = "NEWINGTON CT", .state = "CT", .bands = {{11, "123199"}, {0, "010203"}}},
         "<BAND:4>160M<MODE:2>CW<QSO_Date:8>20030102<TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599<CALL:4>W1AW"
         "<NAME:0><QTH:12>NEWINGTON CT<STATE:2>CT<ZELK_NR:5>1234V<EOR>\r\n"
         "<BAND:2>2M<MODE:2>CW<QSO_Date:8>20991231<TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599<CALL:4>W1AW"
         "<NAME:0><QTH:12>NEWINGTON CT<STATE:2>CT<ZELK_NR:5>1234V<EOR>\r\n"},
        {"no date gives no record", {.call = "K1NONE", .number = "0001"}, ""},
        {"a date written unchecked, stored bytes and byte lengths",
         {.call = "N1X", .name = "J\xC9R\xD4ME", .bands = {{9, "ab  cd"}}},
         "<BAND:3>60M<MODE:2>CW<QSO_Date:8>20cdab  <TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599<CALL:3>N1X"
         "<NAME:6>J\xC9R\xD4ME<QTH:0><STATE:0><ZELK_NR:0><EOR>\r\n"},
    };
    for (const Case& c : cases) {
        AdifText t = BuildAdifText({MemberLineOf(c.fields)}, 2, {2024, 6, 15});
        EXPECT_EQ(t.bytes, Head2 + c.records + "<EOF>\r\n") << c.what;
        // One record per filled band date, so the count equals the number of bands given.
        EXPECT_EQ(t.records, static_cast<long long>(c.fields.bands.size())) << c.what;
    }
    // An empty line and a line cut short inside a date.
    std::string cut = MemberLineOf({.call = "K1CUT", .bands = {{1, "031507"}}}).substr(0, 71);
    AdifText t = BuildAdifText({"", cut}, 2, {2024, 6, 15});
    EXPECT_EQ(t.records, 1);
    EXPECT_NE(t.bytes.find("<QSO_Date:8>20  0315<"), std::string::npos);
}

TEST(AdifText, TheCountHasNoSixteenBitLimit)
{
    std::vector<std::string> lines(3000, MemberLineOf({.call = "W1AW", .bands = {{0, "010101"}, {1, "010101"},
                                                                                 {2, "010101"}, {3, "010101"},
                                                                                 {4, "010101"}, {5, "010101"},
                                                                                 {6, "010101"}, {7, "010101"},
                                                                                 {8, "010101"}, {9, "010101"},
                                                                                 {10, "010101"}, {11, "010101"}}}));
    // 3000 lines times 12 bands gives 36000, above 32767, so the count cannot be held in 16 bits.
    EXPECT_EQ(BuildAdifText(lines, 1, {}).records, 36000);
}

TEST(AdifFile, AFailedReadOrWriteLeavesTheEarlierFileAsItWas)
{
    TempFolder dir;
    dir.Write(AdifFileName(3), "EARLIER");
    std::vector<std::string> tooMany(20001, MemberLineOf({.call = "N1A", .bands = {{0, "010101"}}}));
    dir.WriteLines("ZELKDB3.TXT", tooMany);
    try {
        // The member file has 20001 lines, too many to read, so a FileError of kind TooManyLines
        // naming ZELKDB3.TXT is expected.
        WriteAdifFile(dir.Path(), 3, {});
        ADD_FAILURE() << "an oversized member file was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_NE(e.path().find("ZELKDB3.TXT"), std::string::npos);
    }
    // The earlier ADI file is unchanged, so the read failed before any write began.
    EXPECT_EQ(dir.Read(AdifFileName(3)), "EARLIER");

    // A missing member file reads as empty.
    EXPECT_EQ(WriteAdifFile(dir.Path(), 4, {2024, 6, 15}), 0);
    // The file is still written, with only the header and <EOF>.
    EXPECT_EQ(dir.Read(AdifFileName(4)), "ADIF From QX Vuroduz Data-Base files\r\nFile: QXVuroduz_ZELKDB4.ADI\r\n"
                                         "Created on: 06-15-2024\r\n<EOH>\r\n<EOF>\r\n");
}

class AdifPage : public testkit::AppFixture {
protected:
    frmCreateADIF& Open() { return app->forms().Show<frmCreateADIF>(); }
    QString Text(const char* name) { return Control<QLabel>("frmCreateADIF", name)->text(); }
};

TEST_F(AdifPage, WritesTheChosenFileAndSaysSo)
{
    folder.WriteLines("ZELKDB2.TXT",
                      {"K1ABC      0123V JOHN      BOSTON                  MA        " + std::string(6, ' ') + "031507"});
    scripted.clock->today = {2026, 12, 14};
    frmCreateADIF& page = Open();
    EXPECT_EQ(page.windowTitle(), "Create ADIF");
    EXPECT_EQ(page.Option3->text(), "ZELKDB3.TXT        QXVuroduz_ZELKDB3.ADI");
    for (QRadioButton* o : {page.Option1, page.Option2, page.Option3, page.Option4, page.Option5})
        EXPECT_FALSE(o->isChecked());

    // With no option chosen, CREATE ADIF writes no file.
    page.Command2->click();  // nothing chosen: nothing happens
    EXPECT_FALSE(folder.Exists("QXVuroduz_ZELKDB2.ADI"));

    page.Option2->click();
    EXPECT_EQ(Text("Label8"), "ZELKDB2.TXT Selected...");
    page.Command2->click();
    EXPECT_EQ(folder.Read("QXVuroduz_ZELKDB2.ADI"),
              "ADIF From QX Vuroduz Data-Base files\r\nFile: QXVuroduz_ZELKDB2.ADI\r\nCreated on: 12-14-2026\r\n<EOH>\r\n"
              "<BAND:3>80M<MODE:2>CW<QSO_Date:8>20070315<TIME_ON:4>0000<RST_SENT:3>599<RST_RCVD:3>599<CALL:5>K1ABC"
              "<NAME:4>JOHN<QTH:6>BOSTON<STATE:2>MA<ZELK_NR:5>0123V<EOR>\r\n<EOF>\r\n");
    // Label4 and Label7 are checked as YES after files 2 and 5 are written, while Label3 stays NO.
    EXPECT_EQ(Text("Label8"), "Done...File has  1 entries.");
    EXPECT_EQ(Text("Label4"), "YES");
    EXPECT_EQ(Text("Label3"), "NO");
    EXPECT_EQ(Text("Label10").toStdString(), "Files are located at:  " + folder.Path() + "/QXVuroduz_ZELKDBx.ADI");
    // The choice is cleared after writing, so the next click has nothing to act on.
    EXPECT_FALSE(page.Option2->isChecked());

    // No new choice: a second CREATE ADIF does nothing.
    folder.Write("QXVuroduz_ZELKDB2.ADI", "KEPT");
    page.Command2->click();
    EXPECT_EQ(folder.Read("QXVuroduz_ZELKDB2.ADI"), "KEPT");

    // A member file without a date.
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1A"})});
    page.Option5->click();
    page.Command2->click();
    EXPECT_EQ(folder.Read("QXVuroduz_ZELKDB5.ADI"), "ADIF From QX Vuroduz Data-Base files\r\nFile: QXVuroduz_ZELKDB5.ADI\r\n"
                                                    "Created on: 12-14-2026\r\n<EOH>\r\n<EOF>\r\n");
    EXPECT_EQ(Text("Label8"), "Done...File has  0 entries.");
    EXPECT_EQ(Text("Label7"), "YES");
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST_F(AdifPage, AFileThatCannotBeWrittenIsSaid)
{
    if (testkit::RanInChildProcess()) return;
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1A", .bands = {{0, "010101"}}})});
    folder.Write("QXVuroduz_ZELKDB1.ADI", "EARLIER");
    ::chmod(folder.File("QXVuroduz_ZELKDB1.ADI").c_str(), 0444);
    testkit::GiveToUnprivilegedUser({folder.Path()});
    testkit::DropPrivileges();
    frmCreateADIF& page = Open();
    page.Option1->click();
    page.Command2->click();
    // Exactly one message, naming the file, is expected. Label3 stays NO, Label8 does not report
    // Done, and the read-only file keeps its text.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("QXVuroduz_ZELKDB1.ADI"));
    EXPECT_EQ(Text("Label3"), "NO");
    EXPECT_FALSE(Text("Label8").startsWith("Done"));
    EXPECT_EQ(folder.Read("QXVuroduz_ZELKDB1.ADI"), "EARLIER");
}

TEST_F(AdifPage, TheBackupPageOpensTheWriterAndStaysUnderIt)
{
    app->forms().Show(QStringLiteral("frmBackup"));
    // Command4 on the backup page opens the writer, and its Command1 closes it.
    Click("frmBackup", "Command4");
    ASSERT_NE(Window("frmCreateADIF"), nullptr);
    Click("frmCreateADIF", "Command1");
    // Lets pending events run so the writer's window is gone before the checks.
    Settle();
    EXPECT_EQ(Window("frmCreateADIF"), nullptr);
    EXPECT_NE(Window("frmBackup"), nullptr);
}

}  // namespace

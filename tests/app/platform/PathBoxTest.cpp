// Every box whose text names a folder or file, on its real page: a line break pasted into it, or handed
// over in a name by the file picker, becomes a blank in the box, so the path the page uses and the message
// naming it stay on one line; the breaks that end what was pasted go, so a path copied with its line's end
// still names its folder.
#include "App.h"
#include "db/frmFileFinder.h"
#include "testkit/Fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

using namespace zelk;

namespace {

struct PathBoxAt {
    const char* page;
    const char* box;
};
// The file picker's targets, then the award writers' typed paths.
const PathBoxAt PathBoxes[] = {
    {"frmBackup", "Text1"}, {"frmGetOldFiles", "Text1"}, {"frmGetOldFiles", "Text2"}, {"frmAddCabrillo", "Text1"},
    {"frmADIF", "Text1"}, {"frmZelkListReader", "Text1"}, {"frmTextFileReader", "Text1"},
    {"frmTextValdReader", "Text2"}, {"frmTextDessReader", "Text2"}, {"frmHalvernReadList", "Text2"},
    {"frmFindValdorianFile", "Text1"}, {"frmCorrectQRP", "Text1"},
    {"frmKestling", "Text1"}, {"frmCreateVALDText", "Text1"}, {"frmCreateDESSText", "Text1"},
    {"frmCreateHalvernTextFile", "Text1"}, {"frmZELKWAS", "Text5"}, {"frmZELKWASV", "Text5"},
    {"frmVEApplicat", "Text5"}, {"frmDXApp", "Text5"}, {"frmDXQSOApplicat", "Text5"},
};

class PathBox : public testkit::AppFixture {
protected:
    // Ctrl+V into the box with text on the clipboard, as an operator pastes.
    static void Paste(QLineEdit* box, const QString& text)
    {
        box->clear();
        box->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }
    QLineEdit* Open(const char* page, const char* box)
    {
        app->forms().Show(QString::fromLatin1(page));
        return Control<QLineEdit>(page, box);
    }
    QString Under(const QString& name) const { return QString::fromStdString(folder.Path()) + QLatin1Char('/') + name; }
    static std::string Of(const QLineEdit* box) { return box->text().toStdString(); }
};

TEST_F(PathBox, ALineBreakPastedOrHandedOverBecomesABlank)
{
    struct Break {
        const char* pasted;
        const char* kept;
    };
    // CR LF is one line break, LF CR two; a tab is no line break: it may stand in a name.
    const Break breaks[] = {{"new\nsets", "new sets"},         {"new\r\nsets", "new sets"},
                            {"new\rsets", "new sets"},         {"new\n\rsets", "new  sets"},
                            {"new\r\n\r\nsets", "new  sets"}, {"new\tsets", "new\tsets"},
                            {"\r\nsets", " sets"},             {"sets\n", "sets"},
                            {"sets\r\n", "sets"},              {"sets\r", "sets"},
                            {"new\r\nsets\r\n\n\r", "new sets"}};
    for (const PathBoxAt& at : PathBoxes) {
        SCOPED_TRACE(std::string(at.page) + "." + at.box);
        QLineEdit* box = Open(at.page, at.box);
        ASSERT_NE(box, nullptr);
        for (const Break& b : breaks) {
            Paste(box, Under(QString::fromLatin1(b.pasted)));
            EXPECT_EQ(Of(box), Under(QString::fromLatin1(b.kept)).toStdString()) << QByteArray(b.pasted).toPercentEncoding().toStdString();
        }
        // Pasted in front of text already there, the path's line end goes all the same, the cursor after it.
        box->setText(QStringLiteral("/Logbook.ADI"));
        box->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(Under(QStringLiteral("new\r\nsets\r\n")));
        QTest::keySequence(box, QKeySequence::Paste);
        EXPECT_EQ(Of(box), Under(QStringLiteral("new sets/Logbook.ADI")).toStdString());
        EXPECT_EQ(box->cursorPosition(), Under(QStringLiteral("new sets")).size());
        box->setText(Under(QStringLiteral("new\nsets/\n")));  // as the file picker hands a name over
        EXPECT_EQ(Of(box), Under(QStringLiteral("new sets/")).toStdString());
        Window(at.page)->close();
        Settle();
    }
}

// A folder copied from a terminal ends with a line break: BACKUP into it and RESTORE from it find it.
TEST_F(PathBox, AFolderPastedWithItsLineEndIsFound)
{
    testkit::TempFolder backup;
    testkit::WriteSix(folder, "OLD");
    const struct {
        bool restore;
        const char* end;
        const char* done;
    } runs[] = {{false, "\r\n", "The backup was successfully completed  -  Click EXIT."},
                {true, "\n", "The data was restored successfully - Click EXIT"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.restore ? "RESTORE" : "BACKUP");
        if (run.restore) testkit::WriteSix(folder, "NEW");  // restored, the folder holds the backup again
        app->M().RestoreMode = run.restore;
        QLineEdit* box = Open("frmBackup", "Text1");
        Paste(box, QString::fromStdString(backup.Path()) + QLatin1String(run.end));
        EXPECT_EQ(Of(box), backup.Path());
        Click("frmBackup", "Command2");
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        EXPECT_EQ(Control<QLabel>("frmBackup", "Label4")->text(), run.done);
        EXPECT_EQ(backup.Read("ZELK.CFG"), folder.Read("ZELK.CFG"));
        Window("frmBackup")->close();
        Settle();
    }
}

// BACKUP, RESTORE and COPY FILES on a pasted folder that is not there: the message names it on one line.
TEST_F(PathBox, TheRunNamesThePastedFolderOnOneLine)
{
    struct Run {
        const char* what;
        const char* page;
        const char* box;
        bool restore;
    };
    const Run runs[] = {{"BACKUP", "frmBackup", "Text1", false},
                        {"RESTORE", "frmBackup", "Text1", true},
                        {"COPY FILES from", "frmGetOldFiles", "Text1", false},
                        {"COPY FILES into", "frmGetOldFiles", "Text2", false}};
    testkit::WriteSix(folder, "OLD");
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        scripted.messages->shown.clear();
        app->M().RestoreMode = run.restore;
        QLineEdit* box = Open(run.page, run.box);
        ASSERT_NE(box, nullptr);
        if (auto* older = Control<QCheckBox>(run.page, "Check2")) {
            older->click();
            Control<QLineEdit>(run.page, "Text1")->setText(QString::fromStdString(folder.Path()));
            Control<QLineEdit>(run.page, "Text2")->setText(QString::fromStdString(folder.Path()));
        }
        Paste(box, Under(QStringLiteral("new\r\nsets")));
        Click(run.page, "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u);
        EXPECT_TRUE(scripted.messages->Last().contains(Under(QStringLiteral("new sets"))))
            << scripted.messages->Last().toStdString();
        Window(run.page)->close();
        Settle();
    }
}

// The file picker hands over a folder whose name holds a line break: the box and the message hold a blank.
TEST_F(PathBox, APickedFolderNamedOverTwoLinesComesOverOnOne)
{
    std::filesystem::create_directory(folder.File("new\nsets"));
    testkit::WriteSix(folder, "OLD");
    app->M().RestoreMode = true;
    QLineEdit* box = Open("frmBackup", "Text1");
    Click("frmBackup", "Command3");
    auto* picker = app->forms().Find<frmFileFinder>();
    ASSERT_NE(picker, nullptr);
    picker->ChangeFolder(Under(QStringLiteral("new\nsets")));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(Of(box), Under(QStringLiteral("new sets/")).toStdString());
    Click("frmBackup", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains(Under(QStringLiteral("new sets/"))))
        << scripted.messages->Last().toStdString();
}

}  // namespace

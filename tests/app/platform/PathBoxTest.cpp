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
#include <functional>
#include <map>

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
    // Every entry below the program folder with its bytes (a folder's are empty).
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
            entries[std::filesystem::relative(e.path(), folder.Path()).string()] =
                e.is_regular_file() ? folder.Read(std::filesystem::relative(e.path(), folder.Path()).string()) : std::string();
        return entries;
    }
    static std::string Names(const std::map<std::string, std::string>& entries)
    {
        std::string names;
        for (const auto& [name, bytes] : entries) names += "\"" + name + "\" ";
        return names;
    }
    std::string Labels(const char* page)
    {
        QStringList texts;
        for (const QLabel* l : Window(page)->findChildren<QLabel*>()) texts << l->text();
        return texts.join(u'|').toStdString();
    }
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

// A path box emptied, or holding blanks alone, names no file or folder: taken as typed it would be the program
// folder, or an entry named by the blanks there. The action it serves refuses, naming the box by its caption,
// and writes nothing.
TEST_F(PathBox, ABlankBoxIsRefusedByNameAndNothingIsWritten)
{
    struct Writer {
        const char* page;
        const char* box;
        const char* button;
        const char* caption;
        bool restore = false;
        std::function<void()> prepare{};  // on the open page, before the box is emptied
    };
    auto older = [this] { Control<QCheckBox>("frmGetOldFiles", "Check2")->click(); };
    const Writer writers[] = {
        {"frmKestling", "Text1", "Command4", "ENTER PATH \\ FILENAME FOR TEXT-FILE"},
        {"frmCorrectQRP", "Text1", "Command3", "ENTER FILENAME AND PATH", false,
         [this] { QTest::keyClicks(Control<QLineEdit>("frmCorrectQRP", "Text2"), QStringLiteral("K1ABC")); }},
        {"frmCreateVALDText", "Text1", "Command3", "ENTER NAME AND PATH FOR YOUR TEXT FILE"},
        {"frmCreateDESSText", "Text1", "Command3", "ENTER NAME AND PATH FOR YOUR TEXT FILE"},
        {"frmCreateHalvernTextFile", "Text1", "Command3", "ENTER NAME AND PATH FOR YOUR TEXT FILE"},
        {"frmZELKWAS", "Text5", "Command2", "ENTER NAME AND PATH FOR YOUR TEXT FILE"},
        {"frmZELKWASV", "Text5", "Command2", "ENTER NAME AND PATH FOR YOUR TEXT FILE"},
        {"frmVEApplicat", "Text5", "Command2", "NAME AND PATH FOR YOUR TEXTFILE"},
        {"frmDXApp", "Text5", "Command2", "FILE NAME AND PATH FOR YOUR TEXT-FILE"},
        {"frmDXQSOApplicat", "Text5", "Command2", "FILE NAME  AND  PATH FOR YOUR TEXT-FILE APPLICATION"},
        {"frmBackup", "Text1", "Command2", "DESTINATION OF THE BACKUP"},
        {"frmBackup", "Text1", "Command2", "SOURCE (The Backup Disk)", true},
        {"frmGetOldFiles", "Text1", "Command2", "PATH TO THE SOURCE FILES   (THE OLD FOLDER)", false, older},
        {"frmGetOldFiles", "Text2", "Command2", "PATH TO DESTINATION FILES   (THE NEW FOLDER)", false, older},
    };
    testkit::WriteSix(folder, "OLD");
    folder.WriteLines("ZELK.CFG", {"W9ZZZ", "9999V", "JOHN SMITH", "12 MAIN ST", "01-01-2010", "01-01-2011", "None",
                                   "None", "01-01-2009", "None", "None", "01-01-2012", "01-01-2013"});
    folder.Write("country.dat", "K-W-N-A-<United States>\r\n");
    for (const Writer& w : writers) {
        SCOPED_TRACE(std::string(w.page) + "." + w.box + " under " + w.caption);
        app->M().RestoreMode = w.restore;
        QLineEdit* box = Open(w.page, w.box);
        ASSERT_NE(box, nullptr);
        if (w.prepare) w.prepare();
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClick(box, Qt::Key_Backspace);
        ASSERT_EQ(Of(box), "");
        for (const char* typed : {"", "   "}) {
            QTest::keyClicks(box, QString::fromLatin1(typed));
            ASSERT_EQ(Of(box), typed);
            scripted.messages->shown.clear();
            const auto before = Snapshot();
            const std::string labels = Labels(w.page);
            Click(w.page, w.button);
            EXPECT_EQ(scripted.messages->shown.size(), 1u) << scripted.messages->Texts().join(u'|').toStdString();
            EXPECT_TRUE(scripted.messages->Last().startsWith(QString::fromLatin1(w.caption) + QLatin1Char(':')))
                << scripted.messages->Last().toStdString();
            const auto after = Snapshot();
            EXPECT_TRUE(after == before) << "the folder now holds " << Names(after);
            EXPECT_EQ(Labels(w.page), labels);  // no status claims the file written
        }
        Window(w.page)->close();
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

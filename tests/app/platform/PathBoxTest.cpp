// Every box whose text names a folder or file, on its real page: a line break pasted into it, or handed
// over in a name by the file picker, becomes a blank in the box, so the path the page uses and the message
// naming it stay on one line.
#include "App.h"
#include "db/frmFileFinder.h"
#include "testkit/Fixtures.h"

#include <QCheckBox>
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
    // A tab is no line break: it may stand in a name.
    const Break breaks[] = {{"\n", " "}, {"\r\n", "  "}, {"\r", " "}, {"\t", "\t"}};
    for (const PathBoxAt& at : PathBoxes) {
        SCOPED_TRACE(std::string(at.page) + "." + at.box);
        QLineEdit* box = Open(at.page, at.box);
        ASSERT_NE(box, nullptr);
        for (const Break& b : breaks) {
            Paste(box, Under(QStringLiteral("new%1sets\n").arg(QLatin1String(b.pasted))));
            EXPECT_EQ(Of(box), Under(QStringLiteral("new%1sets ").arg(QLatin1String(b.kept))).toStdString());
        }
        box->setText(Under(QStringLiteral("new\nsets/")));  // as the file picker hands a name over
        EXPECT_EQ(Of(box), Under(QStringLiteral("new sets/")).toStdString());
        Window(at.page)->close();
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
        EXPECT_TRUE(scripted.messages->Last().contains(Under(QStringLiteral("new  sets"))))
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

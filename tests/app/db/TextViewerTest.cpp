/*
 * Drives the award text-file finder dialog and the list viewer through the app fixture. Propose
 * fills the finder as a DISPLAY button would, Continue clicks its Command1 and lets the page
 * switch settle, and Listed reads the viewer's List1. The tests check line-for-line listing, the
 * font chosen for each file, the message for a missing file, silent closing for paths that cannot
 * be opened, case-insensitive relative paths, the picker hand-off, and the 20000-line limit of the
 * viewer.
 */
#include "store/Files.h"
#include "store/TextFiles.h"
#include "platform/Page.h"
#include "platform/QtText.h"
#include "testkit/Fixtures.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelk;

namespace {

// The trailing blanks are part of the expected message; the viewer shown directly reports a
// shorter form.
const QString NotCreated = QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!                ");

class AwardFileDialog : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // The byte above 127 is expected back as U+00E9, and the trailing blanks are kept in the
        // listed text.
        folder.WriteLines("W1AW-VALDORIAN.TXT", {"VALDORIAN APPLICATION", "", "   W1AW    0123V  caf\xE9  ", "END"});
        folder.WriteLines("ZELKBANDQSOS.TXT", {"BAND QSOS"});
    }
    // What a DISPLAY button does: title, proposed path, show.
    void Propose(const std::string& path)
    {
        // The dialog has to be opened before its captions are set; Show is called only after its
        // controls hold the title and path.
        Page* dialog = app->forms().Open(QStringLiteral("frmFindValdorianFile"));
        dialog->findChild<QLabel*>(QStringLiteral("Label2"))->setText(QStringLiteral(" VALDORIAN TEXT-FILE"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::fromStdString(path));
        app->forms().Show(QStringLiteral("frmFindValdorianFile"));
    }
    void Continue()
    {
        Click("frmFindValdorianFile", "Command1");
        // Settle lets the deferred close of the finder and the opening of the viewer take effect
        // before any check.
        Settle();
    }
    QStringList Listed()
    {
        QStringList out;
        auto* list = Control<QListWidget>("frmlistValdText", "List1");
        // The null check makes Listed return an empty list when no viewer is open.
        for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    void ExitViewer()
    {
        Click("frmlistValdText", "Command1");
        Settle();
    }
};

TEST_F(AwardFileDialog, ListsAnExistingFileLineForLine)
{
    Propose(folder.File("W1AW-VALDORIAN.TXT"));
    EXPECT_EQ(Window("frmFindValdorianFile")->windowTitle(), " FIND TEXT-FILE");
    EXPECT_EQ(Control<QLabel>("frmFindValdorianFile", "Label2")->text(), " VALDORIAN TEXT-FILE");
    Continue();
    EXPECT_EQ(Window("frmFindValdorianFile"), nullptr);
    ASSERT_NE(Window("frmlistValdText"), nullptr);
    EXPECT_EQ(Window("frmlistValdText")->windowTitle(), "LIST TEXT-FILE");
    EXPECT_EQ(Listed(), (QStringList{"VALDORIAN APPLICATION", "", QStringLiteral("   W1AW    0123V  caf\u00E9  "), "END"}));
    QFont font = Control<QListWidget>("frmlistValdText", "List1")->font();
    // This file is listed in 11-point bold; ZELKBANDQSOS.TXT under its exact name gets 9 points.
    EXPECT_EQ(font.pointSizeF(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(app->M().FilePath, folder.File("W1AW-VALDORIAN.TXT"));
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST_F(AwardFileDialog, AMissingFileIsReportedAndOpensNoViewer)
{
    Propose(folder.File("W1AW-VALDORIAN160.TXT"));
    Continue();
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), NotCreated);
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    EXPECT_EQ(Window("frmlistValdText"), nullptr);
    EXPECT_EQ(Window("frmFindValdorianFile"), nullptr);

    // A folder that does not exist, a folder instead of a file, or a file that cannot be read (root reads
    // anything): closed without a word.
    std::vector<std::string> unopenable = {folder.File("nowhere/X.TXT"), folder.Path()};
    // Root can read a file whatever its mode, so the unreadable case is tested only for other
    // users.
    if (::geteuid() != 0) {
        ::chmod(folder.File("ZELKBANDQSOS.TXT").c_str(), 0);
        unopenable.push_back(folder.File("ZELKBANDQSOS.TXT"));
    }
    for (const std::string& path : unopenable) {
        Propose(path);
        Continue();
        EXPECT_EQ(Window("frmlistValdText"), nullptr) << path;
        EXPECT_EQ(Window("frmFindValdorianFile"), nullptr) << path;
    }
    // The one message is still the missing-file one: the unopenable paths added none.
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
}

TEST_F(AwardFileDialog, TypedPathsFollowTheProgramFolderAndIgnoreCase)
{
    // A relative path is resolved against the program folder, and its case need not match the
    // file's.
    Propose("w1aw-valdorian.txt");  // relative, other case
    Continue();
    EXPECT_EQ(Listed().size(), 4);
    EXPECT_EQ(Control<QListWidget>("frmlistValdText", "List1")->font().pointSizeF(), 11);
    ExitViewer();

    Propose(folder.File("ZELKBANDQSOS.TXT"));
    Continue();
    EXPECT_EQ(Control<QListWidget>("frmlistValdText", "List1")->font().pointSizeF(), 9);
    ExitViewer();

    // Under a name in another case, the band QSO file gets the 11-point font, not its own 9.
    Propose(folder.File("zelkbandqsos.txt"));
    Continue();
    EXPECT_EQ(Listed(), QStringList{"BAND QSOS"});
    EXPECT_EQ(Control<QListWidget>("frmlistValdText", "List1")->font().pointSizeF(), 11);
}

TEST_F(AwardFileDialog, AnOpenViewerKeepsItsFirstFile)
{
    Propose(folder.File("W1AW-VALDORIAN.TXT"));
    Continue();
    Propose(folder.File("ZELKBANDQSOS.TXT"));
    Continue();
    // The second Continue closes the finder, but the open viewer keeps listing the file it already
    // shows.
    EXPECT_EQ(Window("frmFindValdorianFile"), nullptr);
    EXPECT_EQ(Listed().first(), "VALDORIAN APPLICATION");
    ExitViewer();
    // Showing the viewer again lists the path that the second Continue left in M().FilePath.
    app->forms().Show(QStringLiteral("frmlistValdText"));
    EXPECT_EQ(Listed(), QStringList{"BAND QSOS"});
}

TEST_F(AwardFileDialog, SearchOpensThePickerForThisBox)
{
    Propose("");
    Click("frmFindValdorianFile", "Command2");
    // SEARCH records 4 in CallerCode before opening the file finder.
    EXPECT_EQ(app->M().CallerCode, 4);
    ASSERT_NE(Window("frmFileFinder"), nullptr);
    Click("frmFileFinder", "Command1");
    Settle();
    // The finder's Command1 writes the chosen folder, ending in "/", back into this dialog's
    // Text1.
    EXPECT_EQ(Control<QLineEdit>("frmFindValdorianFile", "Text1")->text().toStdString(), folder.Path() + "/");
}

TEST_F(AwardFileDialog, TheViewerShownDirectly)
{
    app->M().FilePath = folder.File("ZELKMBRSWORKED.TXT");
    app->forms().Show(QStringLiteral("frmlistValdText"));
    EXPECT_EQ(scripted.messages->Last(), QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!   "));
    EXPECT_TRUE(Listed().isEmpty());
    ExitViewer();

    std::vector<std::string> full(20000, "X");
    full.back() = "LAST";
    folder.WriteLines("ZELKMBRSWORKED.TXT", full);
    app->forms().Show(QStringLiteral("frmlistValdText"));
    // Exactly 20000 lines are all listed, the last one included.
    EXPECT_EQ(Listed().size(), 20000);
    EXPECT_EQ(Listed().last(), "LAST");
    ExitViewer();

    full.push_back("ONE TOO MANY");
    folder.WriteLines("ZELKMBRSWORKED.TXT", full);
    app->forms().Show(QStringLiteral("frmlistValdText"));
    // One line more lists nothing, and no new message is shown: the count stays at the one from
    // the missing file.
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
}

}  // namespace

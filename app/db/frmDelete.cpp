/*
 * Lets the user find one member line by callsign and delete it. Search trims and upper-cases the
 * typed call, lets the shared state pick the member file, loads that file into the shared table
 * and looks the call up; on a hit it shows the line and records foundCall_ and foundPath_, which
 * alone enable DELETE. Delete works only from those recorded values, so SEARCH must succeed first,
 * and every new search clears them before reading. After a delete the rewritten lines become the
 * shared table, and EXIT shows the start page again.
 */
#include "db/frmDelete.h"

#include "App.h"
#include "store/FileError.h"
#include "db/MemberEdit.h"
#include "store/MemberLine.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
// Scales every layout value by 15, e.g. T(760) gives 11400.
constexpr int T(int px) { return px * 15; }
}  // namespace

frmDelete::frmDelete(App& app) : Page(app, Name, QStringLiteral("DELETE A MEMBER"), T(760), T(400))
{
    const QFont font = VbFont(QStringLiteral("Arial"), 12, true);

    auto* title = MakeLabel("lblTitle", QStringLiteral("DELETE FROM DATABASE"), 0, T(12), T(760), T(44));
    title->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    title->setAlignment(Qt::AlignCenter);
    SetForeColor(title, Blue);

    auto* prompt = MakeLabel("lblCall", QStringLiteral("ENTER CALLSIGN"), T(120), T(80), T(180), T(34));
    prompt->setFont(font);
    prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = MakeText("Text1", T(310), T(80), T(200), T(34), 11);
    Text1->setFont(font);

    // The found member in a fixed-pitch font, so that its columns line up as stored.
    const QFont lineFont = VbFont(QStringLiteral("Courier New"), 12, true);
    Label3 = MakeLabel("Label3", QString(), T(20), T(140), T(720), T(28));
    Label4 = MakeLabel("Label4", QString(), T(20), T(172), T(720), T(28));
    for (QLabel* l : {Label3, Label4}) l->setFont(lineFont);
    // Room for a file failure's whole message, its path included.
    Label5 = MakeLabel("Label5", QString(), T(20), T(208), T(720), T(84));
    Label5->setFont(font);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);

    Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), T(70), T(300), T(190), T(44));
    Command3 = MakeButton("Command3", QStringLiteral("&DELETE"), T(285), T(300), T(190), T(44));
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(500), T(300), T(190), T(44));
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(font);
    Command3->setEnabled(false);
    SetDefaultButton(Command2);
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmDelete::Search);
    connect(Command3, &QPushButton::clicked, this, &frmDelete::Delete);
    connect(Command1, &QPushButton::clicked, this, &frmDelete::Exit);
}

void frmDelete::Search()
{
    // The length is checked before trimming, so " K" passes this test; an empty or one-character
    // box only takes the focus back.
    if (Text1->text().size() < 2) {
        Text1->setFocus();
        return;
    }
    const std::string call = Trim(Upper(FromQ(Text1->text())));
    Text1->setText(ToQ(call));
    // Cleared before the file is read, so a failed read or a miss leaves nothing that DELETE could
    // act on.
    foundCall_.clear();
    foundPath_.clear();
    Command3->setEnabled(false);

    // KeyCall is set before PickMemberFile, and m().FilePath is read only after that call.
    m().KeyCall = call;
    m().PickMemberFile();
    try {
        m().SetTable(ReadTextLinesOrEmpty(m().FilePath));
    } catch (const FileError& e) {
        Label5->setText(ErrorText(e));
        Command1->setFocus();
        return;
    }
    const int index = FindMemberToDelete(m().TableLines(), call);
    // FindMemberToDelete gives 0 for no match; any other value indexes m().Lines directly.
    if (index == 0) {
        Label5->setText(ToQ(call) + QStringLiteral(" is not in the file."));
        Command1->setFocus();
        return;
    }
    m().LineIndex = index;
    const std::string& line = m().Lines[static_cast<std::size_t>(index)];
    // The line is shown as two texts, one in Label3 and one in Label4.
    auto [first, second] = DeleteSummary(line);
    Label3->setText(ToQ(first));
    Label4->setText(ToQ(second));
    foundCall_ = call;
    foundPath_ = m().FilePath;
    Command3->setEnabled(true);
    Command3->setFocus();
}

void frmDelete::Delete()
{
    // DELETE acts only on a member that the last SEARCH found and showed.
    if (foundCall_.empty()) return;
    // The file is read again: it may have changed since the search, and the table is shared.
    DeleteResult result;
    try {
        // DeleteMember gets the path and callsign rather than the searched index, so the line is
        // found in the file as it is now.
        result = DeleteMember(foundPath_, foundCall_);
    } catch (const FileError& e) {
        Label5->setText(ErrorText(e) + QStringLiteral("  NOTHING DELETED"));
        Command1->setFocus();
        return;
    }
    // FilePath is set back to the searched file because the shared state may point at another file
    // by now.
    m().FilePath = foundPath_;
    m().SetTable(std::move(result.lines));
    // LineIndex is set one past LineCount, so it points at no line of the new table.
    m().LineIndex = m().LineCount + 1;
    // Copied before foundCall_ is cleared, for the message below.
    const std::string call = foundCall_;
    foundCall_.clear();
    foundPath_.clear();
    Command3->setEnabled(false);
    // deleted is false when the file no longer held the call, e.g. when it was removed elsewhere
    // after the search.
    Label5->setText(result.deleted ? QStringLiteral("DONE.......Click EXIT")
                                   : ToQ(call) + QStringLiteral(" is not in the file."));
    Command1->setFocus();
}

void frmDelete::Exit()
{
    // The start page is shown before this page closes.
    app().forms().Show(QStringLiteral("frmZELKStart"));
    close();
}

}  // namespace zelk

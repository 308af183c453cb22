/*
 * Collects a new member's fields and rewrites each box into the form it will be stored in. It
 * refuses a callsign under two characters, and a join date that is not blank, not the MM-DD-YY
 * hint and not an MM-DD-YY date. It then hands the fields to AddMember for the member file the
 * callsign picks. The file's lines come back into the shared table after every outcome that does
 * not throw, and the status label reports a duplicate, a full file or success. A successful add
 * disables ADD TO FILE until CLEAR resets the page.
 */
#include "db/frmAddMember.h"

#include "App.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "db/MemberEdit.h"
#include "store/MemberLine.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
// Layout is written in pixels and multiplied by 15 into the units Page and the Make helpers take;
// for example, T(760) is 11400.
constexpr int T(int px) { return px * 15; }
const QString DateHint = QStringLiteral("MM-DD-YY");
}  // namespace

frmAddMember::frmAddMember(App& app) : Page(app, Name, QStringLiteral("ADD MEMBER TO DATA BASE"), T(760), T(470))
{
    const QFont font = VbFont(QStringLiteral("Arial"), 12, true);

    auto* title = MakeLabel("lblTitle", QStringLiteral("ADD MEMBER TO ZELK DB"), 0, T(12), T(760), T(44));
    title->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    title->setAlignment(Qt::AlignCenter);
    SetForeColor(title, Blue);

    // Builds one right-aligned caption at the left and its box at T(190), passing length on to
    // MakeText; each box starts holding one blank.
    auto row = [&](const char* labelName, const char* caption, const char* boxName, int top, int width, int length) {
        QLabel* l = MakeLabel(labelName, QString::fromLatin1(caption), T(20), T(top), T(160), T(30));
        l->setFont(font);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = MakeText(boxName, T(190), T(top), T(width), T(30), length);
        box->setFont(font);
        box->setText(QStringLiteral(" "));
        return box;
    };
    Text1 = row("lblCall", "CALLSIGN", "Text1", 72, 170, 11);
    Text2 = row("lblNumber", "ZELK #", "Text2", 110, 110, 6);
    Text3 = row("lblName", "NAME", "Text3", 148, 170, 10);
    Text4 = row("lblQth", "QTH", "Text4", 186, 330, 24);
    Text5 = row("lblState", "STATE", "Text5", 224, 170, 10);
    Text6 = row("lblJoined", "DATE JOINED", "Text6", 262, 110, 8);
    Text6->setText(DateHint);
    auto* format = MakeLabel("lblDateFormat", DateHint, T(310), T(262), T(120), T(30));
    format->setFont(font);
    format->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddDateTypingAid(Text6, DateHint);
    Text11 = row("lblComments", "COMMENTS", "Text11", 300, 550, 74);

    // Room for a file failure's whole message, its path included.
    Label13 = MakeLabel("Label13", QString(), T(20), T(334), T(720), T(54));
    Label13->setFont(font);
    Label13->setAlignment(Qt::AlignCenter);
    Label13->setWordWrap(true);

    Command2 = MakeButton("Command2", QStringLiteral("&ADD TO FILE"), T(70), T(392), T(190), T(44));
    Command3 = MakeButton("Command3", QStringLiteral("&CLEAR"), T(285), T(392), T(190), T(44));
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(500), T(392), T(190), T(44));
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(font);
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmAddMember::AddToFile);
    connect(Command3, &QPushButton::clicked, this, &frmAddMember::Clear);
    connect(Command1, &QPushButton::clicked, this, &frmAddMember::Exit);
}

void frmAddMember::AddToFile()
{
    // The boxes show what is stored: a "?" in one is told once the member is added.
    long lostBoxes = 0;
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text11}) {
        std::size_t lost = 0;
        // Each box is rewritten with its stored form. A box whose conversion reports any lost
        // characters counts once, however many it lost.
        box->setText(ToQ(NewMemberBoxText(FromQ(box->text(), &lost))));
        if (lost) ++lostBoxes;
    }
    // A whole date of 2000-2099 is taken as the aid takes one typed at the end, however it was made: a year
    // mended in place is the same date. Another year stays, for the refusal to name.
    if (const std::string date = FromQ(Text6->text()); IsMmDdYyyyDate(date))
        if (std::optional<std::string> cut = InTwoDigitYearForm(date)) Text6->setText(ToQ(*cut));
    // The fields are read after the rewrites, so the checks below and AddMember see the stored
    // forms, including a date cut to two year digits.
    NewMemberFields fields{FromQ(Text1->text()), FromQ(Text2->text()), FromQ(Text3->text()), FromQ(Text4->text()),
                           FromQ(Text5->text()), FromQ(Text6->text()), FromQ(Text11->text())};
    // Counted as stored: " W" is one letter, a member no search could find.
    if (fields.call.size() < 2) {
        Label13->setText(QStringLiteral("A CALLSIGN HAS 2 CHARACTERS AT LEAST..NOT ADDED"));
        Text1->setFocus();
        return;
    }
    // The hint text itself passes as no date. A four-digit year that is still here lies outside
    // 2000-2099, for example "07-04-1999", and gets the refusal that names the range; any other
    // text gets the plain refusal.
    if (!fields.joinDate.empty() && ToQ(fields.joinDate) != DateHint && !IsMmDdYyDate(fields.joinDate)) {
        const QString refusal =
            IsMmDdYyyyDate(fields.joinDate)
                ? QStringLiteral("DATE JOINED \"%1\" IS NO DATE OF 2000 TO 2099: TYPE MM-DD-YY OR LEAVE IT BLANK.."
                                 "NOT ADDED")
                : QStringLiteral("DATE JOINED \"%1\" IS NO DATE: TYPE MM-DD-YY OR LEAVE IT BLANK..NOT ADDED");
        Label13->setText(refusal.arg(ToQ(fields.joinDate)));
        Text6->setFocus();
        return;
    }

    // KeyCall is set first because PickMemberFile takes the member file from it.
    m().KeyCall = fields.call;
    m().PickMemberFile();
    AddResult result;
    try {
        result = AddMember(m().FilePath, fields);
    } catch (const FileError& e) {
        // A file failure leaves the table untouched and ADD TO FILE enabled.
        Label13->setText(ErrorText(e) + QStringLiteral("  NOT ADDED"));
        return;
    }
    // The lines AddMember returns replace the table for every outcome, a duplicate and a full file
    // included.
    m().SetTable(std::move(result.lines));
    switch (result.outcome) {
    case AddOutcome::Duplicate:
        Label13->setText(QStringLiteral("THIS IS A DUPLICATE..Click CLEAR"));
        Command3->setFocus();
        break;
    case AddOutcome::FileFull:
        Label13->setText(ToQ(MemberFileName(MemberFileNumber(fields.call))) +
                         QStringLiteral(" IS FULL (20000 LINES)..NOT ADDED"));
        Command3->setFocus();
        break;
    case AddOutcome::Added:
        Label13->setText(QStringLiteral("        Done...Click CLEAR"));
        // Further clicks cannot add again until Clear enables the button.
        Command2->setEnabled(false);
        // The notice about lost characters is shown only after a successful add.
        if (lostBoxes) messages().Show(ToQ(LostText(lostBoxes, "box", "boxes")), Messages::Icon::Information);
        break;
    }
}

void frmAddMember::Clear()
{
    // The boxes are emptied, unlike the single blank the constructor puts in them, and the date
    // box gets the hint back.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text11}) box->clear();
    Text6->setText(DateHint);
    Label13->clear();
    Command2->setEnabled(true);
    Text1->setFocus();
}

void frmAddMember::Exit()
{
    // The start page is shown before this page closes.
    app().forms().Show(QStringLiteral("frmZELKStart"));
    close();
}

}  // namespace zelk

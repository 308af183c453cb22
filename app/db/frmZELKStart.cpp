/*
 * Builds the main window: a search box with search and exit buttons, and two columns of menu
 * buttons, each enabled only when the form registry knows its page and, on a click, opening that
 * page in place of this window. A search trims and upper-cases the entry, clears a callsign that
 * is too short, turns a member number into a callsign by reading the member files, passes any file
 * just read to the member page, and then hands the callsign to the member page. The two sort
 * buttons sort the member files by number or by callsign, showing a working message in the search
 * box while they run and putting the box back afterwards.
 */
#include "db/frmZELKStart.h"

#include "App.h"
#include "store/FileError.h"
#include "db/MemberSearch.h"
#include "db/MemberSort.h"
#include "db/frmOneMember.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

// Every position and size below is given directly in the units Page takes, against a window 12000
// wide and 9000 high.
frmZELKStart::frmZELKStart(App& app) : Page(app, Name, QStringLiteral("QX Vuroduz"), 12000, 9000)
{
    Label7 = MakeLabel("Label7", QStringLiteral("QX VURODUZ"), 0, 120, 12000, 640);
    Label7->setFont(VbFont(QStringLiteral("Arial Black"), 20.25, true, true));
    Label7->setAlignment(Qt::AlignCenter);

    Label5 = MakeLabel("Label5", QStringLiteral("Ver. 5.38 "), 10200, 240, 1560, 330);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label6 = MakeLabel("Label6", QStringLiteral("ENTER  CALLSIGN  OR  ZELK#"), 2400, 900, 7200, 360);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));
    Label6->setAlignment(Qt::AlignCenter);
    SetForeColor(Label6, Blue);

    Text1 = MakeText("Text1", 3000, 1290, 6000, 600);
    Text1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    // One blank, the same text Sort leaves behind; a search on it stops at the blank check.
    Text1->setText(QStringLiteral(" "));
    SetBackColor(Text1, PaleYellow);

    const QFont buttonFont = VbFont(QStringLiteral("Arial"), 14.25, true);
    Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), 3000, 2010, 2925, 570);
    Command2->setToolTip(QStringLiteral("fIRST ENTER A CALL - THEN CLICK HERE"));
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 6075, 2010, 2925, 570);
    SetDefaultButton(Command2);

    Command3 = MenuButton("Command3", QStringLiteral("&ZELK  AWARDS"), 0, 0);
    Command4 = MenuButton("Command4", QStringLiteral("&ADD  A  MEMBER"), 0, 1);
    Command5 = MenuButton("Command5", QStringLiteral("&DELETE  A  MEMBER"), 0, 2);
    Command6 = MenuButton("Command6", QStringLiteral("&CORRECT  AN  ENTRY"), 0, 3);
    Command10 = MenuButton("Command10", QStringLiteral("ADD  A  &QSO  TO  FILES"), 0, 4);
    Command11 = MenuButton("Command11", QStringLiteral("DIS&PLAY  THE  DATABASE"), 0, 5);
    Command16 = MenuButton("Command16", QStringLiteral("READ  THE  HELP  &FILE"), 0, 6);
    Command7 = MenuButton("Command7", QStringLiteral("&BACKUP  DATABASE"), 1, 0);
    Command8 = MenuButton("Command8", QStringLiteral("&RESTORE  DATABASE"), 1, 1);
    Command9 = MenuButton("Command9", QStringLiteral("CONFI&GURATION  PAGE"), 1, 2);
    Command12 = MenuButton("Command12", QStringLiteral("READ QS&Os INTO ZELK FILES"), 1, 3);
    Command12->setToolTip(QStringLiteral("USE THIS WHEN A NEW VERSION HAS BEEN DOWNLOADED"));
    Command13 = MenuButton("Command13", QStringLiteral("&UPDATE  THE  DATA  FILES"), 1, 4);
    Command14 = MenuButton("Command14", QStringLiteral("A&LPHABETIZE BY ZELK#s"), 1, 5);
    Command15 = MenuButton("Command15", QStringLiteral("ALP&HABETIZE BY CALLSIGNS"), 1, 6);
    // This has to run after every button is made: findChildren finds only the buttons that exist
    // now, so a button made later keeps the page font.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFont(buttonFont);

    connect(Command2, &QPushButton::clicked, this, &frmZELKStart::Search);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command14, &QPushButton::clicked, this, [this] { Sort(true); });
    connect(Command15, &QPushButton::clicked, this, [this] { Sort(false); });

    // A button whose page the registry does not know is disabled; otherwise its click goes through
    // GoTo, with an optional step to run on the page first.
    auto wire = [this](QPushButton* b, const QString& page, std::function<void(Page&)> prepare = {}) {
        b->setEnabled(this->app().forms().Known(page));
        connect(b, &QPushButton::clicked, this, [this, page, prepare] { GoTo(page, prepare); });
    };
    // Command6 and Command10 open the same page; the only difference between them is the title
    // this writes into that page's Label1 before it is shown. A page without a Label1 is shown
    // unchanged.
    auto setLabel1 = [](const QString& title) {
        return [title](Page& p) {
            if (auto* l = p.findChild<QLabel*>(QStringLiteral("Label1"))) l->setText(title);
        };
    };
    wire(Command3, QStringLiteral("frmGenerateReports"));
    wire(Command4, QStringLiteral("frmAddMember"));
    wire(Command5, QStringLiteral("frmDelete"));
    wire(Command6, QStringLiteral("frmCorrect"), setLabel1(QStringLiteral("Correct")));
    // The backup page reads RestoreMode as it opens, so the flag is set first.
    for (auto [button, restore] : {std::pair{Command7, false}, std::pair{Command8, true}}) {
        button->setEnabled(app.forms().Known(QStringLiteral("frmBackup")));
        // The flag is copied by init-capture because a structured binding cannot be captured
        // directly before C++20.
        connect(button, &QPushButton::clicked, this, [this, restore = restore] {
            m().RestoreMode = restore;
            GoTo(QStringLiteral("frmBackup"));
        });
    }
    wire(Command9, QStringLiteral("frmConfig"));
    wire(Command10, QStringLiteral("frmCorrect"), setLabel1(QStringLiteral("ADD QSO")));
    wire(Command11, QStringLiteral("frmChooseDisplay"));
    wire(Command12, QStringLiteral("frmAddCabrillo"));
    wire(Command13, QStringLiteral("frmSelectLists"));
    // Help opens beside the main window: unlike GoTo, this leaves the main window open.
    Command16->setEnabled(app.forms().Known(QStringLiteral("frmHelp")));
    connect(Command16, &QPushButton::clicked, this, [this] { this->app().forms().Show(QStringLiteral("frmHelp")); });
}

QPushButton* frmZELKStart::MenuButton(const char* name, const QString& caption, int column, int row)
{
    // Two columns, at x 600 and x 6150, with rows 840 apart starting at y 2940: row 6 starts at
    // 7980 and ends at 8580, inside the 9000-high window.
    return MakeButton(name, caption, column == 0 ? 600 : 6150, 2940 + row * 840, 5250, 600);
}

void frmZELKStart::GoTo(const QString& name, const std::function<void(Page&)>& prepare)
{
    // When Open gives no page, nothing happens and the main window stays open. A prepare step runs
    // after the page is opened and before it is shown.
    Page* page = this->app().forms().Open(name);
    if (!page) return;
    if (prepare) prepare(*page);
    this->app().forms().Show(name);
    close();
}

void frmZELKStart::Search()
{
    if (IsBlank(FromQ(Text1->text()))) {
        Text1->setFocus();
        return;
    }
    // The cleaned text is written back, so the box shows exactly what is searched.
    std::string text = Upper(Trim(FromQ(Text1->text())));
    Text1->setText(ToQ(text));
    auto first = static_cast<unsigned char>(text.front());
    // An entry that starts with a character above '@', such as a letter, and is shorter than three
    // characters is cleared and not searched: "W1" goes, "W1A" is searched.
    if (first > 64 && text.size() < 3) {
        Text1->clear();
        Text1->setFocus();
        return;
    }
    NumberSearch found;
    // Only an entry that starts with a digit is read as a member number; it is replaced by the
    // callsign the number search returns, and the box shows that callsign.
    if (first >= '0' && first <= '9') {
        try {
            found = FindMemberByNumber(m().Folder(), text);
        } catch (const FileError& e) {
            messages().Show(ErrorText(e));
            return;
        }
        text = found.call;
        Text1->setText(ToQ(text));
    }
    // An empty callsign, which a number search can return, ends the search with the main window
    // still open.
    if (text.empty()) return;
    // The member page shows the member from the file just read instead of reading it again.
    if (!found.path.empty()) {
        // The member page is opened first so that it holds the file's lines before
        // HandOverToMemberPage runs. If the page cannot be opened as a frmOneMember, the lines are
        // dropped.
        if (auto* page = dynamic_cast<frmOneMember*>(app().forms().Open(QString::fromLatin1(frmOneMember::Name))))
            page->TakeFile(std::move(found.path), std::move(found.lines));
    }
    // The main window closes only when the hand-over reports success.
    if (HandOverToMemberPage(app(), ToQ(text))) close();
}

void frmZELKStart::Sort(bool byNumber)
{
    BusyScope busy(*this);
    Text1->setText(QStringLiteral("      <<<Working>>>"));
    SetBackColor(Text1, Yellow);
    Command2->setText(QStringLiteral(" "));
    Label6->setEnabled(false);
    // Called after the changes above so that they are drawn before the sort starts.
    LetPaint();
    try {
        // The callback keeps FileNo on each file number the sort reports. Only a sort by number
        // also shows that number in the box, with a paint before and after the change.
        SortMemberFiles(m().Folder(), byNumber ? SortKind::ByNumber : SortKind::ByCall, [&](int fileNo) {
            m().FileNo = fileNo;
            if (byNumber) {
                LetPaint();
                Text1->setText(QStringLiteral("  FILE:  %1").arg(fileNo));
                LetPaint();
            }
        });
        // This line is reached only when the whole sort returns. After an exception, FileNo keeps
        // the last file number the callback set.
        m().FileNo = 6;
    } catch (const PartlySorted& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThat file and the ones after it were left as they were."),
                        Messages::Icon::Exclamation);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo member file was changed."), Messages::Icon::Exclamation);
    }
    Text1->setText(QStringLiteral(" "));
    SetBackColor(Text1, PaleYellow);
    Label6->setEnabled(true);
    Command2->setText(QStringLiteral("&SEARCH"));
    Text1->setFocus();
}

}  // namespace zelk

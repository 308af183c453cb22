/*
 * Lists the contacts of a chosen month and year, or of a year alone, and prints the last list
 * shown. The month list (monthly page only) and the year list record the choice in chosenMonth_
 * and chosenYear_ as their current rows change. SHOW LIST builds the list from the program folder
 * for that period, fills List1 and the two counts, and keeps the lines and member count for PRINT
 * LIST. PRINT LIST stays disabled until a list has been shown.
 */
#include "awards/activity/frmQSOS.h"

#include "App.h"
#include "store/FileError.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace zelk {

namespace {
constexpr int Width = 13200;
constexpr int FirstYear = 2000;
// Row i of the year list is the year 2000 + i: for example, row 24 is 2024.
constexpr int LastListedYear = 2025;  // the years offered at least, so their indexes stay
}  // namespace

ContactListPage::ContactListPage(App& app, ContactListKind kind, const char* name)
    : Page(app, name, kind == ContactListKind::Monthly ? QStringLiteral(" QSOS THIS MONTH") : QStringLiteral("QSOs by Year"),
           Width, 9000),
      kind_(kind)
{
    const bool monthly = kind == ContactListKind::Monthly;
    const QFont pageFont = VbFont(QStringLiteral("Courier New"), monthly ? 9 : 9.75, true);
    setFont(pageFont);
    const QFont choice = VbFont(QStringLiteral("Courier New"), 20.25, true);

    QLabel* title = MakeLabel("Label1", monthly ? QStringLiteral("QSOS FOR MONTH OF:") : QStringLiteral("QSOS FOR YEAR OF:"),
                              240, 120, 4200, 480);
    title->setFont(VbFont(QStringLiteral("Courier New"), 14.25, true));
    int left = 4560;
    List2 = nullptr;
    if (monthly) {
        List2 = MakeList("List2", left, 120, 1320, 1200);
        List2->setFont(choice);
        // Twelve month names take rows 0 to 11, and ALL takes row 12.
        for (const char* month : MonthNames) List2->addItem(QString::fromLatin1(month));
        List2->addItem(QStringLiteral("ALL"));
        left += 1440;
        // A choice by mouse or keyboard runs the click step, as selecting it on opening does.
        connect(List2, &QListWidget::currentRowChanged, this, &ContactListPage::MonthClicked);
    }
    List3 = MakeList("List3", left, 120, 1680, 1200);
    List3->setFont(choice);
    connect(List3, &QListWidget::currentRowChanged, this, &ContactListPage::YearClicked);
    MakeLabel("Label2", QStringLiteral("(MM-DD-YY)"), 4560, 1380, 2400, 270);
    QLabel* hint = MakeLabel("Label3",
                             monthly ? QStringLiteral("Click on month/year to select") : QStringLiteral("Click on the year to select it"),
                             left + 1800, 240, 3600, 270);
    MakeLabel("Label4", QStringLiteral("Will turn blue when selected"), left + 1800, 540, 3600, 270);
    (void)hint;

    List1 = MakeList("List1", 240, 1740, Width - 480, 5640);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 9, true));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List1->setTextElideMode(Qt::ElideNone);
    if (monthly) SetForeColor(List1, Blue);

    Label13 = MakeLabel("Label13", QString(), 240, 7500, 5400, 420);
    Label15 = MakeLabel("Label15", QString(), 240, 7920, 5400, 420);
    if (!monthly)
        for (QLabel* l : {Label13, Label15}) l->setFont(VbFont(QStringLiteral("Courier New"), 14.25, true));

    Command2 = MakeButton("Command2", QStringLiteral("&SHOW LIST"), 6000, 7620, 2160, 540);
    Command3 = MakeButton("Command3", QStringLiteral("&PRINT LIST"), 8400, 7620, 2160, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 10800, 7620, 2160, 540);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &ContactListPage::ShowList);
    connect(Command3, &QPushButton::clicked, this, &ContactListPage::PrintList);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void ContactListPage::Load()
{
    const Date today = services().clock->Today();
    for (int year = FirstYear; year <= std::max(LastListedYear, today.year); ++year)
        List3->addItem(QString::number(year));
    // Selecting today's month row fires currentRowChanged, so MonthClicked sets chosenMonth_ at
    // once: month 3 selects row 2.
    if (List2 && today.month >= 1 && today.month <= 12) List2->setCurrentRow(today.month - 1);
    // Today's year is selected only if it has a row; the selection sets chosenYear_ through
    // YearClicked.
    if (today.year >= FirstYear && today.year - FirstYear < List3->count()) List3->setCurrentRow(today.year - FirstYear);
    // PRINT LIST waits for a SHOW LIST, since there is nothing to print before that.
    Command3->setEnabled(false);
}

void ContactListPage::MonthClicked(int index)
{
    if (index >= 0 && index < 12) {
        monthIndex_ = index;
        // The month is zero-padded to two digits: index 0 gives "01", index 9 gives "10".
        chosenMonth_ = (index < 9 ? "0" : "") + std::to_string(index + 1);
        return;
    }
    // Choosing ALL switches to the yearly page and closes this one.
    if (index == 12) {
        app().forms().Show(QStringLiteral("frmQSOsYear"));
        close();
    }
}

void ContactListPage::YearClicked(int index)
{
    // The year is stored as the row's text, for example "2024".
    if (index >= 0 && index < List3->count()) chosenYear_ = List3->item(index)->text().toStdString();
}

void ContactListPage::ShowList()
{
    // The yearly page passes an empty month with the chosen year.
    const ContactPeriod period{kind_ == ContactListKind::Monthly ? chosenMonth_ : std::string(), chosenYear_};
    ContactList list;
    try {
        BusyScope busy(*this);
        // LetPaint runs before the list is built, so the page can repaint during the build.
        LetPaint();
        list = BuildContactList(m().Folder(), period);
    } catch (const FileError& e) {
        // On failure the previous list, counts and PRINT LIST state stay as they were.
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe list could not be made."), Messages::Icon::Exclamation);
        return;
    }
    Command3->setEnabled(true);
    // Updates are turned off while the list is cleared and refilled, and turned back on
    // afterwards.
    List1->setUpdatesEnabled(false);
    List1->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(list.lines.size()) + 1);
    // The screen heading goes first in List1 but is not kept in listed_, so printing builds its
    // own heading.
    items << ToQ(ContactListScreenHead(kind_));
    for (const std::string& line : list.lines) items << ToQ(line);
    FillFixedPitchList(List1, items);
    List1->setUpdatesEnabled(true);
    // listed_ and members_ are what PRINT LIST prints, whatever the lists show by then.
    listed_ = std::move(list.lines);
    members_ = list.members;
    Label13->setText(QStringLiteral("MEMBERS WORKED: %1").arg(list.members));
    Label15->setText((kind_ == ContactListKind::Monthly ? QStringLiteral("     QSOs MADE: ") : QStringLiteral("     QSOS MADE: ")) +
                     QString::number(list.contacts));
}

void ContactListPage::PrintList()
{
    // The monthly title is the month name, a comma and the year; with no month chosen, the name
    // before the comma is empty.
    const std::string title = kind_ == ContactListKind::Monthly
                                  ? std::string(monthIndex_ >= 0 ? MonthNames[monthIndex_] : "") + ", " + chosenYear_
                                  : chosenYear_;
    QStringList printed;
    for (const std::string& line : ContactListPrintLines(kind_, title, listed_, members_)) printed << ToQ(line);
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"),
                                          kind_ == ContactListKind::Monthly ? 8 : 9, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("LIST HAS BEEN SENT TO PRINTER. . . .")),
                    Messages::Icon::Exclamation);
    // A failed print leaves the page open, so the list can be printed again.
    if (result.ok) close();
}

}  // namespace zelk

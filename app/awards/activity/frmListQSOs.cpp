/*
 * Fills one fixed-pitch list with up to three parts in order: the report file when the opener
 * asked for it, then the all-contacts head, then the table rows built from the program folder. The
 * total goes below the list. A report that cannot be read is announced and left out, while the
 * table still follows. A table that cannot be built leaves the head with no rows and no total.
 */
#include "awards/activity/frmListQSOs.h"

#include "App.h"
#include "awards/activity/AllContacts.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <limits>

namespace zelk {

namespace {
constexpr int Width = 12000;
constexpr int Height = 9000;
}  // namespace

frmListQSOs::frmListQSOs(App& app) : Page(app, Name, QStringLiteral("ALL QSOs"), Width, Height)
{
    setFont(VbFont(QStringLiteral("Courier New"), 14.25, true));
    Label1 = MakeLabel("Label1", QStringLiteral("ALL QSOS IN QX VURODUZ FILES:"), 240, 120, 7200, 420);
    SetForeColor(Label1, Red);
    MakeLabel("Label3", QStringLiteral("(MM-DD-YY)"), 7680, 120, 2400, 420);
    List1 = MakeList("List1", 240, 660, Width - 480, 6900);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 9.75, true));
    SetForeColor(List1, Blue);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List1->setTextElideMode(Qt::ElideNone);
    Label2 = MakeLabel("Label2", QString(), 240, 7740, 6000, 420);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2640, 7680, 2160, 540);
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmListQSOs::Load()
{
    QStringList items;
    // The opener sets ShowFileFirst and FilePath in the shared module; FilePath is resolved
    // against the program folder.
    if (m().ShowFileFirst) {
        try {
            // The report has a line per worked member, so it may pass the 20000 lines of a member file.
            for (const std::string& line : ReadTextLines(TypedPath(m().Folder(), m().FilePath), LineEnds::Program,
                                                         std::numeric_limits<std::size_t>::max()))
                items << ToQ(line);
        } catch (const FileError& e) {
            // The error is shown and the head and table still follow the report in the list.
            messages().Show(ErrorText(e) + QStringLiteral("\n\nThe report is not listed."), Messages::Icon::Exclamation);
        }
    }
    // The head goes in even when the table below fails, so the list always has at least this line.
    items << ToQ(AllContactsHead());
    AllContactsTable table;
    bool built = true;
    try {
        BusyScope busy(*this);
        // table keeps its default, empty rows, when the build throws, so the loop below adds
        // nothing.
        table = BuildAllContactsTable(m().Folder());
    } catch (const FileError& e) {
        built = false;
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe table could not be made."), Messages::Icon::Exclamation);
    }
    // Room for every row is reserved in advance, since a large table can have many rows.
    items.reserve(items.size() + static_cast<qsizetype>(table.rows.size()));
    for (const std::string& row : table.rows) items << ToQ(row);
    // FillFixedPitchList fills the list with the report lines, head and rows exactly as gathered
    // above.
    FillFixedPitchList(List1, items);
    // A table that could not be made shows no total, rather than a count of 0.
    if (built) Label2->setText(ToQ(AllContactsTotalText(table.total)));
}

}  // namespace zelk

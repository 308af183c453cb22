/*
 * Lists the prefix award file of the band held in the shared BandIndex, together with its total
 * points. It also supplies ReadPrefixAwardFile, which frmPFX uses before printing. ShowAwardFile
 * clears the labels, the list, its own line copy and the shared ListCount before reading. A failed
 * read therefore leaves an empty page with a ListCount of zero. Load calls it, and frmPFX calls it
 * again on a list that is already open.
 */
#include "awards/geo/frmPFXList.h"

#include "App.h"
#include "awards/geo/PrefixAward.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
const char* const NotCreated = "  You must first CREATE the text-file.  ";
}  // namespace

bool ReadPrefixAwardFile(Page& page, const std::string& path, std::vector<std::string>& lines)
{
    // Cleared first so that a read which throws leaves the caller holding no lines.
    lines.clear();
    try {
        lines = ReadPrefixAwardLines(path);
    } catch (const FileError& e) {
        page.messages().Show(ErrorText(e), Messages::Icon::Critical);
        return false;
    }
    // No lines at all is reported as a file not yet created, using the same critical icon as a
    // read error.
    if (lines.empty()) {
        page.messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Critical);
        return false;
    }
    return true;
}

frmPFXList::frmPFXList(App& app) : Page(app, Name, QStringLiteral("LIST PFX FILW"), 11595, 8310)
{
    const QFont big = VbFont(QStringLiteral("Courier New"), 14.25, true);
    Label1 = MakeLabel("Label1", QStringLiteral("FILE:"), 120, 120, 1080, 360);
    Label2 = MakeLabel("Label2", QString(), 1200, 120, 10200, 360);
    List1 = MakeList("List1", 120, 600, 11355, 6360);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 9.75, true));
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 120, 7260, 2880, 420);
    Label4 = MakeLabel("Label4", QStringLiteral(" "), 3000, 7260, 3600, 420);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9240, 7140, 2100, 600);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Command1}) w->setFont(big);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, List1}) SetForeColor(w, DarkBlue);
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmPFXList::Load() { ShowAwardFile(); }

void frmPFXList::ShowAwardFile()
{
    const std::string path = m().ProgramFile(PrefixFileName(m().BandIndex));
    Label2->setText(QString::fromStdString(path));
    Label3->setText(QStringLiteral(" "));
    Label4->setText(QStringLiteral(" "));
    List1->clear();
    lines_.clear();
    // Zeroed before the read so that, after a failure, other pages never see the previous file's
    // count in the shared ListCount.
    m().ListCount = 0;
    if (!ReadPrefixAwardFile(*this, path, lines_)) return;
    m().ListCount = static_cast<int>(lines_.size());
    Label3->setText(QStringLiteral("TOTAL POINTS: "));
    Label4->setText(ToQ(PrefixTotalText(lines_)));
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines_.size()));
    for (const std::string& line : lines_) items << ToQ(line);
    List1->addItems(items);
}

}  // namespace zelk

/*
 * Shows the DX QSO award application kept in the program folder under a name built from the
 * configured call. The file is read with the program's line ends and no line limit, and shown in a
 * fixed-pitch list. Load records the path in FilePath before reading, so FilePath names the file
 * even when the read fails.
 */
#include "awards/dx/frmDXQSOAppDisplay.h"

#include "App.h"
#include "awards/dx/DxQsos.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <limits>

namespace zelk {

namespace {
constexpr int Width = 14400;
}  // namespace

frmDXQSOAppDisplay::frmDXQSOAppDisplay(App& app)
    : Page(app, Name, QStringLiteral("DISPLAY DX QSO AWARD APPLICATION"), Width, 8400)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK DX QSO AWARD APPLICATION"), 0, 120, Width, 600);
    Label1->setFont(VbFont(QStringLiteral("Verdana"), 21.75, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Red);
    Label2 = MakeLabel("Label2", QStringLiteral("FILE:"), 240, 900, 900, 360);
    Text1 = MakeText("Text1", 1200, 840, Width - 1440, 420);
    Text1->setReadOnly(true);

    List1 = MakeList("List1", 240, 1440, Width - 480, 5880);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 9.75, true));
    List1->setUniformItemSizes(true);
    SetForeColor(List1, Blue);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 2160) / 2, 7560, 2160, 600);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command1, PaleRed);
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXQSOAppDisplay::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    // The name comes from the call as configured when the page opens, so a file written under
    // another path or call is not shown here.
    const std::string path = m().ProgramFile(DxQsoFileName(config.MyCall));
    Text1->setText(QString::fromStdString(path));
    m().FilePath = path;
    std::vector<std::string> lines;
    try {
        // The largest size_t as the limit means no cap on the number of lines read.
        lines = ReadTextLines(path, LineEnds::Program, std::numeric_limits<std::size_t>::max());
    } catch (const FileError& e) {
        // Only a missing file is said; anything else unreadable lists nothing.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED"), Messages::Icon::Exclamation);
    }
    // Set even after a failed read, to 0, because lines stays empty then.
    m().ListCount = static_cast<int>(lines.size());
    QStringList rows;
    // The rows go to the list in one batch; with uniform item sizes set above, the list can lay
    // out large files quickly.
    rows.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) rows << ToQ(line);
    FillFixedPitchList(List1, rows);
}

}  // namespace zelk

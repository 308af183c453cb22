/*
 * Shows the Longarra log PageLines lines at a time. Load reads the file, hands the lines to
 * Surface and restarts pager_ with their count. The page buttons move pager_, and ShowPage paints
 * the pager's range and status and moves the focus as the pager directs. Load also records the
 * log's path in the shared module.
 */
#include "awards/activity/frmLongarraDisplay.h"

#include "App.h"
#include "awards/activity/LongarraLog.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

frmLongarraDisplay::frmLongarraDisplay(App& app)
    : Page(app, Name, QStringLiteral("DISPLAY LONGARRA FILE"), 10800, 9600), pager_(PageLines, LongarraWorkedText)
{
    Surface = new PagedTextView(this);
    Place(Surface, 120, 60, 10560, 7800);
    Surface->SetFont(VbFont(QStringLiteral("Lucida Console"), 11, true));
    Surface->SetIndent(QStringLiteral("   "));
    Label1 = MakeLabel("Label1", QString(), 600, 7920, 9600, 360);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Command3 = MakeButton("Command3", QStringLiteral("Page &Down"), 600, 8520, 2880, 540);
    Command2 = MakeButton("Command2", QStringLiteral("Page&Up"), 3960, 8520, 2880, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 7320, 8520, 2880, 540);
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command3, &QPushButton::clicked, this, [this] {
        pager_.PageDown();
        ShowPage();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        pager_.PageUp();
        ShowPage();
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmLongarraDisplay::Load()
{
    const std::string path = m().ProgramFile(LongarraFileName);
    // FilePath is set before the read, so it names the log even when the read fails.
    m().FilePath = path;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
        // An empty file gets the same notice as a missing one. Either way the pager starts with
        // the lines that were read, possibly none.
        if (lines.empty())
            messages().Show(QStringLiteral("The File has not yet been created!"), Messages::Icon::Exclamation);
    } catch (const FileError& e) {
        messages().Show(e.kind() == FileError::Kind::NotFound ? QStringLiteral("The File has not yet been created!")
                                                               : ErrorText(e),
                        Messages::Icon::Exclamation);
    }
    // The page keeps what it shows: other pages may read other files meanwhile.
    Surface->SetLines(std::move(lines));
    pager_.Start(static_cast<int>(Surface->Lines().size()));
    ShowPage();
}

void frmLongarraDisplay::ShowPage()
{
    // The pager supplies the first and last line to paint.
    Surface->ShowRange(pager_.First(), pager_.Last());
    Label1->setText(ToQ(pager_.Status()));
    // PageDown focuses the Page Down button and Exit focuses the exit button. Any other value
    // leaves the focus where it is.
    if (pager_.FocusTo() == LinePager::Focus::PageDown) Command3->setFocus();
    if (pager_.FocusTo() == LinePager::Focus::Exit) Command1->setFocus();
}

}  // namespace zelk

/*
 * Shows a low-power log read-only, 27 lines at a time, with PAGE UP and PAGE DOWN buttons that
 * step a LinePager over the lines held by the text surface. Load picks the log from CallerCode,
 * reads it once into the surface and starts the pager on its line count. Each button press moves
 * the pager and then redraws the current range through ShowPage.
 */
#include "awards/activity/frmQRPDisplay.h"

#include "App.h"
#include "awards/activity/QrpLog.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"

#include <QPushButton>

namespace zelk {

frmQRPDisplay::frmQRPDisplay(App& app) : Page(app, Name, QStringLiteral("DISPLAY QRP FILE"), 12000, 8250)
{
    Surface = new PagedTextView(this);
    Place(Surface, 120, 60, 11760, 7200);
    Command3 = MakeButton("Command3", QStringLiteral("PAGE &UP"), 600, 7380, 3000, 540);
    Command2 = MakeButton("Command2", QStringLiteral("PAGE &DOWN"), 4320, 7380, 3000, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 8400, 7380, 2880, 540);
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, [this] {
        pager_.PageDown();
        ShowPage();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        pager_.PageUp();
        ShowPage();
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmQRPDisplay::Load()
{
    const int code = m().CallerCode;
    // Only code 10 selects the times-one log and its 11-point font; every other code, 11 included,
    // takes the times-two variant and 10 points.
    const QrpVariant variant = code == 10 ? QrpVariant::TimesOne : QrpVariant::TimesTwo;
    Surface->SetFont(VbFont(QStringLiteral("Courier New"), variant == QrpVariant::TimesOne ? 11 : 10, true));
    std::vector<std::string> lines;
    // A code other than 10 or 11 reads nothing, so the surface gets an empty list and the pager
    // starts on zero lines.
    if (code == 10 || code == 11) {
        try {
            lines = ReadTextLines(m().ProgramFile(QrpLogFileName(variant)));
        } catch (const FileError& e) {
            // Only a missing file is reported; any other read error leaves the lines empty and
            // shows no message.
            if (e.kind() == FileError::Kind::NotFound)
                messages().Show(QStringLiteral("The File has not yet been created!"), Messages::Icon::Exclamation);
        }
    }
    // The page keeps what it shows: other pages may read other files meanwhile.
    Surface->SetLines(std::move(lines));
    // Start needs the final line count, so it runs only after SetLines has taken the lines.
    pager_.Start(static_cast<int>(Surface->Lines().size()));
    ShowPage();
}

void frmQRPDisplay::ShowPage()
{
    Surface->ShowRange(pager_.First(), pager_.Last());
    // The pager names which button should hold the focus after a move; any other answer leaves the
    // focus where it was.
    if (pager_.FocusTo() == LinePager::Focus::PageDown) Command2->setFocus();
    if (pager_.FocusTo() == LinePager::Focus::Exit) Command1->setFocus();
}

}  // namespace zelk

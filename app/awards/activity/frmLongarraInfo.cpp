/*
 * Shows the file name, location and contact count of one of three logs, picked by the CallerCode
 * the opener left in the shared module. Codes 15 and 16 choose the two low-power logs, whose
 * counts leave out QrpHeaderLines plus 2 lines, and any other code chooses the Longarra log, which
 * leaves out LongarraHeaderLines. A missing or empty file gets a notice and leaves the labels
 * blank.
 */
#include "awards/activity/frmLongarraInfo.h"

#include "App.h"
#include "awards/activity/LongarraLog.h"
#include "awards/activity/QrpLog.h"
#include "awards/activity/StrForm.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

frmLongarraInfo::frmLongarraInfo(App& app) : Page(app, Name, QStringLiteral("FILE INFORMATION"), 8400, 3600)
{
    const QFont captionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    const QFont valueFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Label1 = MakeLabel("Label1", QStringLiteral("File Name:"), 240, 360, 1800, 300);
    Label2 = MakeLabel("Label2", QString(), 2160, 360, 6000, 300);
    Label3 = MakeLabel("Label3", QStringLiteral("Location:"), 240, 840, 1800, 300);
    Label4 = MakeLabel("Label4", QString(), 2160, 840, 6000, 600);
    Label4->setWordWrap(true);
    Label5 = MakeLabel("Label5", QStringLiteral("QSOs in File:"), 240, 1560, 1800, 300);
    Label6 = MakeLabel("Label6", QString(), 2160, 1560, 6000, 300);
    for (QLabel* l : {Label1, Label3, Label5}) l->setFont(captionFont);
    for (QLabel* l : {Label2, Label4, Label6}) {
        l->setFont(valueFont);
        SetForeColor(l, Blue);
    }
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 3300, 2520, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmLongarraInfo::Load()
{
    const int code = m().CallerCode;
    // Code 16, for example, names the TimesTwo low-power log, and code 0, set by the Longarra
    // page, names LongarraFileName.
    const char* name = code == 15   ? QrpLogFileName(QrpVariant::TimesOne)
                       : code == 16 ? QrpLogFileName(QrpVariant::TimesTwo)
                                    : LongarraFileName;
    // The header count is subtracted from the line count below.
    const long header = code == 15 || code == 16 ? static_cast<long>(QrpHeaderLines + 2)
                                                 : static_cast<long>(LongarraHeaderLines);
    const std::string path = m().ProgramFile(name);
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        // Only a missing file gets a notice; any other read error returns with the labels left as
        // they were.
        if (e.kind() == FileError::Kind::NotFound)
            messages().Show(QStringLiteral("The File has not yet been created!"), Messages::Icon::Exclamation);
        return;
    }
    // An empty log has no contacts to count: it is as good as not yet created.
    if (lines.empty()) {
        messages().Show(QStringLiteral("The File has not yet been created!"), Messages::Icon::Exclamation);
        return;
    }
    Label2->setText(QString::fromLatin1(name));
    Label4->setText(QString::fromStdString(path));
    // The size is cast to long before subtracting, so a file shorter than its header shows a
    // negative count instead of a wrapped unsigned value. A 40-line low-power log shows 40 minus
    // QrpHeaderLines minus 2.
    Label6->setText(ToQ(StrForm(static_cast<long>(lines.size()) - header)));
}

}  // namespace zelk

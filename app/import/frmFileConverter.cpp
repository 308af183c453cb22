/*
 * Builds a fixed page that converts the five member files in the program folder from the older
 * layout, and runs that conversion when CONVERT FILES is clicked. The constructor lays out the
 * captions, a read-only folder box and two status labels. ConvertFiles asks for confirmation and
 * calls ConvertVer4Files with a callback that shows each number it gets in Label4. It then reports
 * either done or the message that comes back.
 */
#include "import/frmFileConverter.h"

#include "App.h"
#include "import/FileConverter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

frmFileConverter::frmFileConverter(App& app) : Page(app, Name, QStringLiteral("File Converter"), 8400, 5400)
{
    Label1 = MakeLabel("Label1", QStringLiteral("Convert  ZELK  Ver4.xx  Files into  ZELK  Ver5.xx  Files"), 240, 120,
                       7920, 420);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label5 = MakeLabel("Label5", QStringLiteral("Run this only on Ver4.xx files."), 240, 660, 7920, 330);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label5->setAlignment(Qt::AlignCenter);
    SetForeColor(Label5, Red);
    Label2 = MakeLabel("Label2", QStringLiteral("PATH TO SOURCE FILES"), 240, 1200, 7920, 255);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    // The conversion works on the program folder only, so the box only shows it.
    Text1 = MakeText("Text1", 240, 1470, 7920, 360);
    Text1->setText(QString::fromStdString(m().Folder()));
    Text1->setReadOnly(true);
    Label6 = MakeLabel("Label6", QStringLiteral("SAVES FILES TO THIS SAME PATH"), 240, 1920, 7920, 255);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    Label3 = MakeLabel("Label3", QString(), 240, 2460, 3960, 420);
    Label4 = MakeLabel("Label4", QString(), 4320, 2460, 1200, 420);
    for (QLabel* l : {Label3, Label4}) l->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    Command1 = MakeButton("Command1", QStringLiteral("CONVERT FILES"), 960, 3360, 2880, 600);
    Command2 = MakeButton("Command2", QStringLiteral("E&XIT"), 4560, 3360, 2880, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    // EXIT is made the cancel button, and it only closes the page.
    SetCancelButton(Command2);
    connect(Command1, &QPushButton::clicked, this, &frmFileConverter::ConvertFiles);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmFileConverter::ConvertFiles()
{
    // One click on files of the current layout would scramble them beyond repair: ask first.
    const QString question =
        QStringLiteral("Convert the five member files in %1 from the Ver4.xx layout into the Ver5.xx layout?\n\n"
                       "Copies of the files as they are now are kept beside them as ZELKDB1-V4.TXT to ZELKDB5-V4.TXT.")
            .arg(QString::fromStdString(m().Folder()));
    // Cancel returns before any label changes or any conversion starts.
    if (!messages().OkCancel(question, Messages::Icon::Question)) return;
    ConvertOutcome outcome;
    {
        // The block ends BusyScope before the outcome is shown, so any message box opens after it
        // is gone.
        BusyScope busy(*this);
        Label3->setText(QStringLiteral("-WORKING-"));
        LetPaint();
        // Each callback value n goes into Label4 with a leading space, so 3 shows as " 3", and is
        // painted at once.
        outcome = ConvertVer4Files(m().Folder(), [this](int n) {
            Label4->setText(QStringLiteral(" %1").arg(n));
            LetPaint();
        });
    }
    // On failure both status labels are blanked, so no stale WORKING or count stays beside the
    // message.
    if (!outcome.ok) {
        Label3->clear();
        Label4->clear();
        messages().Show(QString::fromStdString(outcome.message), Messages::Icon::Exclamation);
        return;
    }
    Label3->setText(QStringLiteral("--DONE--"));
}

}  // namespace zelk

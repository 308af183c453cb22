/*
 * Copies the member files and the configuration between the program folder and a folder that is
 * typed in or found with the file finder. RestoreMode sets the direction, and Load reads it to
 * relabel the page. Copy checks the path, then runs the copy inside a busy scope, naming each file
 * as it goes. It reports a failure in a message box, or a success in Label4, and on success takes
 * the configuration the copy returned into the shared store.
 */
#include "db/frmBackup.h"

#include "App.h"
#include "db/Backup.h"
#include "platform/Controls.h"
#include "platform/FolderLock.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

frmBackup::frmBackup(App& app) : Page(app, Name, QStringLiteral("BACKUP  DATA"), 10800, 7800)
{
    Label1 = MakeLabel("Label1", QStringLiteral("BACKUP DATA"), 120, 120, 10560, 960);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true));
    Label1->setAlignment(Qt::AlignCenter);

    Label3 = MakeLabel("Label3", QStringLiteral("This routine will backup your data file to the Destination location."),
                       360, 1200, 10080, 360);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));
    Label3->setAlignment(Qt::AlignCenter);

    Label2 = MakeLabel("Label2", QStringLiteral("DESTINATION OF THE BACKUP"), 360, 1800, 10080, 330);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));
    Text1 = PathBox(MakeText("Text1", 360, 2160, 10080, 600));
    Text1->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
    // The folder box starts at the user's home folder.
    Text1->setText(QDir::homePath());

    Command3 = MakeButton("Command3", QStringLiteral("&SEARCH"), 360, 3000, 2400, 600);
    Command3->setToolTip(QStringLiteral("GO TO FILE FINDER"));
    Command2 = MakeButton("Command2", QStringLiteral("&BACKUP"), 2920, 3000, 2400, 600);
    Command4 = MakeButton("Command4", QStringLiteral("MAKE ADIF FILE"), 5480, 3000, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 8040, 3000, 2400, 600);
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    Label5 = MakeLabel("Label5", QStringLiteral(" "), 360, 3900, 10080, 720);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 26.25, true));
    Label5->setAlignment(Qt::AlignCenter);
    SetForeColor(Label5, Red);
    Label4 = MakeLabel("Label4", QString(), 360, 4860, 10080, 1500);
    Label4->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    Label4->setWordWrap(true);

    // MAKE ADIF FILE is enabled only when the page registry knows frmCreateADIF.
    Command4->setEnabled(app.forms().Known(QStringLiteral("frmCreateADIF")));

    connect(Command3, &QPushButton::clicked, this, [this] {
        // CallerCode is set to 3 in the shared store before the file finder is shown.
        m().CallerCode = 3;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command2, &QPushButton::clicked, this, &frmBackup::Copy);
    connect(Command4, &QPushButton::clicked, this, [this] { this->app().forms().Show(QStringLiteral("frmCreateADIF")); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmZELKStart"));
        close();
    });
}

void frmBackup::Load()
{
    // Only restore mode relabels the page; backup mode keeps the constructor's captions.
    if (!m().RestoreMode) return;
    Label1->setText(QStringLiteral("RESTORE DATA"));
    Label3->setText(QStringLiteral("This routine will restore your data from Source location."));
    Label2->setText(QStringLiteral("SOURCE (The Backup Disk)"));
    Command2->setText(QStringLiteral("&RESTORE"));
}

void frmBackup::Copy()
{
    // Returns without copying when PathNamed rejects the folder box.
    if (!PathNamed(*this, Text1, Label2, PathOf::Folder, QStringLiteral("No file was changed."))) return;
    // RestoreMode is read once, so the copy and the success text agree on the direction.
    const bool restore = m().RestoreMode;
    CopyOutcome outcome;
    {
        // The busy scope ends with this block, before any result is shown.
        BusyScope busy(*this);
        Label5->setText(QStringLiteral("<<<WORKING>>>"));
        Label4->clear();
        LetPaint();
        auto progress = [this](const std::string& file) {
            // Each file name is indented by 28 blanks, and LetPaint lets the label repaint while
            // the copy runs.
            Label4->setText(QString(28, QLatin1Char(' ')) + QString::fromStdString(file));
            LetPaint();
        };
        std::string folder = Text1->text().toStdString();
        // The resolved folder serves only the same-folder test below; both copy calls receive the
        // typed text.
        const std::string destination = ChosenFolder(m().Folder(), folder);
        // A backup to any folder other than the program folder first asks HeldByAnotherCopy, and a
        // non-empty answer skips the copy. A restore never asks.
        if (!restore && !SameFolder(destination, m().Folder())) outcome.message = HeldByAnotherCopy(destination);
        if (outcome.message.empty())
            outcome = restore ? RestoreData(folder, m().Folder(), progress) : BackupData(m().Folder(), folder, progress);
    }
    Label5->setText(QStringLiteral(" "));
    if (!outcome.ok) {
        Label4->clear();
        messages().Show(QString::fromStdString(outcome.message), Messages::Icon::Critical);
        return;
    }
    // Only the configuration part of the store is replaced, and only after a successful copy.
    static_cast<ConfigValues&>(m()) = outcome.config;
    if (restore) {
        Label4->setText(QStringLiteral("The data was restored successfully - Click EXIT"));
    } else {
        Label4->setText(QStringLiteral("The backup was successfully completed  -  Click EXIT."));
        // EXIT takes the focus only after a backup.
        Command1->setFocus();
    }
}

}  // namespace zelk

/*
 * Runs the page that merges an older folder's member files into a newer set. The user first ticks
 * one of two version boxes, which picks the carry map and enables COPY FILES. Two path boxes name
 * the source and destination folders, and each has a SEARCH button that opens frmFileFinder.
 * CopyFiles checks both paths and runs HeldByAnotherCopy on a destination other than the program
 * folder. It then calls MergeOldFiles with callbacks that show the current file number and a
 * throttled count of lines written.
 */
#include "import/frmGetOldFiles.h"

#include "App.h"
#include "db/Backup.h"
#include "import/CarryOver.h"
#include "platform/Controls.h"
#include "platform/FolderLock.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace zelk {

namespace {
// The Windows defaults name folders of older installations; here the home folder stands for them.
QString OldFolderDefault() { return QDir::homePath() + QStringLiteral("/"); }
}  // namespace

frmGetOldFiles::frmGetOldFiles(App& app)
    : Page(app, Name, QStringLiteral("COPY OLD FILES INTO A NEW SET OF FILES."), 9600, 7800)
{
    Label1 = MakeLabel("Label1", QStringLiteral("ADD QSOs FROM OLD QX ZELK FILES             TO A NEW SET OF FILES"),
                       240, 120, 9120, 720);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label8 = MakeLabel("Label8", QStringLiteral("Use the SEARCH buttons to locate your files"), 240, 900, 9120, 300);
    Label8->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label8->setAlignment(Qt::AlignCenter);

    Check1 = MakeCheck("Check1", QStringLiteral("Check here to read QSOs from Ver.3.xx or Ver. 4.xx of the QX Vuroduz."),
                       240, 1320, 9120, 300);
    Check2 = MakeCheck("Check2", QStringLiteral("Check here to read QSOs from Ver.5.xx of the QX Vuroduz"), 240, 1680,
                       9120, 300);
    Label2 = MakeLabel("Label2", QString(), 240, 2040, 9120, 330);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label2->setAlignment(Qt::AlignCenter);

    Label3 = MakeLabel("Label3", QStringLiteral("PATH TO THE SOURCE FILES   (THE OLD FOLDER)"), 240, 2520, 9120, 255);
    Text1 = PathBox(MakeText("Text1", 240, 2790, 7200, 360));
    Text1->setText(OldFolderDefault());
    Command3 = MakeButton("Command3", QStringLiteral("SEARCH"), 7680, 2790, 1680, 360);
    Label4 = MakeLabel("Label4", QStringLiteral("PATH TO DESTINATION FILES   (THE NEW FOLDER)"), 240, 3360, 9120, 255);
    Text2 = PathBox(MakeText("Text2", 240, 3630, 7200, 360));
    Text2->setText(QString::fromStdString(m().Folder()) + QStringLiteral("/"));
    Command4 = MakeButton("Command4", QStringLiteral("SEARCH"), 7680, 3630, 1680, 360);
    for (QLabel* l : {Label3, Label4}) l->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));

    Label5 = MakeLabel("Label5", QString(), 240, 4260, 9120, 420);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    Label5->setAlignment(Qt::AlignCenter);
    Label6 = MakeLabel("Label6", QString(), 2400, 4800, 1200, 330);
    Label7 = MakeLabel("Label7", QString(), 3720, 4800, 600, 330);
    Label9 = MakeLabel("Label9", QString(), 4560, 4800, 2400, 330);
    for (QLabel* l : {Label6, Label7, Label9}) l->setFont(VbFont(QStringLiteral("Arial"), 12, true));

    Command2 = MakeButton("Command2", QStringLiteral("&COPY FILES"), 1800, 5520, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5400, 5520, 2400, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    // COPY FILES stays off until a version box is ticked, because CopyFiles needs that tick to
    // pick its carry map.
    Command2->setEnabled(false);
    SetCancelButton(Command1);

    connect(Check1, &QCheckBox::clicked, this, [this] { VersionTicked(Check1); });
    connect(Check2, &QCheckBox::clicked, this, [this] { VersionTicked(Check2); });
    // Both SEARCH buttons open the same finder page and differ only in CallerCode: 10 beside the
    // source box, 11 beside the destination box.
    connect(Command3, &QPushButton::clicked, this, [this] {
        m().CallerCode = 10;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        m().CallerCode = 11;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command2, &QPushButton::clicked, this, &frmGetOldFiles::CopyFiles);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmGetOldFiles::VersionTicked(QCheckBox* box)
{
    if (!box->isChecked()) return;  // unticking changes nothing
    const bool ver4 = box == Check1;
    (ver4 ? Check2 : Check1)->setChecked(false);
    Label2->setText(ver4 ? QStringLiteral("READING VERSION 4.xx OR EARLIER") : QStringLiteral(" READING VERSION 5.xx OR LATER "));
    // Each tick resets the source box to the home-folder default, dropping any path typed or found
    // before it.
    Text1->setText(OldFolderDefault());
    Command2->setEnabled(true);
}

void frmGetOldFiles::CopyFiles()
{
    // Check1 picks the Ver4 map and Check2 the Ver5 map. If the ticked box was later unticked, the
    // button is still enabled but neither map is chosen, and the click does nothing.
    const CarryMap* map = Check1->isChecked() ? &Ver4CarryMap() : Check2->isChecked() ? &Ver5CarryMap() : nullptr;
    if (!map) return;
    // The source is checked first, then the destination. The first one that fails stops the copy
    // before any work starts.
    for (const auto& [box, caption] : {std::pair{Text1, Label3}, std::pair{Text2, Label4}})
        if (!PathNamed(*this, box, caption, PathOf::Folder, QStringLiteral("No file was changed."))) return;
    // Each typed path goes through ChosenFolder together with the program folder.
    const std::string oldFolder = ChosenFolder(m().Folder(), Text1->text().toStdString());
    const std::string newFolder = ChosenFolder(m().Folder(), Text2->text().toStdString());
    MergeOutcome outcome;
    {
        BusyScope busy(*this);
        Label5->setText(QStringLiteral(" <<<< WORKING >>>> "));
        Label6->setText(QStringLiteral("FILE:"));
        LetPaint();
        PaintThrottle paint(50);
        MergeProgress progress;
        progress.file = [this](int n) {
            Label7->setText(QString::number(n));
            LetPaint();
        };
        // Written counts arrive often, so only those that come when the throttle is due reach
        // Label9.
        progress.written = [this, &paint](long long written) {
            if (!paint.Due()) return;
            Label9->setText(QStringLiteral(" %1").arg(written));
            paint.Paint();
        };
        // Only a destination other than the program folder is checked. A non-empty result leaves
        // outcome holding just that message and skips MergeOldFiles.
        if (!SameFolder(newFolder, m().Folder())) outcome.message = HeldByAnotherCopy(newFolder);
        if (outcome.message.empty()) outcome = MergeOldFiles(oldFolder, newFolder, *map, progress, m().Folder());
        // The final count is written after the run, because the throttled callback may have
        // dropped the last value.
        Label9->setText(QStringLiteral(" %1").arg(outcome.linesWritten));
        LetPaint();
    }
    // The file and count labels are cleared on success and failure alike; only Label5 shows which
    // one it was.
    for (QLabel* l : {Label6, Label7, Label9}) l->clear();
    if (!outcome.ok) {
        Label5->clear();
        messages().Show(QString::fromStdString(outcome.message), Messages::Icon::Exclamation);
        return;
    }
    Label5->setText(QStringLiteral("DONE.....CLICK EXIT"));
}

}  // namespace zelk

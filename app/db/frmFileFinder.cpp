/*
 * Implements the shared file picker. Load fills the drive box from the mounted volumes plus "/"
 * and the home folder, selects the drive whose root holds the program folder and opens that
 * folder. ChangeFolder rebuilds the folder list as the chain of ancestors followed by the
 * subfolders, each item carrying its full path, and refills the file list. driveFolders_ keeps the
 * last folder of each drive for ChangeDrive. Raised decides which caller code the pick serves, and
 * ReturnPick writes Label6 into the box that this code names.
 */
#include "db/frmFileFinder.h"

#include "App.h"
#include "db/FilePicker.h"
#include "platform/FolderLock.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace zelk {

namespace {
// Items store their full path under this role, because their shown text is indented and holds only
// the last name.
constexpr int PathRole = Qt::UserRole;

QString WithSlash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

// Both sides end in "/" so that whole names are compared: "/home/al" is not under "/home/alice",
// because "/home/al/" is not a prefix of "/home/alice/".
bool Under(const QString& folder, const QString& root)
{
    return WithSlash(folder).startsWith(WithSlash(root));
}
}  // namespace

frmFileFinder::frmFileFinder(App& app) : Page(app, Name, QStringLiteral("SELECT A FILE"), 9900, 8100)
{
    Label1 = MakeLabel("Label1", QStringLiteral("Select a File"), 120, 60, 9660, 1140);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 48, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Red);

    const QFont captionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Label2 = MakeLabel("Label2", QStringLiteral("DRIVE:"), 240, 1320, 4200, 270);
    drvList = MakeCombo("drvList", 240, 1590, 4200, 360);
    Label3 = MakeLabel("Label3", QStringLiteral("FOLDER:"), 240, 2070, 4200, 270);
    dirList = MakeList("dirList", 240, 2340, 4200, 3360);
    Label4 = MakeLabel("Label4", QStringLiteral("FILE:"), 4680, 1320, 4980, 270);
    filList = MakeList("filList", 4680, 1590, 4980, 4110);
    for (QLabel* l : {Label2, Label3, Label4}) l->setFont(captionFont);

    Label5 = MakeLabel("Label5", QStringLiteral("FILE SELECTED:"), 240, 5880, 9420, 270);
    Label5->setFont(captionFont);
    // Placeholder text, greyed until ChangeFolder first runs and enables Label5 and Label6.
    Label6 = MakeLabel("Label6", QStringLiteral("C:\\Program Files\\ZELK\\"), 240, 6150, 9420, 780);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    Label6->setWordWrap(true);
    SetForeColor(Label6, Blue);
    Label5->setEnabled(false);
    Label6->setEnabled(false);

    Command1 = MakeButton("Command1", QStringLiteral("&RETURN"), 3600, 7200, 2700, 600);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command1, &QPushButton::clicked, this, &frmFileFinder::ReturnPick);
    connect(drvList, &QComboBox::activated, this, &frmFileFinder::ChangeDrive);
    // Only activation (double-click or Enter) opens a folder; a single click merely selects the
    // item.
    connect(dirList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ChangeFolder(item->data(PathRole).toString()); });
    // A click and an activation on a file do the same thing: they refresh the selection text.
    connect(filList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ClickFile(item->text()); });
    connect(filList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { ClickFile(item->text()); });
}

void frmFileFinder::FillDrives()
{
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        QString root = v.rootPath();
        // Volumes that are invalid, not ready or not a folder are skipped, as are the system
        // folders /proc, /sys, /dev and /run.
        if (!v.isValid() || !v.isReady() || !QFileInfo(root).isDir()) continue;
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        if (!roots.contains(root)) roots << root;
    }
    // "/" is always listed, even when no volume reports it; the sort that follows decides its
    // final place.
    if (!roots.contains(QStringLiteral("/"))) roots.prepend(QStringLiteral("/"));
    QString home = QDir::homePath();
    if (!roots.contains(home)) roots << home;
    roots.sort();
    for (const QString& r : roots) {
        // The item data holds the bare root, and only the shown text carries "(home)".
        drvList->addItem(r == home ? QStringLiteral("%1  (home)").arg(r) : r, r);
        // Each drive starts at its own root until ChangeFolder records a deeper folder.
        driveFolders_[r] = r;
    }
}

// The program folder's drive is the one whose root holds it most closely, and it opens there.
void frmFileFinder::Load()
{
    FillDrives();
    QString start = QString::fromStdString(m().Folder());
    int best = 0;
    for (int i = 0; i < drvList->count(); ++i) {
        QString root = drvList->itemData(i).toString();
        // With roots "/", "/home" and "/home/al" and the folder "/home/al/zelk", all three match
        // and the longest, "/home/al", wins. If no root matches, item 0 stays selected.
        if (Under(start, root) && root.size() >= drvList->itemData(best).toString().size()) best = i;
    }
    drvList->setCurrentIndex(best);
    ChangeFolder(start);
}

void frmFileFinder::ChangeDrive(int index)
{
    // activated can deliver -1, and out-of-range values are ignored.
    if (index < 0 || index >= drvList->count()) return;
    // A drive with no remembered folder yields an empty string, which ChangeFolder ignores.
    ChangeFolder(driveFolders_.value(drvList->itemData(index).toString()));
}

void frmFileFinder::ChangeFolder(const QString& folder)
{
    // cleanPath resolves ".." and drops a trailing slash, e.g. "/home/al/../bob/" becomes
    // "/home/bob".
    QString path = QDir::cleanPath(folder);
    if (path.isEmpty()) return;
    QString drive = drvList->currentData().toString();
    // A folder outside the current drive is shown but not remembered: choosing "/" while
    // "/home/al" is the drive leaves that drive's folder unchanged.
    if (!drive.isEmpty() && Under(path, drive)) driveFolders_[drive] = path;

    dirList->clear();
    QString chain;
    // For "/home/al" the list reads "/", "  home", "    al", and then the subfolders of al
    // indented by six blanks; the "al" item becomes the current one.
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto addFolder = [this](const QString& text, const QString& full, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + text, dirList);
        item->setData(PathRole, full);
        return item;
    };
    QListWidgetItem* current = addFolder(QStringLiteral("/"), QStringLiteral("/"), 0);
    for (int i = 0; i < parts.size(); ++i) {
        chain += QLatin1Char('/') + parts[i];
        current = addFolder(parts[i], chain, i + 1);
    }
    QDir dir(path);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) addFolder(sub, dir.filePath(sub), static_cast<int>(parts.size()) + 1);
    dirList->setCurrentItem(current);

    filList->clear();
    QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Folder lock files are hidden so that they cannot be picked.
    files.removeIf([](const QString& name) { return IsFolderLockFile(name.toStdString()); });
    filList->addItems(files);

    // folderText_ is what a file name is joined to in ClickFile, and it is also what FolderShown
    // returns.
    folderText_ = QString::fromStdString(FolderText(path.toStdString()));
    Label5->setEnabled(true);
    Label6->setEnabled(true);
    Label6->setText(folderText_);
}

void frmFileFinder::ClickFile(const QString& name)
{
    // The shown text depends on the target code as well as on the folder and the name.
    Label6->setText(QString::fromStdString(PickedText(folderText_.toStdString(), name.toStdString(), TargetCode())));
}

void frmFileFinder::Raised()
{
    // Cleared on every raise, so a code is kept only while the page that raised the picker
    // qualifies.
    keptCode_.reset();
    if (KeepsPickerTarget(m().CallerCode)) keptCode_ = m().CallerCode;
}

// Without a kept code, the current CallerCode is read at the moment of the call; the const_cast
// exists only because m() is not const.
int frmFileFinder::TargetCode() const { return keptCode_.value_or(const_cast<frmFileFinder*>(this)->m().CallerCode); }

// The code is read now, not when the picker opened: a search button pressed meanwhile serves its own
// page. A page closed meanwhile receives nothing.
void frmFileFinder::ReturnPick()
{
    // A code with no target, a page that is not found or a missing box simply closes the picker
    // with nothing handed over.
    if (auto target = PickerTargetFor(TargetCode())) {
        Page* page = app().forms().Find(QString::fromLatin1(target->page));
        auto* box = page ? page->findChild<QLineEdit*>(QString::fromLatin1(target->box)) : nullptr;
        if (box) {
            box->setText(Label6->text());
            if (target->takesFocus) {
                page->raise();
                page->activateWindow();
                box->setFocus();
            }
        }
    }
    close();
}

}  // namespace zelk

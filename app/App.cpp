/*
 * Starts the program on a folder and reports what earlier runs left there. Open first takes the
 * folder's lock: a lock held by another copy, or a lock path that is not a file, ends the start
 * with a message and no App. A lock that cannot be made brings a warning, and the start goes on
 * without one. The constructor then clears what earlier runs left in the folder, installs the help
 * file and registers the pages. Start shows the start page and then warns of every run that the
 * folder's mark names as cut off. The destructor deletes the pages still open.
 */
#include "App.h"

#include "store/Files.h"
#include "store/RunMarker.h"
#include "store/Text.h"
#include "db/frmZELKStart.h"
#include "platform/AccessKeys.h"
#include "platform/FolderLock.h"
#include "platform/Page.h"
#include "platform/ProgramStyle.h"
#include "platform/SafetyNet.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace zelk {

namespace {
// A start that ends says why on standard error too, for whoever started it where its box is not seen.
void SayStartEnds(Services& services, const QString& text)
{
    // The text goes to standard error in the local 8-bit encoding before the message box is shown.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    services.messages->Show(text, Messages::Icon::Exclamation);
}

// Copies the help file shipped in the program's resources into the folder, but only when the
// folder has none, so a copy already there is never overwritten.
void InstallHelpFile(const std::string& folder)
{
    if (FileExists(FindFile(folder, "ZELKHELP.TXT"))) return;
    QFile shipped(QStringLiteral(":/data/ZELKHELP.TXT"));
    // An unreadable resource leaves the folder without a help file, and the start carries on.
    if (!shipped.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = shipped.readAll();
    try {
        WriteFileAtomic(JoinPath(folder, "ZELKHELP.TXT"), std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::exception&) {
        // The help page says so when it finds no file.
    }
}
}  // namespace

// Settles the lock before the App exists, so the constructor's clean-up of the folder runs while
// this copy holds the lock (when one was taken).
std::unique_ptr<App> App::Open(std::string folder, std::unique_ptr<Services> services)
{
    const QString where = QString::fromStdString(folder);
    // The result of mkpath is not checked here; a folder that cannot be made shows up in the
    // outcome of Take.
    QDir().mkpath(where);  // the lock file goes into it
    auto lock = std::make_unique<FolderLock>(folder);
    const QString lockFile = QString::fromStdString(lock->Path());
    // Taken keeps the lock, Held and NotAFile end the start, and Impossible warns and carries on.
    switch (lock->Take()) {
    case FolderLock::Outcome::Taken:
        break;
    case FolderLock::Outcome::Held: {
        QString who;
        // A positive process id names the holder. For example, process 4120 on host "shack" gives
        // " (process 4120 on shack)", and with no host the text is only " (process 4120)".
        if (lock->holderPid > 0)
            who = lock->holderHost.isEmpty()
                      ? QStringLiteral(" (process %1)").arg(lock->holderPid)
                      : QStringLiteral(" (process %1 on %2)").arg(lock->holderPid).arg(lock->holderHost);
        QString text = QStringLiteral("The program folder %1 is in use by another copy of the program%2.\n\nThis copy "
                                      "ends without changing anything there. Close the other copy first, or start "
                                      "this one on another folder.")
                           .arg(where, who);
        // Where the holder cannot be checked from here, a lock it left behind stays until removed by hand.
        if (lock->holderPid <= 0 || !lock->holderHost.isEmpty())
            text += QStringLiteral(" If no copy of the program runs on this folder, delete %1 and start again.")
                        .arg(lockFile);
        // The reason goes to both standard error and the box, and nullptr tells the caller to end.
        SayStartEnds(*services, text);
        return nullptr;
    }
    case FolderLock::Outcome::NotAFile:
        SayStartEnds(*services, QStringLiteral("The lock file %1 is %2, not a file: this copy of the program cannot tell "
                                               "from it whether another one runs on the folder %3. It must be "
                                               "removed before the program can start there.\n\nThis copy ends "
                                               "without changing anything there.")
                                    .arg(QString::fromStdString(lock->notAFile.path),
                                         QString::fromStdString(lock->notAFile.what), where));
        return nullptr;
    case FolderLock::Outcome::Impossible:
        // Goes straight to the box rather than through SayStartEnds, because this start does not
        // end.
        services->messages->Show(QStringLiteral("The lock file %1 could not be made (%2): while this copy of the "
                                                "program runs, another one started on this folder is not kept out.")
                                     .arg(lockFile, lock->reason),
                                 Messages::Icon::Exclamation);
        // With no lock to keep, lock_ stays null and nothing is let go when the App goes.
        lock.reset();
        break;
    }
    auto app = std::make_unique<App>(std::move(folder), std::move(services));
    // The local lock has been held all through the constructor, so the folder is never unguarded
    // between the two steps.
    app->lock_ = std::move(lock);
    return app;
}

// Members are built in their declared order: lock_, then services_, then module_ (which takes the
// folder), then forms_ (which receives this App).
App::App(std::string folder, std::unique_ptr<Services> services)
    : services_(std::move(services)), module_(std::make_unique<Module1>(std::move(folder))), forms_(*this)
{
    UseProgramStyle();
    IgnoreStrayAccessKeys();
    // Made again here because an App built directly never went through Open.
    QDir().mkpath(QString::fromStdString(Folder()));
    // Leftovers of earlier runs are dealt with before any page can read the folder; the pages are
    // registered last, before Start can show one.
    RemoveStaleTemporariesOfRuns(Folder());
    SettleRunsElsewhere(Folder());
    InstallHelpFile(Folder());
    RegisterPages(forms_);
}

// Each page is forgotten by forms_ before it is deleted, so forms_ keeps no pointer to a freed
// page. This runs while the services and Module1 are still alive.
App::~App()
{
    for (Page* p : forms_.OpenPages()) {
        forms_.Forget(p);
        delete p;
    }
}

// The folder lives in Module1, which received it when the App was built.
const std::string& App::Folder() const { return module_->Folder(); }

namespace {

// What the start says of a run its folder's marker names as cut off.
QString CutOffText(const MarkedRun& run, const QString& mark)
{
    // A blank detail becomes an empty string, and every message below then leaves out the folder
    // the run read.
    const QString from = IsBlank(run.detail) ? QString() : QString::fromStdString(run.detail);
    // A mark without marks is reported before the run's name is looked at, whatever that name is.
    if (!run.noMarks.empty()) {
        const QString why = QStringLiteral("The mark %1 holds no marks: %2. A run that replaces several files may have "
                                           "been cut off in the program folder, and the mark does not say which, so "
                                           "its files may be a mix of older and newer ones.")
                                .arg(mark, QString::fromStdString(run.noMarks));
        if (run.mustRemove)
            return why + QStringLiteral("\n\nNo run can mark the folder while it stands there: remove %1, then RESTORE "
                                        "a backup to have every file whole again.")
                             .arg(mark);
        return why +
               QStringLiteral("\n\nRESTORE a backup to have every file whole again: that also takes the mark away.");
    }
    // The run's name picks the message, checked in this order: RESTORE, BACKUP, CONVERT, ERASE, a
    // blank name, then any other name.
    if (run.name == RestoreRunName) {
        return QStringLiteral("A RESTORE was interrupted before it had replaced every file: the program folder may "
                              "hold some restored files and some old ones.\n\nRun RESTORE again from %1.")
            .arg(from.isEmpty() ? QStringLiteral("the backup folder") : from);
    }
    // An empty target means this folder was written into. A target that is only blank names no
    // folder: "   " gets the message without a folder, while "D:/bak" gets the one that names it.
    if (run.name == BackupRunName) {
        // A line without a folder of its own is of the marked folder's files: another copy of the program was
        // backing up its folder, the one the line names, into this one.
        if (run.target.empty()) {
            // Without the folder it read, the message points at the mark instead.
            if (from.isEmpty())
                return QStringLiteral("A BACKUP into the program folder was interrupted before it had replaced "
                                      "every file, and its line in the mark %1 does not name the folder it read: "
                                      "the program folder may hold some files of that backup and some older "
                                      "ones.\n\nRESTORE a backup to have every file whole again.")
                    .arg(mark);
            return QStringLiteral("A BACKUP from %1 into the program folder was interrupted before it had replaced "
                                  "every file: the program folder may hold some files of that backup and some "
                                  "older ones.\n\nRun BACKUP from %1 into this folder again, which completes it, or "
                                  "RESTORE a backup to have every file whole again.")
                .arg(from);
        }
        if (IsBlank(run.target))
            return QStringLiteral("A BACKUP was interrupted before it had replaced every file, and its line in the "
                                  "mark %1 does not name the folder it wrote into: that folder may hold some new "
                                  "files and some older ones, and RESTORE refuses it while it carries the mark of the "
                                  "cut-off backup.\n\nRun BACKUP again into the folder it was writing: that completes "
                                  "it.")
                .arg(mark);
        return QStringLiteral("A BACKUP into %1 was interrupted before it had replaced every file: that folder may "
                              "hold some new files and some older ones, and RESTORE refuses it while it carries "
                              "the mark of the cut-off backup.\n\nRun BACKUP into %1 again: that completes it.")
            .arg(QString::fromStdString(run.target));
    }
    if (run.name == ConvertRunName) {
        // A second CONVERT FILES is refused while the copies exist, so it is not the way back.
        return QStringLiteral("CONVERT FILES was interrupted before it had replaced every member file: some member "
                              "files may be converted and some not.\n\nThe copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT "
                              "hold the files as they were: rename each back to its name (ZELKDB1.TXT to "
                              "ZELKDB5.TXT), then run CONVERT FILES again.");
    }
    if (run.name == EraseRunName) {
        return QStringLiteral("ERASE ALL QSO RECORDS was interrupted before it had replaced every member file: the "
                              "contacts of some member files may be erased and those of others not.\n\nRun ERASE "
                              "ALL QSO RECORDS again on the CONFIGURATION PAGE to erase the rest, or RESTORE a backup "
                              "to have every contact back.");
    }
    // A blank name still mentions the folder read, when there is one, e.g. " (it read D:/bak)".
    if (IsBlank(run.name)) {
        const QString read = from.isEmpty() ? QString() : QStringLiteral(" (it read %1)").arg(from);
        return QStringLiteral("A run was interrupted before it had replaced every member file, and its line in the "
                              "mark %1 does not name it%2: the member files may hold some of its changes and not "
                              "others.\n\nRESTORE a backup to have every file whole again.")
            .arg(mark, read);
    }
    // The mark goes on before the first file is written, so a run may also have been cut off before it.
    const QString title = QString::fromStdString(TrimRight(RunName(run)));
    // Given the detail "D:/bak", a run gives "<name> with D:/bak was interrupted …" and asks for
    // it to be run again with the same folder.
    const QString with = from.isEmpty() ? QString() : QStringLiteral(" with %1").arg(from);
    return QStringLiteral("%1%2 was interrupted before it had replaced every member file: the member files may "
                          "hold some of its changes and not others.\n\nRun %1 again%2: that completes it.")
        .arg(title, with);
}

}  // namespace

void App::Start()
{
    // The start page comes first, so the warnings below are shown over it.
    RunGuarded(*this, [this] { forms_.Show<frmZELKStart>(); });
    const std::vector<MarkedRun> runs = InterruptedRuns(Folder());
    const QString mark = QString::fromStdString(JoinPath(Folder(), RestoreMarkerName));
    // Past FewRuns runs, a single summary replaces the per-run messages, and the return keeps them
    // from following it.
    if (runs.size() > FewRuns) {
        services_->messages->Show(
            QStringLiteral("%1 runs were interrupted before they had replaced every file, as the mark %2 says: %3. "
                           "The files they replaced may hold some of their changes and not others.\n\nRESTORE a "
                           "backup to have every file of the program folder whole again; a BACKUP cut off is "
                           "completed by running it again into its folder.")
                .arg(QString::number(runs.size()), mark, QString::fromStdString(RunList(runs, Folder(), 0, FewRuns))),
            Messages::Icon::Exclamation);
        return;
    }
    // Each cut-off run gets a box of its own, in the order InterruptedRuns gave them.
    for (const MarkedRun& run : runs) services_->messages->Show(CutOffText(run, mark), Messages::Icon::Exclamation);
}

}  // namespace zelk

#include "App.h"

#include "store/Files.h"
#include "store/RunMarker.h"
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
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    services.messages->Show(text, Messages::Icon::Exclamation);
}

void InstallHelpFile(const std::string& folder)
{
    if (FileExists(FindFile(folder, "ZELKHELP.TXT"))) return;
    QFile shipped(QStringLiteral(":/data/ZELKHELP.TXT"));
    if (!shipped.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = shipped.readAll();
    try {
        WriteFileAtomic(JoinPath(folder, "ZELKHELP.TXT"), std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::exception&) {
        // The help page says so when it finds no file.
    }
}
}  // namespace

std::unique_ptr<App> App::Open(std::string folder, std::unique_ptr<Services> services)
{
    const QString where = QString::fromStdString(folder);
    QDir().mkpath(where);  // the lock file goes into it
    auto lock = std::make_unique<FolderLock>(folder);
    const QString lockFile = QString::fromStdString(lock->Path());
    switch (lock->Take()) {
    case FolderLock::Outcome::Taken:
        break;
    case FolderLock::Outcome::Held: {
        QString who;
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
        services->messages->Show(QStringLiteral("The lock file %1 could not be made (%2): while this copy of the "
                                                "program runs, another one started on this folder is not kept out.")
                                     .arg(lockFile, lock->reason),
                                 Messages::Icon::Exclamation);
        lock.reset();
        break;
    }
    auto app = std::make_unique<App>(std::move(folder), std::move(services));
    app->lock_ = std::move(lock);
    return app;
}

App::App(std::string folder, std::unique_ptr<Services> services)
    : services_(std::move(services)), module_(std::make_unique<Module1>(std::move(folder))), forms_(*this)
{
    UseProgramStyle();
    IgnoreStrayAccessKeys();
    QDir().mkpath(QString::fromStdString(Folder()));
    RemoveStaleTemporariesOfRuns(Folder());
    InstallHelpFile(Folder());
    RegisterPages(forms_);
}

App::~App()
{
    for (Page* p : forms_.OpenPages()) {
        forms_.Forget(p);
        delete p;
    }
}

const std::string& App::Folder() const { return module_->Folder(); }

void App::Start()
{
    RunGuarded(*this, [this] { forms_.Show<frmZELKStart>(); });
    for (const MarkedRun& run : InterruptedRuns(Folder())) {
        const QString name = QString::fromStdString(run.name);
        const QString from = QString::fromStdString(run.detail);
        QString text;
        if (run.name == RestoreRunName) {
            text = QStringLiteral("A RESTORE was interrupted before it had replaced every file: the program folder holds "
                                  "some restored files and some old ones.\n\nRun RESTORE again from %1.")
                       .arg(from.isEmpty() ? QStringLiteral("the backup folder") : from);
        } else if (run.name == BackupRunName) {
            const QString into = QString::fromStdString(run.target);
            text = QStringLiteral("A BACKUP into %1 was interrupted before it had replaced every file: that folder may "
                                  "hold some new files and some older ones, and RESTORE refuses it while it carries "
                                  "the mark of the cut-off backup.\n\nRun BACKUP into %1 again: that completes it.")
                       .arg(into);
        } else if (run.name == ConvertRunName) {
            // A second CONVERT FILES is refused while the copies exist, so it is not the way back.
            text = QStringLiteral("CONVERT FILES was interrupted before it had replaced every member file: some member "
                                  "files may be converted and some not.\n\nThe copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT "
                                  "hold the files as they were: rename each back to its name (ZELKDB1.TXT to "
                                  "ZELKDB5.TXT), then run CONVERT FILES again.");
        } else if (run.name == EraseRunName) {
            text = QStringLiteral("ERASE ALL QSO RECORDS was interrupted before it had replaced every member file: the "
                                  "contacts of some member files may be erased and those of others not.\n\nRun ERASE "
                                  "ALL QSO RECORDS again on the CONFIGURATION PAGE to erase the rest, or RESTORE a backup "
                                  "to have every contact back.");
        } else {
            // The mark goes on before the first file is written, so a run may also have been cut off before it.
            const QString with = from.isEmpty() ? QString() : QStringLiteral(" with %1").arg(from);
            text = QStringLiteral("%1%2 was interrupted before it had replaced every member file: the member files may "
                                  "hold some of its changes and not others.\n\nRun %1 again%2: that completes it.")
                       .arg(name, with);
        }
        services_->messages->Show(text, Messages::Icon::Exclamation);
    }
}

}  // namespace zelk

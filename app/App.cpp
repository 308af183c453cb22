#include "App.h"

#include "db/Backup.h"
#include "store/Files.h"
#include "db/frmZELKStart.h"
#include "platform/AccessKeys.h"
#include "platform/Page.h"
#include "platform/ProgramStyle.h"
#include "platform/SafetyNet.h"

#include <QDir>
#include <QFile>

namespace zelk {

namespace {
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

App::App(std::string folder, std::unique_ptr<Services> services)
    : services_(std::move(services)), module_(std::make_unique<Module1>(std::move(folder))), forms_(*this)
{
    UseProgramStyle();
    IgnoreDisabledAccessKeys();
    QDir().mkpath(QString::fromStdString(Folder()));
    RemoveStaleTemporaries(Folder());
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
    for (const InterruptedRun& run : InterruptedRuns(Folder())) {
        const QString name = QString::fromStdString(run.name);
        const QString from = QString::fromStdString(run.detail);
        QString text;
        if (run.name == RestoreRunName) {
            text = QStringLiteral("A RESTORE was interrupted before it had replaced every file: the program folder holds "
                                  "some restored files and some old ones.\n\nRun RESTORE again from %1.")
                       .arg(from.isEmpty() ? QStringLiteral("the backup folder") : from);
        } else if (run.name == ConvertRunName) {
            // A second CONVERT FILES is refused while the copies exist, so it is not the way back.
            text = QStringLiteral("CONVERT FILES was interrupted before it had replaced every member file: some member "
                                  "files are converted and some are not.\n\nThe copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT "
                                  "hold the files as they were: rename each back to its name (ZELKDB1.TXT to "
                                  "ZELKDB5.TXT), then run CONVERT FILES again.");
        } else {
            const QString with = from.isEmpty() ? QString() : QStringLiteral(" with %1").arg(from);
            text = QStringLiteral("%1%2 was interrupted before it had replaced every member file: some member files "
                                  "hold its changes and some do not.\n\nRun %1 again%2: that completes it.")
                       .arg(name, with);
        }
        services_->messages->Show(text, Messages::Icon::Exclamation);
    }
}

}  // namespace zelk

#include "App.h"

#include "db/Backup.h"
#include "db/Files.h"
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
    : services_(std::move(services)), module_(std::move(folder)), forms_(*this)
{
    UseProgramStyle();
    IgnoreDisabledAccessKeys();
    QDir().mkpath(QString::fromStdString(module_.Folder()));
    RemoveStaleTemporaries(module_.Folder());
    InstallHelpFile(module_.Folder());
    RegisterPages(forms_);
}

App::~App()
{
    for (Page* p : forms_.OpenPages()) {
        forms_.Forget(p);
        delete p;
    }
}

void App::Start()
{
    RunGuarded(*this, [this] { forms_.Show<frmZELKStart>(); });
    if (auto source = InterruptedRestore(Folder())) {
        const QString from = source->empty() ? QStringLiteral("the backup folder") : QString::fromStdString(*source);
        const QString again = QStringLiteral("Run RESTORE again from %1.").arg(from);
        services_->messages->Show(QStringLiteral("A RESTORE was interrupted before it had replaced every file: the "
                                                 "program folder holds some restored files and some old ones.\n\n") +
                                      again,
                                  Messages::Icon::Exclamation);
    }
}

}  // namespace zelk

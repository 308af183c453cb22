#include "App.h"

#include "db/Files.h"
#include "db/frmZELKStart.h"
#include "platform/AccessKeys.h"
#include "platform/Page.h"
#include "platform/ProgramStyle.h"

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

void App::Start() { forms_.Show<frmZELKStart>(); }

}  // namespace zelk

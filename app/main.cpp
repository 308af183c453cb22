/*
 * Starts the program: it reads the command line, settles the program folder, opens the application
 * on that folder and runs the Qt event loop.
 */
#include "App.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZELK"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("QX Vuroduz: logbook and award tracker"));
    parser.addHelpOption();
    QCommandLineOption folderOption(QStringLiteral("folder"),
                                    QStringLiteral("Program folder (default: $ZELK_HOME or ~/.local/share/zelk)."),
                                    QStringLiteral("DIR"));
    parser.addOption(folderOption);
    parser.process(qapp);

    // The folder comes from --folder first, then ZELK_HOME, then ~/.local/share/zelk. It is made
    // absolute so that later paths do not depend on the working directory.
    QString folder = parser.value(folderOption);
    if (folder.isEmpty()) folder = qEnvironmentVariable("ZELK_HOME");
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share/zelk");
    folder = QDir(folder).absolutePath();

    std::unique_ptr<zelk::App> app = zelk::App::Open(folder.toStdString(), zelk::MakeQtServices(folder));
    // Exit code 1 when the application could not be opened on that folder; no event loop is
    // started then.
    if (!app) return 1;
    app->Start();
    return QApplication::exec();
}

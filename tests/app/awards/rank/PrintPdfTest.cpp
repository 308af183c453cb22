/*
 * Runs the whole app in a temporary folder that holds a configuration and a Valdorian text file
 * but has no printer set up. It presses PRINT on the Valdorian page and checks three things:
 * exactly one PDF appears in that folder, exactly one message names that PDF's full path, and the
 * PDF's text still holds the file's lines.
 */
#include "App.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace zelk;

namespace {

// With no printer set up, PRINT produces a PDF in the program folder and says so.
TEST(ValdorianPrint, RealDocumentGoesToAPdf)
{
    testkit::TempFolder folder;
    folder.WriteLines("ZELK.CFG", {"K1ABC"});
    folder.WriteLines("K1ABC-VALDORIAN.TXT", {"ZELK Valdorian ALL BAND Award Application", "  1     2008-01-15    VE3XX"});
    auto services = MakeQtServices(QString::fromStdString(folder.Path()));
    auto messages = std::make_unique<testkit::ScriptedMessages>();
    // The raw pointer is kept so the test can still read the shown messages after ownership moves
    // into the services and then into the app.
    testkit::ScriptedMessages* shown = messages.get();
    services->messages = std::move(messages);
    App app(folder.Path(), std::move(services));
    app.forms().Show(QStringLiteral("frmValdPage"));
    auto* print = app.forms().Find(QStringLiteral("frmValdPage"))->findChild<QAbstractButton*>(QStringLiteral("Option3"));
    ASSERT_NE(print, nullptr);
    print->click();
    const QStringList pdfs = QDir(QString::fromStdString(folder.Path())).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(shown->shown.size(), 1u);
    EXPECT_EQ(shown->Last(), QStringLiteral("No printer is set up: the pages were saved as ") +
                                 QDir(QString::fromStdString(folder.Path())).filePath(pdfs[0]));

    // The -layout option keeps the column spacing, and "-" sends the text to standard output, so
    // the entry line can be matched with its inner runs of spaces intact.
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QDir(QString::fromStdString(folder.Path())).filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("ZELK Valdorian ALL BAND Award Application"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("1     2008-01-15    VE3XX"))) << out.toStdString();
}

}  // namespace

// How the pages look and answer the keyboard: flat coloured buttons, legible disabled boxes, access
// keys of disabled buttons, paths and long messages in wrapped labels.
#include "LaidOutLines.h"
#include "App.h"
#include "awards/rank/ValdorianApplication.h"
#include "entry/frmCorrect.h"
#include "platform/ProgramStyle.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <cmath>

using namespace zelk;
using namespace zelk::testkit;

namespace {

double Luminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Look : public AppFixture {
protected:
    frmCorrect* OpenContactPage()
    {
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "1234"})});
        app->Start();
        Click("frmZELKStart", "Command10");
        return app->forms().Find<frmCorrect>();
    }
};

TEST_F(Look, ColouredButtonsAreFlatInTheirColour)
{
    frmCorrect* page = OpenContactPage();
    ASSERT_NE(page, nullptr);
    // SAVE, EXIT, SEARCH, a peach button and a band button; enabled and disabled alike
    for (QPushButton* b : {page->Command2, page->Command1, page->Command3, page->Command5, page->BandButtons[4]}) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QString colour = VbColor(BackColor(b)).name();
        EXPECT_EQ(b->palette().color(QPalette::Button).name(), colour);
        const QImage face = b->grab().toImage();
        const int mid = face.width() / 2;
        // top and bottom of the face: a gradient would differ from the colour at both
        EXPECT_EQ(face.pixelColor(mid, 3).name(), colour);
        EXPECT_EQ(face.pixelColor(mid, face.height() - 4).name(), colour);

        b->setDown(true);  // the pressed look stays
        EXPECT_NE(b->grab().toImage().pixelColor(mid, 3).name(), colour);
        b->setDown(false);
    }
}

TEST_F(Look, DisabledBoxesKeepTheirTextLegible)
{
    auto contrast = [](const QLineEdit* box) {
        const QPalette& pal = box->palette();
        return Contrast(pal.color(QPalette::Disabled, QPalette::Text), pal.color(QPalette::Disabled, QPalette::Base));
    };
    // the member page's search box on its yellow "not found" background
    app->Start();
    Control<QLineEdit>("frmZELKStart", "Text1")->setText("N0NE");
    Click("frmZELKStart", "Command2");
    auto* search = Control<QLineEdit>("frmOneMember", "Text1");
    ASSERT_NE(search, nullptr);
    ASSERT_FALSE(search->isEnabled());
    EXPECT_EQ(BackColor(search), Yellow);
    EXPECT_GE(contrast(search), 4.5);
    Click("frmOneMember", "Command1");
    Settle();

    // the contact page's callsign box before a search, and its search box once a member is on the page
    frmCorrect* page = OpenContactPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->Text1->isEnabled());
    EXPECT_GE(contrast(page->Text1), 4.5);
    page->Text12->setText("K1ABC");
    Click("frmCorrect", "Command3");
    ASSERT_FALSE(page->Text12->isEnabled());
    EXPECT_GE(contrast(page->Text12), 4.5);

    for (QColor background : {QColor(Qt::white), VbColor(Yellow), VbColor(0xC0FFFF), VbColor(LightGreen)})
        EXPECT_GE(Contrast(DisabledTextOn(background), background), 4.5) << background.name().toStdString();
}

TEST_F(Look, TheAccessKeyOfADisabledButtonDoesNothing)
{
    app->Start();
    Click("frmZELKStart", "Command4");
    QWidget* page = Window("frmAddMember");
    ASSERT_NE(page, nullptr);
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* call = Control<QLineEdit>("frmAddMember", "Text1");
    call->setText("W1ABC");
    Click("frmAddMember", "Command2");  // ADD TO FILE, now disabled
    ASSERT_FALSE(Control<QPushButton>("frmAddMember", "Command2")->isEnabled());
    const std::string added = folder.Read("ZELKDB4.TXT");

    call->setFocus();
    QTest::keyClick(call, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(call->text(), "W1ABC");
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), added);

    QTest::keyClick(call, Qt::Key_C, Qt::AltModifier);  // CLEAR is enabled: its key still works
    EXPECT_TRUE(QTest::qWaitFor([&] { return call->text().isEmpty(); }, 2000)) << call->text().toStdString();
    QTest::keyClick(call, Qt::Key_B);  // plain typing is untouched
    EXPECT_EQ(call->text(), "b");
}

QString Visible(QString shown) { return shown.remove(QChar(0x2060)).remove(QChar(0x200B)); }

TEST(PathBreaks, APathBreaksOnlyAfterAFolderSeparatorPastItsFirst)
{
    const std::string folder = "/home/operator/Radio-Logs/zelk-2024/club.data";
    const QString texts[] = {
        QString::fromStdString(ValdorianExplanation(folder, 11)),
        QStringLiteral("    Created:  ") + QString::fromStdString(folder) + QStringLiteral("/K1ABC-VALDORIAN.TXT"),
        QStringLiteral("(") + QString::fromStdString(folder) + QStringLiteral("/K1ABC-DESSANE60.TXT)"),
    };
    const QFont font = VbFont(QStringLiteral("Arial"), 9.75);
    for (const QString& text : texts) {
        const QString shown = PathBreaks(text);
        EXPECT_EQ(Visible(shown), text);
        const qsizetype first = text.indexOf(QLatin1Char('/'));  // the path's first separator
        const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
        const qsizetype pathEnd = close > first ? close : text.size();
        for (int width = 60; width <= 600; width += 9) {
            qsizetype cut = 0;
            const QStringList lines = LinesOf(shown, font, width);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                cut += Visible(lines[i]).size();
                if (cut <= first || cut >= pathEnd) continue;  // outside the path
                EXPECT_EQ(text[cut - 1], QLatin1Char('/')) << width << ": " << Visible(lines[i]).toStdString();
                EXPECT_NE(cut - 1, first) << width << ": " << Visible(lines[i]).toStdString();
            }
        }
    }
    // text without a path is left alone
    for (const char* plain : {"Done...Click EXIT", "MM/DD/YY", "a / b", ""})
        EXPECT_EQ(PathBreaks(QString::fromLatin1(plain)), QString::fromLatin1(plain)) << plain;
}

TEST_F(Look, AFileFailureShowsItsWholeMessageOnTheAddPage)
{
    // a deep program folder, and a member file that cannot be read
    const std::string deep = folder.File("a-rather-long-folder-for-the-club-logbook/and-another-level-of-folders");
    QDir().mkpath(QString::fromStdString(deep + "/ZELKDB4.TXT"));
    app = std::make_unique<App>(deep, MakeScriptedServices(&scripted));
    app->Start();
    Click("frmZELKStart", "Command4");
    Control<QLineEdit>("frmAddMember", "Text1")->setText("W1ABC");
    Click("frmAddMember", "Command2");

    auto* status = Control<QLabel>("frmAddMember", "Label13");
    const QString text = status->text();
    ASSERT_TRUE(text.contains(QString::fromStdString(deep))) << text.toStdString();
    ASSERT_TRUE(text.endsWith("NOT ADDED")) << text.toStdString();
    ASSERT_TRUE(status->wordWrap());
    // drawn in the room the label has, in a font no smaller than the style allows
    const QRect room = status->contentsRect();
    const QFont font = FittingFont(status->font(), room, Qt::AlignCenter | Qt::TextWordWrap, PathBreaks(text), status);
    const QRect needed = QFontMetrics(font, status).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, PathBreaks(text));
    EXPECT_LE(needed.height(), room.height());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_GE(font.pointSizeF(), 9.0);
    EXPECT_EQ(status->y() + status->height() <= Control<QPushButton>("frmAddMember", "Command2")->y(), true);
}

}  // namespace

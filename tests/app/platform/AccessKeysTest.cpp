// Alt and a character that no control takes as its access key does nothing; every access key, and every
// other key, does what it did.
#include "App.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace zelk;

namespace {

// A box, the controls that carry access keys (a button, a disabled one, a check box, an option, a menu
// bar's menu) and a combo box.
class KeyPage : public Page {
public:
    static constexpr const char* Name = "KeyPage";
    explicit KeyPage(App& app) : Page(app, Name, QStringLiteral("keys"), 6000, 6000)
    {
        Box = MakeText("Box", 60, 600, 3000, 300);
        Go = MakeButton("Go", QStringLiteral("&GO"), 60, 1000, 1500, 300);
        Dim = MakeButton("Dim", QStringLiteral("&DIM"), 1600, 1000, 1500, 300);
        Dim->setEnabled(false);
        Tick = MakeCheck("Tick", QStringLiteral("&TICK"), 60, 1400, 1500, 300);
        Option = MakeOption("Option", QStringLiteral("&OPTION"), 60, 1800, 1500, 300);
        Combo = MakeCombo("Combo", 60, 2200, 1500, 300);
        Combo->addItems({QStringLiteral("ALPHA"), QStringLiteral("BRAVO")});
        auto* bar = new QMenuBar(this);
        File = bar->addMenu(QStringLiteral("&FILE"));
        Quick = File->addAction(QStringLiteral("&QUICK"));
        QObject::connect(Go, &QPushButton::clicked, this, [this] { ++goes; });
        QObject::connect(Option, &ActionOption::Chosen, this, [this] { ++chosen; });
        QObject::connect(Quick, &QAction::triggered, this, [this] { ++quicks; });
        QObject::connect(Tick, &QCheckBox::clicked, this, [this] { ++ticks; });
    }
    QLineEdit* Box;
    QPushButton *Go, *Dim;
    QCheckBox* Tick;
    ActionOption* Option;
    QComboBox* Combo;
    QMenu* File;
    QAction* Quick;
    int goes = 0, chosen = 0, quicks = 0, ticks = 0;
};

// Counts the key presses that reach the widget it watches, but those of the modifier keys themselves.
class Reached : public QObject {
public:
    explicit Reached(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        presses += key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Control;
        return false;
    }
    int presses = 0;
};

class AccessKeys : public testkit::AppFixture {
protected:
    KeyPage& Open()
    {
        app->Start();
        auto& page = app->forms().Show<KeyPage>();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        page.Box->setFocus();
        return page;
    }
};

TEST_F(AccessKeys, AltAndALetterNoControlTakesTypesNothing)
{
    KeyPage& page = Open();
    Reached reached(page.Box);
    page.Box->setText("/home");
    const std::pair<Qt::Key, Qt::KeyboardModifiers> stray[] = {
        {Qt::Key_B, Qt::AltModifier},
        {Qt::Key_D, Qt::AltModifier},  // DIM is disabled
        {Qt::Key_7, Qt::AltModifier},
        {Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier},
    };
    for (const auto& [key, modifiers] : stray) {
        QTest::keyClick(page.Box, key, modifiers);
        EXPECT_EQ(page.Box->text(), "/home") << key;
    }
    QTest::keyClick(page.Box, 'B', Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.Box->text(), "/home");
    EXPECT_EQ(reached.presses, 0);

    // Nor does it pick a combo box's entry.
    page.Combo->setFocus();
    QTest::keyClick(page.Combo, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(page.Combo->currentText(), "ALPHA");
    QTest::keyClick(page.Combo, Qt::Key_B);
    EXPECT_EQ(page.Combo->currentText(), "BRAVO");
}

TEST_F(AccessKeys, EveryAccessKeyAndEveryOtherKeyStillWorks)
{
    KeyPage& page = Open();
    // A button's key clicks it a moment later, as a click shown pressed.
    QTest::keyClick(page.Box, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.goes == 1; }, 2000));
    QTest::keyClick(page.Box, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.Tick->isChecked(); }, 2000));
    QTest::keyClick(page.Box, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.chosen == 1; }, 2000));
    page.Box->setFocus();
    EXPECT_EQ(page.Box->text(), "");

    // Keys that type no character, plain and shifted letters, and the characters of AltGr: on X11 AltGr
    // gives the group switch (a keyboard without it types them with no modifier); elsewhere Ctrl and Alt.
    Reached reached(page.Box);
    QTest::keyClick(page.Box, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(page.Box, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(page.Box, Qt::Key_B);
    QTest::keyClick(page.Box, 'B', Qt::ShiftModifier);
    QTest::keyClick(page.Box, '@');
    QTest::keyClick(page.Box, '@', Qt::GroupSwitchModifier);
    QTest::keyClick(page.Box, '@', Qt::GroupSwitchModifier | Qt::AltModifier);
    QTest::keyClick(page.Box, '@', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(reached.presses, 8);
    EXPECT_EQ(page.Box->text(), "bB@@@@");

    // A menu bar's menu opens on its key, and the open menu takes its item's letter, with Alt or without.
    QTest::keyClick(page.Box, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.File->isVisible(); }, 2000));
    QTest::keyClick(page.File, Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.quicks == 1; }, 2000));
    EXPECT_EQ(page.Box->text(), "bB@@@@");
}

// Whether a press is a repeat, told from the events themselves: presses of a key that clicks, each with a
// window system's timestamp (ms), and how many clicks they give. A release at the press's own time is the
// pair an X server sends for a repeat; no release since the last press is a server's detectable repeat; a
// window system repeats only the key pressed last.
TEST_F(AccessKeys, APressIsARepeatByItsTimestampsNotOnlyByItsFlag)
{
    struct Event {
        QEvent::Type type;
        Qt::Key key;
        unsigned long at;
    };
    const auto press = [](Qt::Key k, unsigned long at) { return Event{QEvent::KeyPress, k, at}; };
    const auto release = [](Qt::Key k, unsigned long at) { return Event{QEvent::KeyRelease, k, at}; };
    const Qt::Key G = Qt::Key_G, B = Qt::Key_B;
    struct Case {
        const char* what;
        std::vector<Event> events;
        int clicks;
    } cases[] = {
        {"pressed, let go, pressed again", {press(G, 1000), release(G, 1080), press(G, 1300), release(G, 1380)}, 2},
        {"let go and pressed in one millisecond", {press(G, 1000), release(G, 1080), press(G, 1081)}, 2},
        {"an X repeat: release and press of one timestamp",
         {press(G, 1000), release(G, 1660), press(G, 1660), release(G, 1700), press(G, 1700), release(G, 1720)}, 1},
        {"presses without a release", {press(G, 1000), press(G, 1660), press(G, 1700), release(G, 1720)}, 1},
        {"a press as late as a repeat can come", {press(G, 1000), press(G, 3000)}, 1},
        {"a press later than a repeat comes: its release was never seen", {press(G, 1000), press(G, 3001)}, 2},
        {"another key pressed between", {press(G, 1000), press(B, 1100), press(G, 1200)}, 2},
        {"another key let go meanwhile", {press(G, 1000), release(B, 1100), press(G, 1200)}, 1},
    };
    KeyPage& page = Open();
    unsigned long base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base += 100000;  // each case well apart from the one before
        const int before = page.goes;
        QTest::keyPress(page.Box, Qt::Key_Alt);
        for (const Event& e : c.events) {
            testkit::SendKey(page.Box, e.type, e.key, Qt::AltModifier, QString(QChar(e.key).toLower()), base + e.at);
            // An access key clicks 100 ms after its press; a second press before then makes it wait again.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page.Go->isDown(); }, 5000));
        }
        QTest::keyRelease(page.Box, Qt::Key_Alt);
        EXPECT_EQ(page.goes - before, c.clicks);
    }
}

// A key held down and let go over another program's window: this program never sees the release, and on X11
// the platform flags the key's next press a repeat however late it comes. A flagged press as soon after the
// key's last press as a repeat comes is one, however long the hold; a later one is pressed anew and clicks,
// Space on a check box too (a button takes a flagged Space as a repeat).
TEST_F(AccessKeys, AKeyLetGoOverAnotherWindowClicksWhenPressedAgain)
{
    struct Case {
        const char* what;
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        unsigned long holdMs;  // from the press to its last repeat, flagged every 40 ms after the first 500
        long againMs;          // the next press, after the hold's last, with the window left meanwhile; -1: none
        int clicks;
    } cases[] = {
        {"Return on a button held 6 s, let go there", "Go", Qt::Key_Return, {}, "\r", 6000, -1, 1},
        {"Return on a button, pressed again 40 ms later", "Go", Qt::Key_Return, {}, "\r", 1200, 40, 1},
        {"Return on a button, pressed again 2.5 s later", "Go", Qt::Key_Return, {}, "\r", 1200, 2500, 2},
        {"Return on a button, pressed again 10 s later", "Go", Qt::Key_Return, {}, "\r", 1200, 10000, 2},
        {"Space on a check box, pressed again 40 ms later", "Tick", Qt::Key_Space, {}, " ", 1200, 40, 0},
        {"Space on a check box, pressed again 2.5 s later", "Tick", Qt::Key_Space, {}, " ", 1200, 2500, 1},
        {"Space on a check box, pressed again 10 s later", "Tick", Qt::Key_Space, {}, " ", 1200, 10000, 1},
        {"Alt+G in a box, pressed again 2.5 s later", "Box", Qt::Key_G, Qt::AltModifier, "g", 1200, 2500, 2},
    };
    KeyPage& page = Open();
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("another program"));
    elsewhere.show();
    unsigned long at = 7000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at += 100000;  // each case well apart from the one before
        page.findChild<QWidget*>(QString::fromLatin1(c.focus))->setFocus();
        const int before = page.goes + page.ticks;
        const auto send = [&](QEvent::Type type, bool flagged) {
            testkit::SendKey(QApplication::focusWidget(), type, c.key, c.modifiers, QString::fromLatin1(c.text), at,
                             flagged);
            // An access key clicks 100 ms after its press.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !page.Go->isDown(); }, 5000));
        };
        if (c.modifiers) QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt);
        send(QEvent::KeyPress, false);
        // The X server's repeats: a release and press of one timestamp, both flagged.
        for (unsigned long held = 500; held <= c.holdMs; held += 40) {
            at += held == 500 ? 500 : 40;
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        if (c.againMs >= 0) {
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            page.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
            ASSERT_EQ(QApplication::focusWidget()->objectName(), c.focus);
            at += static_cast<unsigned long>(c.againMs);
            send(QEvent::KeyPress, true);
        }
        at += 80;
        send(QEvent::KeyRelease, false);
        if (c.modifiers) QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        EXPECT_EQ(page.goes + page.ticks - before, c.clicks);
    }
}

// RESTORE's folder box: Alt+B turned the home folder's path into ".../homeb".
TEST_F(AccessKeys, RestoresFolderBoxTypesNothingOnAltAndALetter)
{
    app->Start();
    Click("frmZELKStart", "Command8");
    QWidget* page = Window("frmBackup");
    ASSERT_NE(page, nullptr);
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* folderBox = Control<QLineEdit>("frmBackup", "Text1");
    ASSERT_EQ(Control<QPushButton>("frmBackup", "Command2")->text(), "&RESTORE");
    folderBox->setFocus();
    QTest::keyClick(folderBox, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(folderBox->text(), QDir::homePath());
    QTest::keyClick(folderBox, Qt::Key_X, Qt::AltModifier);  // EXIT's key still closes the page
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window("frmBackup") == nullptr; }, 2000));
}

}  // namespace

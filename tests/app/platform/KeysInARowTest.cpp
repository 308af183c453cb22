// Two access keys pressed in a row, on every page, through real message boxes. An access key clicks its
// control 100 ms later, from a timer, so the second key's click comes due while the first click's box is
// up, inside the box's own event loop: it must do nothing, and the first action goes on with its pages as
// they were. The tests' scripted messages run no event loop and cannot show this.
#include "App.h"
#include "store/MemberLine.h"
#include "db/frmZELKStart.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <utility>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

// Named: the unity build compiles this folder's tests as one file.
namespace keys_in_a_row {

// Answers each message box as its user does, Return on a box of one button and Escape on a question (its
// No or Cancel), once the awaited control's click has come due: that click then lands while the box is up.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { startTimer(5); }
    void Await(QAbstractButton* b) { awaited_ = b; }
    QStringList texts;

protected:
    void timerEvent(QTimerEvent*) override
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || (awaited_ && awaited_->isDown())) return;
        texts << box->text();
        QTest::keyClick(box, box->buttons().size() == 1 ? Qt::Key_Return : Qt::Key_Escape);
    }

private:
    QPointer<QAbstractButton> awaited_;
};

// Every name in the folder with its kind, size, time and (where it can be read) bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (const std::string& name : testkit::FolderNames(folder)) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        std::string& e = out[name];
        e = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
            "." + std::to_string(st.st_mtim.tv_nsec) + "\n";
        if (FILE* f = S_ISREG(st.st_mode) ? std::fopen(path.c_str(), "rb") : nullptr) {
            char buf[65536];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) e.append(buf, n);
            std::fclose(f);
        }
    }
    return out;
}

// A control's access key: the character after its single '&'.
QChar AccessKey(const QAbstractButton* b)
{
    const QString text = b->text();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// The enabled controls of a page by their access keys; a key two controls share picks neither.
std::map<QChar, QString> AccessKeys(const Page& page)
{
    std::map<QChar, QString> keys;
    std::map<QChar, int> count;
    for (const auto* b : page.findChildren<QAbstractButton*>()) {
        const QChar key = AccessKey(b);
        if (key.isNull() || !b->isEnabled() || !b->isVisibleTo(&page) || b->objectName().isEmpty()) continue;
        keys[key] = b->objectName();
        ++count[key];
    }
    std::erase_if(keys, [&](const auto& k) { return count[k.first] > 1; });
    return keys;
}

// What one press of keys left: the boxes shown, the pages open, the folder.
struct Outcome {
    QStringList boxes;
    QStringList pages;
    std::map<std::string, std::string> before, after;
    bool Unchanged() const { return after == before; }
};

// A program folder as a member keeps it, then spoiled.
struct Folder {
    const char* what;
    std::function<void(const TempFolder&)> spoil;
};
void PrintTo(const Folder& f, std::ostream* os) { *os << f.what; }

void Prepare(const TempFolder& f, const Folder& how)
{
    for (const std::string& name : testkit::FolderNames(f.Path())) std::filesystem::remove_all(f.File(name));
    f.WriteLines("ZELK.CFG", {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "01-05-2007", "", "FTdx5000", "com3",
                              "03-04-1999", "None", "57600", "", ""});
    for (int n = 1; n <= 5; ++n)
        f.WriteLines(MemberFileName(n), {MemberLineOf({.call = "W" + std::to_string(n) + "AB",
                                                       .number = std::to_string(100 + n), .bands = {{2, "010224"}}})});
    how.spoil(f);
}

// Opens the page on the folder made anew, presses Alt and first, then at once Alt and second (when not
// null), and waits until both have clicked and every box they brought is answered.
Outcome Press(const TempFolder& folder, const Folder& how, const QString& pageName, const std::map<QChar, QString>& keys,
              QChar first, QChar second)
{
    Prepare(folder, how);
    Outcome out;
    testkit::Scripted scripted{};
    auto services = testkit::MakeScriptedServices(&scripted);
    TempFolder pdf;
    services->messages = std::move(MakeQtServices(QString::fromStdString(pdf.Path()))->messages);
    services->serialPorts = std::make_unique<testkit::NoSerialPorts>();
    App app(folder.Path(), std::move(services));
    BoxAnswerer answer;
    QPointer<Page> page = app.forms().Show(pageName);
    if (!page) return out;
    page->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(page));
    QPointer<QAbstractButton> firstButton = page->findChild<QAbstractButton*>(keys.at(first));
    QPointer<QAbstractButton> secondButton =
        second.isNull() ? nullptr : page->findChild<QAbstractButton*>(keys.at(second));
    answer.texts.clear();
    answer.Await(secondButton);
    out.before = Snapshot(folder.Path());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : page.data();
    QTest::keyClick(focus, Qt::Key(first.unicode()), Qt::AltModifier);
    if (secondButton) QTest::keyClick(focus, Qt::Key(second.unicode()), Qt::AltModifier);
    // Both clicks due before either is run, however slow this run: the second then comes due while the first
    // runs, as it does when it is pressed within 100 ms of the first.
    QTest::qSleep(110);
    const auto pressed = [](const QPointer<QAbstractButton>& b) { return b && b->isDown(); };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !pressed(firstButton) && !pressed(secondButton) && !QApplication::activeModalWidget(); }, 20000))
        << "a box stayed up";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    out.boxes = answer.texts;
    for (Page* p : app.forms().OpenPages()) out.pages << p->objectName();
    out.pages.sort();
    out.after = Snapshot(folder.Path());
    return out;
}

// Whether a click of the control shows a message box and leaves the folder as it was, told quickly by the
// scripted messages, which run no loop: the real press then tells for sure.
bool ShowsABox(const TempFolder& folder, const Folder& how, const QString& pageName, const QString& control)
{
    Prepare(folder, how);
    testkit::Scripted scripted{};
    auto services = testkit::MakeScriptedServices(&scripted);
    services->serialPorts = std::make_unique<testkit::NoSerialPorts>();
    App app(folder.Path(), std::move(services));
    Page* page = app.forms().Show(pageName);
    auto* b = page ? page->findChild<QAbstractButton*>(control) : nullptr;
    if (!b) return false;
    const std::size_t shown = scripted.messages->shown.size();
    const auto before = Snapshot(folder.Path());
    b->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return scripted.messages->shown.size() > shown && Snapshot(folder.Path()) == before;
}

std::string Describe(const Outcome& o)
{
    std::string s = "boxes: " + o.boxes.join(QStringLiteral(" | ")).toStdString() + "\npages:";
    for (const QString& p : o.pages) s += " " + p.toStdString();
    for (const auto& [name, e] : o.after)
        if (!o.before.count(name) || o.before.at(name) != e) s += "\nchanged: " + name;
    for (const auto& [name, e] : o.before)
        if (!o.after.count(name)) s += "\nremoved: " + name;
    return s;
}

// HOME in a test's folder while alive: BACKUP proposes a folder there.
struct HomeIn {
    explicit HomeIn(const TempFolder& home) : old(qgetenv("HOME"))
    {
        qputenv("HOME", QByteArray::fromStdString(home.Path()));
    }
    ~HomeIn() { qputenv("HOME", old); }
    QByteArray old;
};

// On each page: each control whose access key's click shows a box and changes no file, then each other
// access key of the page pressed at once after it. Gives those controls, as "page.control".
std::set<QString> PressPairs(const Folder& how, const std::vector<QString>& pages)
{
    std::set<QString> firsts;
    TempFolder folder;
    // A backup goes to the home folder by default: keep it inside the test's folders.
    TempFolder home;
    const HomeIn homeThere(home);
    for (const QString& name : pages) {
        std::map<QChar, QString> keys;
        {
            Prepare(folder, how);
            App app(folder.Path(), testkit::MakeScriptedServices(nullptr));
            if (Page* page = app.forms().Show(name)) keys = AccessKeys(*page);
        }
        for (const auto& [first, firstName] : keys) {
            if (!ShowsABox(folder, how, name, firstName)) continue;
            const Outcome alone = Press(folder, how, name, keys, first, {});
            if (alone.boxes.empty() || !alone.Unchanged()) continue;
            for (const auto& [second, secondName] : keys) {
                if (second == first) continue;
                SCOPED_TRACE(name.toStdString() + ": " + firstName.toStdString() + " then " + secondName.toStdString());
                const Outcome both = Press(folder, how, name, keys, first, second);
                firsts.insert(name + QLatin1Char('.') + firstName);
                EXPECT_TRUE(both.boxes == alone.boxes && both.pages == alone.pages && both.Unchanged())
                    << "the first alone:\n" << Describe(alone) << "\nboth:\n" << Describe(both);
            }
        }
    }
    return firsts;
}

std::vector<QString> AllPages()
{
    TempFolder folder;
    App app(folder.Path(), testkit::MakeScriptedServices(nullptr));
    return app.forms().Registered();
}

const Folder ConfigFolder{"ConfigurationAFolder", [](const TempFolder& f) {
                              std::filesystem::remove(f.File("ZELK.CFG"));
                              std::filesystem::create_directory(f.File("ZELK.CFG"));
                          }};

class EveryPage : public ::testing::TestWithParam<Folder> {};

TEST_P(EveryPage, ASecondKeyWhileTheFirstClicksBoxIsUpDoesNothing)
{
    EXPECT_FALSE(PressPairs(GetParam(), AllPages()).empty());
}

INSTANTIATE_TEST_SUITE_P(KeysInARow, EveryPage,
                         ::testing::Values(Folder{"AsAMemberKeepsIt", [](const TempFolder&) {}}, ConfigFolder,
                                           Folder{"MemberFilesThatAreFolders",
                                                  [](const TempFolder& f) {
                                                      for (int n = 1; n <= 5; ++n) {
                                                          std::filesystem::remove(f.File(MemberFileName(n)));
                                                          std::filesystem::create_directory(f.File(MemberFileName(n)));
                                                      }
                                                  }}),
                         [](const auto& info) { return std::string(info.param.what); });

// The bytes of each file, whenever it was written.
std::map<std::string, std::string> Bytes(std::map<std::string, std::string> snapshot)
{
    for (auto& [name, e] : snapshot) e.erase(0, e.find('\n') + 1);
    return snapshot;
}

// A sort shows no box, but lets paint in between its files: a key that comes due there does nothing either.
TEST(KeysInARow, AKeyDueWhileASortRunsDoesNothing)
{
    const Folder unsorted{"members in no order", [](const TempFolder& f) {
                              for (int n = 1; n <= 5; ++n) {
                                  std::vector<std::string> lines;
                                  for (int i = 0; i < 300; ++i)
                                      lines.push_back(MemberLineOf({.call = "W" + std::to_string(n) + "Z" +
                                                                            std::to_string((i * 7919) % 300),
                                                                    .number = std::to_string(100000 - i)}));
                                  f.WriteLines(MemberFileName(n), lines);
                              }
                          }};
    TempFolder folder;
    const QString main = QStringLiteral("frmZELKStart");
    std::map<QChar, QString> keys;
    {
        Prepare(folder, unsorted);
        App app(folder.Path(), testkit::MakeScriptedServices(nullptr));
        keys = AccessKeys(app.forms().Show<frmZELKStart>());
    }
    for (const QChar first : {QLatin1Char('L'), QLatin1Char('H')}) {
        const Outcome alone = Press(folder, unsorted, main, keys, first, {});
        EXPECT_NE(Bytes(alone.after), Bytes(alone.before));
        for (const auto& [second, secondName] : keys) {
            if (second == first) continue;
            SCOPED_TRACE(QString(first).toStdString() + " then " + secondName.toStdString());
            const Outcome both = Press(folder, unsorted, main, keys, first, second);
            EXPECT_EQ(both.pages, alone.pages);
            EXPECT_EQ(both.boxes, alone.boxes);
            EXPECT_TRUE(Bytes(both.after) == Bytes(alone.after));
        }
    }
}

// A key that closes its page, or opens a page in place of the main window, then at once another key of the
// page: the second key's click comes due on a window no longer shown. It does nothing there; run, it worked
// on a page going away (BACKUP copied on the freed page) or opened a page from the main window left behind.
TEST(KeysInARow, AClickDueOnAWindowNoLongerShownDoesNothing)
{
    const Folder asKept{"as a member keeps it", [](const TempFolder&) {}};
    TempFolder folder, home;
    const HomeIn homeThere(home);
    for (const auto& [name, first] : {std::pair{"frmBackup", 'X'}, std::pair{"frmZELKStart", 'Z'}}) {
        const QString page = QString::fromLatin1(name);
        std::map<QChar, QString> keys;
        {
            Prepare(folder, asKept);
            App app(folder.Path(), testkit::MakeScriptedServices(nullptr));
            if (Page* p = app.forms().Show(page)) keys = AccessKeys(*p);
        }
        ASSERT_TRUE(keys.contains(QLatin1Char(first)) && keys.contains(QLatin1Char('B'))) << name;
        const Outcome alone = Press(folder, asKept, page, keys, QLatin1Char(first), {});
        EXPECT_FALSE(alone.pages.contains(page)) << name;
        for (const auto& [second, secondName] : keys) {
            if (second == QLatin1Char(first)) continue;
            SCOPED_TRACE(std::string(name) + ": " + first + " then " + secondName.toStdString());
            const auto homeBefore = Snapshot(home.Path());
            const Outcome both = Press(folder, asKept, page, keys, QLatin1Char(first), second);
            EXPECT_EQ(both.pages, alone.pages);
            EXPECT_EQ(both.boxes, alone.boxes);
            EXPECT_TRUE(Bytes(both.after) == Bytes(alone.after) && Snapshot(home.Path()) == homeBefore)
                << "the first alone:\n" << Describe(alone) << "\nboth:\n" << Describe(both);
        }
    }
}

// Two mouse clicks queued while the program was busy, EXIT's and then BACKUP's: BACKUP's comes to the page
// EXIT closed, and does nothing there.
TEST(KeysInARow, AMouseClickQueuedBehindExitDoesNothing)
{
    TempFolder folder, home;
    const HomeIn homeThere(home);
    Prepare(folder, {"as a member keeps it", [](const TempFolder&) {}});
    {
        App app(folder.Path(), testkit::MakeScriptedServices(nullptr));
        Page* page = app.forms().Show(QStringLiteral("frmBackup"));
        ASSERT_TRUE(page);
        const auto before = Snapshot(folder.Path());
        for (const char* name : {"Command1", "Command2"}) {  // EXIT, BACKUP
            QWidget* b = page->findChild<QWidget*>(QString::fromLatin1(name));
            const QPointF at = QRectF(b->rect()).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(b, new QMouseEvent(type, at, b->mapToGlobal(at), Qt::LeftButton,
                                                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                               Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList pages;
        for (Page* p : app.forms().OpenPages()) pages << p->objectName();
        EXPECT_EQ(pages, QStringList{"frmZELKStart"});
        EXPECT_TRUE(Bytes(Snapshot(folder.Path())) == Bytes(before));
    }
    EXPECT_TRUE(testkit::FolderNames(home.Path()).empty());
}

// How a window system repeats a key held down. Qt flags a repeat only when it tells one (on X11: the press
// already queued when the release comes, for the same window); a busy machine, or a click that put up a
// box or closed the page, leaves the repeat unflagged.
enum class RepeatForm { Flagged, XPairs, PressesOnly };
void PrintTo(RepeatForm f, std::ostream* os)
{
    *os << (f == RepeatForm::Flagged ? "flagged" : f == RepeatForm::XPairs ? "X release and press pairs" : "presses only");
}

// A keyboard as a window system drives it: each event with a timestamp of its own, in milliseconds.
class Keyboard {
public:
    // Each keyboard's time well past the one before: the program's judgement of a key outlives a test.
    static inline unsigned long next = 5000000;
    unsigned long now = next += 1000000;
    std::vector<QString> windows;  // the window each repeat came to

    // Where the window system sends a key: the focus of the box up, else of the active window. With no
    // window active (the one typed into went away) the window manager's part is played: the page left
    // open is made active, and the key goes nowhere.
    static QWidget* Target()
    {
        if (QWidget* box = QApplication::activeModalWidget()) return box->focusWidget() ? box->focusWidget() : box;
        if (QWidget* w = QApplication::focusWidget()) return w;
        if (QWidget* w = QApplication::activeWindow()) return w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Page*>(w) && w->isVisible()) w->activateWindow();
        return nullptr;
    }
    void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text, bool flagged = false)
    {
        SendAt(now, type, key, mods, text, flagged);
    }
    static void SendAt(unsigned long at, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods,
                       const QString& text, bool flagged)
    {
        if (QWidget* to = Target()) testkit::SendKey(to, type, key, mods, text, at, flagged);
    }
    // One repeat of a key held down, ms after the press before it.
    void Repeat(RepeatForm form, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text, unsigned long ms)
    {
        const QWidget* to = Target();
        if (!to) return;
        const QWidget* window = to->window();
        windows.push_back(qobject_cast<const QMessageBox*>(window) ? QStringLiteral("a box") : window->objectName());
        now += ms;
        // Each event on its own turn of the loop, as the window system's come: the pair's press, and the
        // repeats after it, are due even while the release's click waits in a box it put up.
        const auto due = [key, mods, text, flagged = form == RepeatForm::Flagged, at = now](QEvent::Type type) {
            QTimer::singleShot(0, [=] { SendAt(at, type, key, mods, text, flagged); });
        };
        if (form != RepeatForm::PressesOnly) due(QEvent::KeyRelease);
        due(QEvent::KeyPress);
    }
};

// The modifiers a held key may come with, and the key that holds each.
constexpr std::pair<Qt::KeyboardModifier, Qt::Key> ModifierKeys[] = {
    {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};

struct HeldKey {
    const char* what;
    std::vector<const char*> pages;  // opened in turn, the last one by a click of the one before
    const char* opener;              // the control of the one before that opens the last; null: shown
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int repeats;
    QStringList pagesAfter;
    int boxes;
    const char* landsOn;  // where repeats must have come to while the key was held
    const char* boxText = nullptr, *boxTextAfter = nullptr;  // a box holding the focus: its text before and after
    // A modifier pressed after the second repeat and let go after the sixth: the repeats between carry it.
    Qt::Key between = Qt::Key_unknown;
    int rowAfter = -1;  // a list holding the focus from its first row: the row it ends on
    const char* focusAfter = nullptr;  // the control holding the focus at the end
};
void PrintTo(const HeldKey& h, std::ostream* os) { *os << h.what; }

class HeldKeys : public ::testing::TestWithParam<std::tuple<HeldKey, RepeatForm>> {};

// A key held down clicks once however its repeats come: they neither answer the question its click asked (OK
// to ERASE ALL QSOS) nor click again, on a box, on the page it clicked or on the page left beneath. Keys
// that type or move repeat as ever.
TEST_P(HeldKeys, ClickOnceAndTypeAsEver)
{
    const auto& [held, form] = GetParam();
    const Folder asKept{"as a member keeps it", [](const TempFolder&) {}};
    TempFolder folder;
    Prepare(folder, asKept);
    auto services = testkit::MakeScriptedServices(nullptr);
    TempFolder pdf;
    services->messages = std::move(MakeQtServices(QString::fromStdString(pdf.Path()))->messages);
    App app(folder.Path(), std::move(services));
    for (std::size_t i = 0; i < held.pages.size(); ++i) {
        const QString name = QString::fromLatin1(held.pages[i]);
        if (i + 1 == held.pages.size() && held.opener) {
            app.forms().Find(QString::fromLatin1(held.pages[i - 1]))->findChild<QAbstractButton*>(held.opener)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            ASSERT_TRUE(app.forms().Show(name));
        }
    }
    QPointer<Page> page = app.forms().Find(QString::fromLatin1(held.pages.back()));
    ASSERT_TRUE(page && page->isVisible());
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QWidget* focus = page->findChild<QWidget*>(QString::fromLatin1(held.focus));
    focus->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(focus)) {
        box->setText(QString::fromLatin1(held.boxText));
        box->end(false);
    }
    const auto before = Snapshot(folder.Path());
    const QString text = QString::fromLatin1(held.text);

    Keyboard keyboard;
    int repeated = 0, boxes = 0, onTheBox = 0;
    bool released = false;
    QTimer keyRepeat;
    Qt::KeyboardModifiers betweenModifier;
    for (const auto& [modifier, key] : ModifierKeys)
        if (key == held.between) betweenModifier = modifier;
    Qt::KeyboardModifiers modifiers = held.modifiers;
    keyRepeat.callOnTimeout([&] {
        if (repeated == held.repeats) {
            if (!released) {
                keyboard.now += 80;
                keyboard.Send(QEvent::KeyRelease, held.key, modifiers, text);
            }
            released = true;
            return;
        }
        if (held.between != Qt::Key_unknown && (repeated == 2 || repeated == 6)) {
            keyboard.Send(repeated == 2 ? QEvent::KeyPress : QEvent::KeyRelease, held.between, modifiers, {});
            modifiers ^= betweenModifier;
            ++keyboard.now;
        }
        keyboard.Repeat(form, held.key, modifiers, text, repeated == 0 ? 500 : 33);
        ++repeated;
    });
    // Answers each box with the mouse once a few repeats came to it: the key is still held.
    QPointer<QMessageBox> seen;
    QTimer answer;
    answer.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box != seen) {
            seen = box;
            ++boxes;
            onTheBox = 0;
            return;
        }
        if (++onTheBox < 3) return;
        QAbstractButton* no = box->buttons().front();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::RejectRole || box->buttonRole(b) == QMessageBox::NoRole) no = b;
        no->click();
    });
    answer.start(25);
    keyRepeat.start(20);
    // The modifiers go down first, each a press of its own, and come up last.
    Qt::KeyboardModifiers down;
    for (const auto& [modifier, key] : ModifierKeys) {
        if (!(held.modifiers & modifier)) continue;
        keyboard.Send(QEvent::KeyPress, key, down, {});
        down |= modifier;
        ++keyboard.now;
    }
    auto* list = qobject_cast<QListWidget*>(focus);
    if (list) list->setCurrentRow(0);
    ++keyboard.now;
    keyboard.Send(QEvent::KeyPress, held.key, held.modifiers, text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released && !QApplication::activeModalWidget(); }, 20000));
    for (const auto& [modifier, key] : ModifierKeys) {
        if (!(down & modifier)) continue;
        keyboard.Send(QEvent::KeyRelease, key, down, {});
        down &= ~modifier;
    }
    QTest::qWait(150);  // an access key's click comes due 100 ms after its press
    keyRepeat.stop();
    answer.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList pages;
    for (Page* p : app.forms().OpenPages()) pages << p->objectName();
    pages.sort();
    EXPECT_EQ(pages, held.pagesAfter);
    EXPECT_EQ(boxes, held.boxes);
    EXPECT_TRUE(Snapshot(folder.Path()) == before);
    if (held.landsOn) {
        EXPECT_NE(std::find(keyboard.windows.begin(), keyboard.windows.end(), QString::fromLatin1(held.landsOn)),
                  keyboard.windows.end())
            << "no repeat came to " << held.landsOn;
    }
    if (held.boxTextAfter && page) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(focus)->text(), QString::fromLatin1(held.boxTextAfter));
    }
    if (held.focusAfter) {
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(held.focusAfter));
    }
    if (held.rowAfter >= 0 && page) {
        ASSERT_TRUE(list);
        EXPECT_EQ(list->currentRow(), held.rowAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeysInARow, HeldKeys,
    ::testing::Combine(
        ::testing::Values(
            HeldKey{"Return on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Return,
                    Qt::NoModifier, "\r", 14, {"frmConfig"}, 1, "a box"},
            HeldKey{"Escape on the erase warning", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Escape,
                    Qt::NoModifier, "\x1b", 8, {"frmConfig"}, 0, "frmConfig"},
            HeldKey{"Alt+X on ADD MEMBER over the main window", {"frmZELKStart", "frmAddMember"}, "Command4", "Text1",
                    Qt::Key_X, Qt::AltModifier, "x", 14, {"frmZELKStart"}, 0, "frmZELKStart"},
            HeldKey{"Alt+A on ADD QSOS", {"frmADIF"}, nullptr, "Command2", Qt::Key_A, Qt::AltModifier, "a", 14,
                    {"frmADIF"}, 1, "a box"},
            HeldKey{"BackSpace in a box", {"frmAddMember"}, nullptr, "Text1", Qt::Key_Backspace, Qt::NoModifier, "\b", 6,
                    {"frmAddMember"}, 0, "frmAddMember", "W1ABCDEFGHI", "W1AB"},
            // With a modifier held the page and a box's focused button click all the same.
            HeldKey{"Shift+Return on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2",
                    Qt::Key_Return, Qt::ShiftModifier, "\r", 14, {"frmConfig"}, 1, "a box"},
            HeldKey{"Ctrl+Return on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2",
                    Qt::Key_Return, Qt::ControlModifier, "\r", 14, {"frmConfig"}, 1, "a box"},
            HeldKey{"Alt+Return on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2",
                    Qt::Key_Return, Qt::AltModifier, "\r", 14, {"frmConfig"}, 1, "a box"},
            HeldKey{"Shift+keypad Enter on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2",
                    Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "\r", 14, {"frmConfig"}, 1, "a box"},
            HeldKey{"Shift+Escape on the erase warning", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Escape,
                    Qt::ShiftModifier, "\x1b", 8, {"frmConfig"}, 0, "frmConfig"},
            // FIND refuses the blank log box with a box, then puts the focus there: the repeats after come to it.
            HeldKey{"Shift+Return in a box, the page's default refusing it", {"frmCorrectQRP"}, nullptr, "Text2",
                    Qt::Key_Return, Qt::ShiftModifier, "\r", 14, {"frmCorrectQRP"}, 1, "frmCorrectQRP", "W1AB", "W1AB",
                    Qt::Key_unknown, -1, "Text1"},
            HeldKey{"Shift+keypad Enter in a box, the page's default refusing it", {"frmCorrectQRP"}, nullptr, "Text2",
                    Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "\r", 14, {"frmCorrectQRP"}, 1,
                    "frmCorrectQRP", "W1AB", "W1AB", Qt::Key_unknown, -1, "Text1"},
            HeldKey{"Return on YES with Shift pressed and let go while held", {"frmConfig", "frmWARNING"}, nullptr,
                    "Command2", Qt::Key_Return, Qt::NoModifier, "\r", 14, {"frmConfig"}, 1, "a box", nullptr, nullptr,
                    Qt::Key_Shift},
            HeldKey{"Escape on the warning with Ctrl pressed and let go while held", {"frmConfig", "frmWARNING"}, nullptr,
                    "Command2", Qt::Key_Escape, Qt::NoModifier, "\x1b", 8, {"frmConfig"}, 0, "frmConfig", nullptr,
                    nullptr, Qt::Key_Control},
            // A button clicks on Space's release: an X repeat's release clicks it as a real one would.
            HeldKey{"Space on the erase warning's YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Space,
                    Qt::NoModifier, " ", 14, {"frmConfig"}, 1, "frmWARNING"},
            // The click opens the warning with the focus on YES: the repeats after come to YES.
            HeldKey{"Space on ERASE ALL QSO RECORDS", {"frmConfig"}, nullptr, "Option1", Qt::Key_Space, Qt::NoModifier,
                    " ", 14, {"frmConfig", "frmWARNING"}, 0, "frmConfig", nullptr, nullptr, Qt::Key_unknown, -1,
                    "Command2"},
            HeldKey{"Space alone on YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Space,
                    Qt::NoModifier, " ", 0, {"frmConfig"}, 1, nullptr},
            HeldKey{"Shift+Return alone on YES", {"frmConfig", "frmWARNING"}, nullptr, "Command2", Qt::Key_Return,
                    Qt::ShiftModifier, "\r", 0, {"frmConfig"}, 1, nullptr},
            HeldKey{"Space in a box", {"frmBackup"}, nullptr, "Text1", Qt::Key_Space, Qt::NoModifier, " ", 6,
                    {"frmBackup"}, 0, "frmBackup", "/b", "/b       "},
            HeldKey{"a letter in a box", {"frmBackup"}, nullptr, "Text1", Qt::Key_Q, Qt::NoModifier, "q", 6,
                    {"frmBackup"}, 0, "frmBackup", "/b", "/bqqqqqqq"},
            HeldKey{"Down in a list", {"frmHelp"}, nullptr, "List1", Qt::Key_Down, Qt::NoModifier, {}, 6, {"frmHelp"}, 0,
                    "frmHelp", nullptr, nullptr, Qt::Key_unknown, 7},
            HeldKey{"Down on options", {"frmSelectLists"}, nullptr, "Option3", Qt::Key_Down, Qt::NoModifier, {}, 3,
                    {"frmSelectLists"}, 0, "frmSelectLists", nullptr, nullptr, Qt::Key_unknown, -1, "Option4"}),
        ::testing::Values(RepeatForm::Flagged, RepeatForm::XPairs, RepeatForm::PressesOnly)),
    [](const auto& info) {
        const RepeatForm form = std::get<1>(info.param);
        std::string name = std::string(std::get<0>(info.param).what) + "_" +
                           (form == RepeatForm::Flagged ? "Flagged" : form == RepeatForm::XPairs ? "XPairs" : "PressesOnly");
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Runs in the unprivileged child, where a file without read permission cannot be read.
TEST(KeysInARow, OnTheMainWindowWithAConfigurationThatCannotBeRead)
{
    if (testkit::RanInChildProcess()) return;
    const Folder unreadable{"ConfigurationThatCannotBeRead",
                            [](const TempFolder& f) { ::chmod(f.File("ZELK.CFG").c_str(), 0); }};
    testkit::DropPrivileges();
    const std::set<QString> firsts = PressPairs(unreadable, {QStringLiteral("frmZELKStart")});
    // ADD A QSO and CONFIGURATION PAGE, whose pages say so as they open.
    EXPECT_TRUE(firsts.contains("frmZELKStart.Command10") && firsts.contains("frmZELKStart.Command9"));
}

}  // namespace keys_in_a_row

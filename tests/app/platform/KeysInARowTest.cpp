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
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sys/stat.h>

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

// On each page: each control whose access key's click shows a box and changes no file, then each other
// access key of the page pressed at once after it. Gives those controls, as "page.control".
std::set<QString> PressPairs(const Folder& how, const std::vector<QString>& pages)
{
    std::set<QString> firsts;
    TempFolder folder;
    // A backup goes to the home folder by default: keep it inside the test's folders.
    TempFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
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
    qputenv("HOME", oldHome);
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

// A key held down repeats: the repeats must neither answer the question its click asked (OK to ERASE ALL
// QSOS) nor click again once it is answered.
TEST(KeysInARow, AKeyHeldDownClicksOnce)
{
    struct Held {
        const char* what;
        const char* page;
        const char* button;  // focused
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Folder asKept{"as a member keeps it", [](const TempFolder&) {}};
    TempFolder folder;
    for (const Held& held : {Held{"Return on YES", "frmWARNING", "Command2", Qt::Key_Return, Qt::NoModifier, "\r"},
                             Held{"Alt+A, ADD QSOS's access key", "frmADIF", "Command2", Qt::Key_A, Qt::AltModifier, "a"}}) {
        SCOPED_TRACE(held.what);
        Prepare(folder, asKept);
        auto services = testkit::MakeScriptedServices(nullptr);
        TempFolder pdf;
        services->messages = std::move(MakeQtServices(QString::fromStdString(pdf.Path()))->messages);
        App app(folder.Path(), std::move(services));
        QPointer<Page> page = app.forms().Show(QString::fromLatin1(held.page));
        ASSERT_TRUE(page);
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        page->findChild<QAbstractButton*>(QString::fromLatin1(held.button))->setFocus();
        const auto before = Snapshot(folder.Path());
        // Where the window system sends a key: into the box while one is up.
        const auto focused = [&]() -> QWidget* {
            if (QWidget* box = QApplication::activeModalWidget()) return box->focusWidget() ? box->focusWidget() : box;
            return QApplication::focusWidget() ? QApplication::focusWidget() : page.data();
        };
        const auto repeat = [&] {
            for (int i = 0; i < 3 && focused(); ++i)
                QTest::simulateEvent(focused(), true, held.key, held.modifiers, QString::fromLatin1(held.text), true);
        };
        int boxes = 0;
        bool stayedUp = false;
        QTimer answer;
        answer.callOnTimeout([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            ++boxes;
            repeat();
            stayedUp = QApplication::activeModalWidget() == box;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        answer.start(5);
        QTest::keyClick(focused(), held.key, held.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes > 0 && !QApplication::activeModalWidget(); }, 20000));
        // Still held once the question is answered: an access key's click would come due in 100 ms.
        if (page && page->isVisible()) {  // back on the page, as the window system makes it once the box is gone
            page->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(page));
        }
        repeat();
        QTest::qWait(200);
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(stayedUp);
        EXPECT_TRUE(Snapshot(folder.Path()) == before);
    }
}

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

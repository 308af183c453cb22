/*
 * Test helpers built around a temporary program folder and an App on scripted services. They
 * deliver key events as a window system would, build fixed-width member lines and line-ending
 * variants, and run an action with a watchdog that frees opens stuck on named pipes. They also
 * fork zombie children, cap file size and move root-run tests into an unprivileged child.
 * AppFixture owns the folder, the scripted pointers and the App; the App is destroyed first, then
 * its deferred deletions are flushed.
 */
#include "testkit/Fixtures.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "platform/Page.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace zelk::testkit {

void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text,
             unsigned long timestamp, bool flagged)
{
    // A press is offered first as a shortcut override; when that consumes it, no key event is
    // delivered at all.
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(to, timestamp, key, modifiers, text, flagged)) return;
    QKeyEvent e(type, key, modifiers, text, flagged);
    e.setTimestamp(timestamp);
    // Marked spontaneous so receivers treat it as coming from the window system rather than from
    // the program.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(to, &e);
}

bool WaitedOn(const std::vector<std::string>& fifos, const std::function<void()>& act)
{
    std::atomic<bool> done{false}, released{false};
    // For the first second each pass breaks out of the fifo loop at once. After that, each fifo is
    // opened for writing without blocking. That open succeeds only while a reader is blocked on
    // it, and it unblocks that reader.
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done) {
            for (const std::string& fifo : fifos) {
                if (std::chrono::steady_clock::now() < deadline) break;
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    released = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // The watchdog is joined on both paths: a std::thread destroyed while still joinable
    // terminates the program, so the exception is rethrown only after the join.
    try {
        act();
    } catch (...) {
        done = true;
        watchdog.join();
        throw;
    }
    done = true;
    watchdog.join();
    return released;
}

std::string MemberLineOf(const MemberFields& s)
{
    // Starts as width blanks so fields left empty stay blank columns.
    std::string line(s.width, ' ');
    Put(line, member::Call, s.call);
    Put(line, member::Number, s.number);
    Put(line, member::Name, s.name);
    Put(line, member::Qth, s.qth);
    Put(line, member::State, s.state);
    // Each band's date lands in the column BandField gives for that band number.
    for (const auto& [band, date] : s.bands) Put(line, BandField(band), date);
    Put(line, member::Age, s.age);
    Put(line, member::Notes, s.notes);
    Put(line, member::ValdorianDate, s.valdorian);
    Put(line, member::DessaneDate, s.dessane);
    Put(line, member::JoinDate, s.joined);
    // Only lines at least 238 columns wide get DessaneX8Date, and only lines at least 244 wide get
    // HalvernDate; the default width of 244 carries both.
    if (s.width >= 238) Put(line, member::DessaneX8Date, s.dessaneX8);
    if (s.width >= 244) Put(line, member::HalvernDate, s.halvern);
    // Pads or truncates so the result is exactly width characters, whatever Put wrote.
    line.resize(s.width, ' ');
    return line;
}

TempFolder::TempFolder() : path_(dir_.path().toStdString()) {}

std::string TempFolder::File(const std::string& name) const { return JoinPath(path_, name); }

void TempFolder::Write(const std::string& name, const std::string& bytes) const { WriteFileAtomic(File(name), bytes); }

void TempFolder::WriteLines(const std::string& name, const std::vector<std::string>& lines) const
{
    WriteTextLines(File(name), lines);
}

std::string TempFolder::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

std::vector<std::string> TempFolder::ReadLines(const std::string& name) const { return ReadTextLines(File(name)); }

bool TempFolder::Exists(const std::string& name) const { return FileExists(File(name)); }

namespace {
constexpr const char* ChildMark = "ZELK_TEST_CHILD";

gid_t UnprivilegedGroup()
{
    const passwd* pw = ::getpwnam("nobody");
    // Falls back to a fixed id when the user database has no "nobody" entry.
    return pw ? pw->pw_gid : 65534;
}
}  // namespace

unsigned UnprivilegedUser()
{
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : 65534;
}

bool RanInChildProcess()
{
    // Returns false in the re-run child (marked through the environment) and in any non-root run,
    // so that test body goes on.
    if (std::getenv(ChildMark) != nullptr || ::geteuid() != 0) return false;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string self = QCoreApplication::applicationFilePath().toStdString();
    ::fflush(nullptr);
    // The child marks itself and re-executes this program filtered to the current test alone. If
    // exec fails, _exit(127) ends it without running the parent's exit handlers, which the parent
    // then sees as a failing status.
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv(ChildMark, "1", 1);
        ::execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    EXPECT_GT(child, 0);
    if (child > 0) ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed: status " << status;
    // True even when the child failed: the failure is recorded through EXPECT, and the caller's
    // own copy of the test must still stop.
    return true;
}

void GiveToUnprivilegedUser(const std::vector<std::string>& paths)
{
    if (::geteuid() != 0) return;
    // Static because the nftw callback is a captureless lambda converted to a function pointer,
    // which cannot capture these ids.
    static uid_t toUid;
    static gid_t toGid;
    toUid = UnprivilegedUser();
    toGid = UnprivilegedGroup();
    for (const std::string& path : paths) {
        ::nftw(path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::lchown(p, toUid, toGid); },
               16, FTW_PHYS);
    }
}

void DropPrivileges()
{
    if (::geteuid() != 0) return;
    // Supplementary groups and the gid are dropped before the uid: once the uid is unprivileged,
    // the process may no longer change its groups.
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setgid(UnprivilegedGroup()), 0);
    ASSERT_EQ(::setuid(UnprivilegedUser()), 0);
    ASSERT_NE(::geteuid(), 0u);
}

FileSizeLimit::FileSizeLimit(unsigned long limit)
{
    struct rlimit r {};
    ::getrlimit(RLIMIT_FSIZE, &r);
    oldCur_ = r.rlim_cur;
    // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of killing
    // the test process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit read back is kept.
    r.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit r {};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = oldCur_;
    ::setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, oldHandler_);
}

std::string JoinedInStyle(const std::vector<std::string>& lines, int style)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        // Style 3 leaves the last line unterminated: {"a","b"} becomes "a\r\nb". Style 1 gives
        // "a\nb\n", style 2 gives "a\rb\r", and style 0 gives "a\r\nb\r\n". A negative style
        // leaves a remainder of zero or below, which gets CR LF.
        if (style % 4 == 3 && i + 1 == lines.size()) break;
        bytes += style % 4 == 1 ? "\n" : style % 4 == 2 ? "\r" : "\r\n";
    }
    return bytes;
}

Zombie::Zombie(const std::function<void()>& act)
{
    pid = ::fork();
    if (pid == 0) {
        // The child leaves through _exit, skipping exit handlers and the test framework's
        // teardown.
        act();
        ::_exit(0);
    }
    EXPECT_GT(pid, 0);
    if (pid <= 0) return;
    // Waited for without collecting it.
    siginfo_t info {};
    int waited;
    // WNOWAIT waits for the exit but leaves the child waitable, so it stays a zombie; the call is
    // retried when a signal interrupts it.
    do waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    while (waited != 0 && errno == EINTR);
    EXPECT_EQ(waited, 0);
    // si_status holds the signal only when the child was killed or dumped core; a normal exit
    // leaves killedBy at 0.
    if (waited == 0 && (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED)) killedBy = info.si_status;
}

Zombie::~Zombie()
{
    // Reaps the child, ending the zombie.
    if (pid > 0) ::waitpid(pid, nullptr, 0);
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    // Hidden and system entries are included so leftover temporaries show; "." and ".." are not.
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& n : QDir(QString::fromStdString(folder)).entryList(filter))
        names.push_back(n.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

// The App takes ownership of the services, and the raw pointers in scripted are filled in before
// that handover.
AppFixture::AppFixture() { app = std::make_unique<App>(folder.Path(), MakeScriptedServices(&scripted)); }

AppFixture::~AppFixture()
{
    // The App goes first, then Settle deletes whatever it scheduled with deleteLater.
    app.reset();
    Settle();
}

QWidget* AppFixture::Window(const char* page) { return app->forms().Find(QString::fromLatin1(page)); }

void AppFixture::Click(const char* page, const char* button)
{
    auto* b = Control<QAbstractButton>(page, button);
    ASSERT_NE(b, nullptr) << page << "." << button;
    // A failed ASSERT returns from Click, so a missing or disabled button is never clicked.
    ASSERT_TRUE(b->isEnabled()) << page << "." << button << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void AppFixture::Settle()
{
    // Runs pending deleteLater deletions, which a plain event pass does not do outside an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void WriteSix(const TempFolder& dir, const std::string& tag)
{
    // Each of the five member files gets one line whose call is "K", the file's number and the
    // tag.
    for (int n = 1; n <= 5; ++n) dir.WriteLines(MemberFileName(n), {MemberLineOf({.call = "K" + std::to_string(n) + tag})});
    dir.WriteLines("ZELK.CFG", {"W1" + tag, "0123V", "Hiram", "Newington", "01-05-2007", "", "K-3", "com1", "03-04-1999",
                                "None", "38400", "", ""});
}

std::vector<std::string> Six(const TempFolder& dir)
{
    std::vector<std::string> files;
    // Same order as WriteSix: member files 1 to 5, then ZELK.CFG.
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Read(MemberFileName(n)));
    files.push_back(dir.Read("ZELK.CFG"));
    return files;
}

}  // namespace zelk::testkit

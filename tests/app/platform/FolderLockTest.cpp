// One copy of the program per program folder: a second start on a folder another copy holds says so and
// ends, changing nothing there; a copy that was killed leaves no lock behind.
#include "App.h"
#include "platform/FolderLock.h"
#include "testkit/Fixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <map>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const TempFolder& folder)
{
    std::map<std::string, std::string> out;
    for (const std::string& name : testkit::FolderNames(folder.Path())) out[name] = folder.Read(name);
    return out;
}

QString HeldText(const TempFolder& folder, long long pid)
{
    return QStringLiteral("The program folder %1 is in use by another copy of the program (process %2).\n\nThis copy "
                          "ends without changing anything there. Close the other copy first, or start this one on "
                          "another folder.")
        .arg(QString::fromStdString(folder.Path()))
        .arg(pid);
}

// The program itself on folder; should the test die, the program dies with it rather than hold the folder on.
void StartProgramOn(QProcess& program, const TempFolder& folder)
{
    program.setProgram(QStringLiteral(ZELK_PROGRAM));
    program.setArguments({QStringLiteral("--folder"), QString::fromStdString(folder.Path())});
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program.start();
}

// Shows into messages the test keeps: a start that ends takes its services with it.
class KeptMessages : public Messages {
public:
    explicit KeptMessages(testkit::ScriptedMessages& to) : to_(to) {}
    void Show(const QString& text, Icon icon, const QString& title) override { to_.Show(text, icon, title); }
    bool OkCancel(const QString& text, Icon icon, const QString& title) override
    {
        return to_.OkCancel(text, icon, title);
    }
    bool YesNo(const QString& text, Icon icon, const QString& title) override { return to_.YesNo(text, icon, title); }

private:
    testkit::ScriptedMessages& to_;
};

class FolderLockTest : public ::testing::Test {
protected:
    // A start of the program on folder; what it showed is in told.
    std::unique_ptr<App> Open(const TempFolder& folder)
    {
        testkit::Scripted scripted{};
        std::unique_ptr<Services> services = testkit::MakeScriptedServices(&scripted);
        told = {};
        services->messages = std::make_unique<KeptMessages>(told);
        return App::Open(folder.Path(), std::move(services));
    }
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    testkit::ScriptedMessages told;
};

TEST_F(FolderLockTest, ASecondStartOnAHeldFolderSaysSoEndsAndChangesNothing)
{
    TempFolder folder;
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    std::unique_ptr<App> first = Open(folder);
    ASSERT_NE(first, nullptr);
    first->Start();
    EXPECT_TRUE(told.shown.empty());
    EXPECT_EQ(FolderLockHolder(folder.Path()), ::getpid());

    // What a start changes, were it to run: a missing help file, and a temporary of a process that is gone.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.File("ZELKHELP.TXT"))));
    folder.Write("ZELKDB2.TXT.zelk-tmp-" + std::to_string(gone) + "-1", "STAGED");
    const auto before = Contents(folder);
    ASSERT_EQ(before.count("ZELK.LOCK"), 1u);

    EXPECT_EQ(Open(folder), nullptr);
    EXPECT_EQ(told.Texts(), QStringList{HeldText(folder, ::getpid())});
    EXPECT_EQ(Contents(folder), before);

    // Once the first copy has ended, the folder is free again.
    first.reset();
    Settle();
    EXPECT_FALSE(folder.Exists("ZELK.LOCK"));
    std::unique_ptr<App> next = Open(folder);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(told.shown.empty());
    EXPECT_TRUE(folder.Exists("ZELKHELP.TXT"));
    EXPECT_FALSE(folder.Exists("ZELKDB2.TXT.zelk-tmp-" + std::to_string(gone) + "-1"));
}

// The program itself holds the lock while it runs; killed, it leaves the lock file but not the lock.
TEST_F(FolderLockTest, TheRunningProgramHoldsItsFolderAndAKilledOneLeavesItFree)
{
    TempFolder folder;
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    QProcess program;
    StartProgramOn(program, folder);
    ASSERT_TRUE(program.waitForStarted(30000));
    const long long pid = program.processId();
    // Started once it holds the lock, with its process id in the file, and has installed the help file.
    QLockFile probe(QString::fromStdString(folder.File("ZELK.LOCK")));
    probe.setStaleLockTime(0);
    qint64 holder = 0;
    QString host, appName;
    for (int waited = 0; waited < 60000 && (holder != pid || !folder.Exists("ZELKHELP.TXT")) &&
                         program.state() == QProcess::Running;
         waited += 50) {
        QThread::msleep(50);
        probe.getLockInfo(&holder, &host, &appName);
    }
    ASSERT_EQ(holder, pid) << program.readAllStandardError().toStdString();
    EXPECT_FALSE(probe.tryLock(0));
    EXPECT_EQ(FolderLockHolder(folder.Path()), pid);
    const auto before = Contents(folder);
    EXPECT_EQ(Open(folder), nullptr);
    EXPECT_EQ(told.Texts(), QStringList{HeldText(folder, pid)});
    EXPECT_EQ(Contents(folder), before);

    program.kill();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_TRUE(folder.Exists("ZELK.LOCK"));
    std::unique_ptr<App> next = Open(folder);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(told.shown.empty());
    EXPECT_EQ(FolderLockHolder(folder.Path()), ::getpid());
}

// A copy killed while whatever started it has not yet collected it (a zombie, its id still taken) holds its
// folder no more: a start there takes the lock, and a run into the folder finds no copy holding it. A process
// that copy forked, still running with the lock file open, holds the lock for it: the folder stays held.
TEST_F(FolderLockTest, ACopyThatEndedHoldsItsFolderNoMoreUnlessAProcessItForkedHoldsTheLock)
{
    static int hold[2];
    for (const bool forked : {false, true}) {
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(forked ? "a process it forked runs on" : "alone") +
                         (atStart ? ", a start" : ", a run into the folder"));
            TempFolder folder;
            ASSERT_EQ(::pipe(hold), 0);
            const testkit::Zombie copy([&] {
                FolderLock lock(folder.Path());
                if (lock.Take() != FolderLock::Outcome::Taken) ::_exit(1);
                // Until the test lets go of the pipe, whichever way it ends.
                if (forked && ::fork() == 0) {
                    ::close(hold[1]);
                    char c;
                    (void)!::read(hold[0], &c, 1);
                    ::_exit(0);
                }
                ::kill(::getpid(), SIGKILL);
            });
            ::close(hold[0]);
            ASSERT_EQ(copy.killedBy, SIGKILL);
            ASSERT_TRUE(folder.Exists("ZELK.LOCK"));
            const auto before = Contents(folder);
            if (atStart) {
                std::unique_ptr<App> next = Open(folder);
                if (forked) {
                    EXPECT_EQ(next, nullptr);
                    EXPECT_EQ(told.Texts(), QStringList{HeldText(folder, copy.pid)});
                    EXPECT_EQ(Contents(folder), before);
                } else {
                    EXPECT_NE(next, nullptr);
                    EXPECT_TRUE(told.shown.empty()) << told.Texts().join(" | ").toStdString();
                    EXPECT_EQ(FolderLockHolder(folder.Path()), ::getpid());
                }
            } else {
                EXPECT_EQ(FolderLockHolder(folder.Path()),
                          forked ? std::optional<long long>(copy.pid) : std::nullopt);
                EXPECT_EQ(HeldByAnotherCopy(folder.Path()).empty(), !forked);
            }
            ::close(hold[1]);
        }
    }
}

// As the unprivileged user: a folder where no lock file can be made keeps no copy out, so the program
// says so and goes on (nothing can be rewritten there either).
TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockIsSaidAndTheProgramGoesOn)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder folder;
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    testkit::GiveToUnprivilegedUser({folder.Path()});
    testkit::DropPrivileges();
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    std::unique_ptr<App> app = Open(folder);
    ::chmod(folder.Path().c_str(), 0755);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(told.Texts(),
              QStringList{QString::fromStdString("The lock file " + folder.File("ZELK.LOCK") +
                                                 " could not be made (permission denied): while this copy of the "
                                                 "program runs, another one started on this folder is not kept out.")});
}

// What stands at ZELK.LOCK in place of a file is looked at, never opened: the open of a named pipe would
// wait for ever, with no window to close. The start names it, says it must go, and ends changing nothing;
// a link to a lock file is read through as the file.
TEST_F(FolderLockTest, ALockFileThatIsNoFileIsRefusedByNameNotWaitedOn)
{
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string staleLock = std::to_string(gone) + "\nZELK\n\n";
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> make;
        std::string at = "ZELK.LOCK";  // the name refused
    };
    const Case cases[] = {
        {"a named pipe", [](const TempFolder& d) { ASSERT_EQ(::mkfifo(d.File("ZELK.LOCK").c_str(), 0644), 0); }},
        {"a folder", [](const TempFolder& d) { ASSERT_EQ(::mkdir(d.File("ZELK.LOCK").c_str(), 0755), 0); }},
        {"a link to a named pipe",
         [](const TempFolder& d) {
             ASSERT_EQ(::mkfifo(d.File("pipe").c_str(), 0644), 0);
             ASSERT_EQ(::symlink(d.File("pipe").c_str(), d.File("ZELK.LOCK").c_str()), 0);
         }},
        {"a link to a device", [](const TempFolder& d) { ASSERT_EQ(::symlink("/dev/null", d.File("ZELK.LOCK").c_str()), 0); }},
        {"a link to nothing", [](const TempFolder& d) { ASSERT_EQ(::symlink(d.File("gone").c_str(), d.File("ZELK.LOCK").c_str()), 0); }},
        // A lock left by a copy that is gone is removed under a second lock beside it, opened the same way.
        {"a named pipe",
         [&](const TempFolder& d) {
             d.Write("ZELK.LOCK", staleLock);
             ASSERT_EQ(::mkfifo(d.File("ZELK.LOCK.rmlock").c_str(), 0644), 0);
         },
         "ZELK.LOCK.rmlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + (" at " + c.at));
        TempFolder folder;
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
        c.make(folder);
        const auto before = testkit::FolderNames(folder.Path());
        std::unique_ptr<App> app;
        EXPECT_FALSE(testkit::WaitedOn({folder.File("ZELK.LOCK"), folder.File("ZELK.LOCK.rmlock"), folder.File("pipe")},
                                       [&] { app = Open(folder); }));
        EXPECT_EQ(app, nullptr);
        EXPECT_EQ(told.Texts(),
                  QStringList{QString::fromStdString(
                      "The lock file " + folder.File(c.at) + " is " + c.what +
                      ", not a file: this copy of the program cannot tell from it whether another one runs on the "
                      "folder " + folder.Path() + ". It must be removed before the program can start there.\n\nThis "
                      "copy ends without changing anything there.")});
        EXPECT_EQ(testkit::FolderNames(folder.Path()), before);
    }

    // A link to a lock file that a gone copy left: taken over as the file itself would be.
    TempFolder folder;
    folder.Write("left", staleLock);
    ASSERT_EQ(::symlink(folder.File("left").c_str(), folder.File("ZELK.LOCK").c_str()), 0);
    std::unique_ptr<App> app = Open(folder);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(told.shown.empty()) << told.Texts().join(" | ").toStdString();
    EXPECT_EQ(FolderLockHolder(folder.Path()), ::getpid());
}

// The program itself, on a folder whose ZELK.LOCK is a named pipe, says so at once and never opens it.
TEST_F(FolderLockTest, TheProgramRefusesANamedPipeForItsLockWithoutOpeningIt)
{
    TempFolder folder;
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    const std::string pipe = folder.File("ZELK.LOCK");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto before = testkit::FolderNames(folder.Path());
    QProcess program;
    StartProgramOn(program, folder);
    ASSERT_TRUE(program.waitForStarted(30000));
    const std::string said = "The lock file " + pipe +
                             " is a named pipe, not a file: this copy of the program cannot tell from it whether "
                             "another one runs on the folder " + folder.Path() +
                             ". It must be removed before the program can start there.";
    std::string err;
    bool opened = false;
    for (int waited = 0; waited < 60000 && err.find(said) == std::string::npos && !opened &&
                         program.state() == QProcess::Running;
         waited += 50) {
        program.waitForReadyRead(50);
        err += program.readAllStandardError().toStdString();
        // A reader waiting on the pipe is the program hanging in its open.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            opened = true;
            ::close(fd);
        }
    }
    EXPECT_FALSE(opened) << "the program opened " << pipe;
    EXPECT_NE(err.find(said), std::string::npos) << err;
    EXPECT_EQ(testkit::FolderNames(folder.Path()), before);
    program.kill();  // its box waits for OK
    program.waitForFinished(30000);
}

}  // namespace

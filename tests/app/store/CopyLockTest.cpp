#include "store/CopyLock.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelk;
using zelk::testkit::TempFolder;

namespace {

// Readers share the lock: the first to end leaves it (and its file) to the second, and a writer is
// refused as long as either holds it.
TEST(CopyLock, TwoReadersThenAWriter)
{
    TempFolder dir;
    const std::string file = dir.File("ZELK.COPY.LOCK");
    auto first = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Read);
    auto second = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Read);
    ASSERT_TRUE(first->Take());
    ASSERT_TRUE(second->Take());
    CopyLock early(dir.Path(), CopyLock::Use::Write);
    EXPECT_FALSE(early.Take());
    EXPECT_EQ(early.holderPid, 0);  // readers do not name themselves

    first.reset();
    EXPECT_TRUE(dir.Exists("ZELK.COPY.LOCK"));
    CopyLock meanwhile(dir.Path(), CopyLock::Use::Write);
    EXPECT_FALSE(meanwhile.Take());

    second.reset();
    EXPECT_FALSE(dir.Exists("ZELK.COPY.LOCK"));
    auto writer = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Write);
    ASSERT_TRUE(writer->Take());
    CopyLock reader(dir.Path(), CopyLock::Use::Read);
    EXPECT_FALSE(reader.Take());
    EXPECT_EQ(reader.holderPid, ::getpid());
    writer.reset();
    EXPECT_FALSE(dir.Exists("ZELK.COPY.LOCK"));
}

// Where the lock file cannot be made the run goes on unlocked: its own writes there say why. (One that is
// there but cannot be opened is refused: BackupTest.)
TEST(CopyLock, WhereTheFileCannotBeMadeTheRunGoesOnUnlocked)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder dir, readOnly;
    testkit::GiveToUnprivilegedUser({dir.Path(), readOnly.Path()});
    ASSERT_EQ(::chmod(readOnly.Path().c_str(), 0555), 0);
    const std::unique_ptr<const char, void (*)(const char*)> writableAgain(readOnly.Path().c_str(), [](const char* p) {
        ::chmod(p, 0755);  // for the folder's removal, however the test ends
    });
    testkit::DropPrivileges();
    for (const CopyLock::Use use : {CopyLock::Use::Write, CopyLock::Use::Read}) {
        CopyLock missing(dir.File("no such folder"), use);
        EXPECT_TRUE(missing.Take());
        CopyLock refused(readOnly.Path(), use);
        EXPECT_TRUE(refused.Take());
        EXPECT_FALSE(readOnly.Exists("ZELK.COPY.LOCK"));
    }
}

}  // namespace

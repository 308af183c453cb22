#pragma once
// One copy run at a time over a folder's set of files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk {

// The lock file a run over a folder's set keeps there while it runs; never a member file's name.
inline constexpr std::string_view CopyLockName = "ZELK.COPY.LOCK";

// Held by a run that writes a folder's set of files other than its program folder's (BACKUP and COPY
// FILES into it) or reads it to put it in place (RESTORE from it, shared with other readers): two runs at
// once would leave a mix of both sets there, or take one. Taking it never waits: a folder another run holds is refused at
// once. The kernel lets go when the holder ends, however it ends, so a killed run leaves at most the file,
// never the lock. Each holder opens the file itself, so two runs of one process exclude each other too.
// Where the file cannot be made (a folder missing or read-only) or locked (a file system without locks)
// the run goes on unlocked: its own writes there fail and say why, and nothing else can write there
// either. One there that cannot be written (another user's, one on a read-only disk) is locked as opened
// for reading; one that cannot be opened at all (another user's) is refused: a run may hold it.
class CopyLock {
public:
    enum class Use { Write, Read };
    CopyLock(const std::string& folder, Use use);
    ~CopyLock();  // lets go; the last holder removes the file
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    // Whether the run may go on. Throws FileError when the lock file is no regular file (a named pipe, a
    // device, a folder, a link): looked at without being opened, refused by name; and when it is one this
    // user cannot open.
    bool Take();
    // After a refusal: the process writing the folder, 0 when not known (a reader, one just starting, or a
    // file naming no process that still runs: a holder that may not write it leaves a gone run's there).
    long long holderPid = 0;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    Use use_;
    int fd_ = -1;
};

// What a file was when a run looked at it, before reading it. A folder's own runs take no copy lock, so a
// run reading a folder's set without its writers (RESTORE from it, COPY FILES from an older set) looks at
// each file again once it has read them all: every write of the program puts a new file in place by
// renaming it there, so a file replaced meanwhile is another file, and one written in place has another
// size or time.
struct FileStamp {
    bool there = false;
    unsigned long long device = 0, inode = 0;
    long long size = 0, modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);
// Each file a run read, as it was before it was read; whether any is another file now.
using ReadFiles = std::vector<std::pair<std::string, FileStamp>>;
bool ChangedSince(const ReadFiles& read);
// Why the set of folder that run read is not taken once ChangedSince.
std::string ChangedWhileReadText(const std::string& folder, const std::string& run);

// Why a run into or from folder does not start while another holds it (holderPid 0: not known).
std::string CopyLockBusyText(const std::string& folder, long long holderPid);

}  // namespace zelk

#include "db/Backup.h"

#include "store/CopyLock.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "store/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelk {

namespace {

struct CopySet {
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes to write
    ConfigValues config;
    ReadFiles read;
};

// A member file's name held by no file BACKUP can read (a link to nothing, a folder, a named pipe), looked
// at without being opened: the file is there, somewhere BACKUP cannot reach it, and is no empty one.
[[noreturn]] void RefuseMemberEntry(const std::string& entry)
{
    const std::string what = NotAFileThere(entry, true);
    // Replaced since it was looked at: whatever stands there now was not what was looked at.
    throw FileError(FileError::Kind::NotRegularFile, entry, what.empty() ? "it changed while it was looked at" : what);
}

// A backup takes a configuration of fewer than thirteen values (the older nine-value layout, which the
// configuration page opens) with the values it lacks empty, so nothing it holds is left behind. A restore
// takes only a whole one, as every backup writes it.
CopySet ReadCopySet(const std::string& folder, const std::function<void(const std::string&)>& progress,
                    bool backup)
{
    CopySet set;
    for (int n = 1; n <= 5; ++n) {
        std::string name = MemberFileName(n);
        if (progress) progress(name);
        const std::string path = FindFile(folder, name);
        set.read.emplace_back(path, StampOf(path));
        // A member file not made yet holds no member, as every page reads it, and is backed up empty so
        // that a restore brings back the whole set; a backup folder without one is no set BACKUP wrote.
        // Only a name the folder holds in no form is one not made yet: a link into a disk not mounted
        // would otherwise put an empty file over the last good backup of that file.
        std::vector<std::string> lines;
        if (!backup || FileExists(path)) lines = ReadTextLines(path);
        else if (const std::string entry = FindEntry(folder, name); !entry.empty()) RefuseMemberEntry(entry);
        // A restore would put a file no reader can decode in place of a member file; a backup copies what is.
        if (!backup) CheckMemberLines(path, lines);
        set.files.emplace_back(name, JoinCrLf(lines));
    }
    if (progress && backup) progress("ZELK.CFG Config file");
    std::string path = FindFile(folder, ConfigFileName);
    set.read.emplace_back(path, StampOf(path));
    std::vector<std::string> lines = ReadTextLines(path);
    if (!backup && lines.size() < ConfigValueCount)
        throw FileError(FileError::Kind::PastEnd, path,
                        "it holds fewer than thirteen configuration values; choose a folder that BACKUP wrote, "
                        "which holds all thirteen");
    set.config = ParseConfig(lines);
    set.files.emplace_back(ConfigFileName, JoinCrLf(ConfigLines(set.config)));
    return set;
}

// Whether folder cannot hold a mark at all, as the failed write of one (failure) shows: this user may not
// write there (its permissions, a read-only file system), or its disk or the user's quota on it is full.
bool CannotHoldMark(const std::string& folder, const FileError& failure)
{
    if (FailedForRoom(failure)) return true;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS);
}

// Stages every file beside its target first; only when all are staged are they renamed into place. The
// destination is marked while the renames run: a restore cut off among them leaves a mix of old and
// restored files, which the next start reports; a backup cut off leaves a mix in the backup folder,
// which RESTORE refuses. A backup marks the program folder too, where that can hold a mark, from before
// its first temporary, so that the next start reports it and clears what it left in the backup folder.
void WriteCopySet(const std::string& from, const std::string& to, const CopySet& set, bool& replacing, bool backup)
{
    RunMarker marker(to, backup ? BackupRunName : RestoreRunName, from);
    std::optional<RunMarker> inProgram;
    if (backup) {
        inProgram.emplace(from, BackupRunName, "", to);
        try {
            inProgram->Begin();
        } catch (const FileError& e) {
            // A backup only reads the program folder: one that cannot hold a mark (another user's, a
            // read-only or a full disk) is backed up with the backup folder's own mark, which RESTORE heeds.
            // What a backup cut off then leaves in the backup folder, the next run writing there removes.
            if (!CannotHoldMark(from, e)) throw;
            inProgram.reset();
        }
    }
    auto endMarks = [&] {
        marker.End();
        if (inProgram) inProgram->End();
    };
    std::vector<StagedFile> staged;
    try {
        for (const auto& [name, bytes] : set.files) staged.push_back(StageFile(FindFile(to, name), bytes));
        marker.Begin();
    } catch (...) {
        for (const StagedFile& s : staged) DiscardStaged(s);
        endMarks();
        throw;
    }
    replacing = true;
    std::size_t placed = 0;
    try {
        CommitAllStaged(staged, placed);  // durable before the mark goes
    } catch (const FileError& e) {
        if (placed == 0) {
            endMarks();
            replacing = false;
            throw;
        }
        std::string reason = e.detail().empty() ? "" : e.detail() + "; ";
        throw FileError(FileError::Kind::WriteFailed, e.path(), reason + "the files before it were already replaced");
    }
    // Every file a run over the folder's own files writes is now whole again.
    marker.EndReplacingAll();
    if (inProgram) inProgram->End();
}

// Why a restore does not take the files of a folder its marker names runs in: the first, and the others
// by a few names and a count.
std::string MarkedSource(const std::string& from, const std::vector<MarkedRun>& runs)
{
    const MarkedRun& run = runs.front();
    const std::string markFile = JoinPath(from, RestoreMarkerName);
    if (!run.noMarks.empty())
        return "The mark " + markFile + " holds no marks: " + run.noMarks + ". A run may have been cut off in " + from +
               ", and the mark does not say which, so the folder may hold a mix of older and newer files. " +
               (run.mustRemove ? "Remove the mark, then run BACKUP into that folder again and restore from it."
                               : "Run BACKUP into that folder again, then restore from it.");
    const std::string mark = " (its mark " + markFile + " says so)";
    const std::string others =
        runs.size() > 1 ? " The mark also names " + RunList(runs, from, 1, FewRuns - 1) + "." : "";
    if (run.name == BackupRunName) {
        if (run.running)
            return "A BACKUP into " + from + " is still running in another copy of the program" + mark +
                   ". Restore from it once that backup has finished." + others;
        return "The backup in " + from + " was cut off: BACKUP was interrupted there before it had replaced every "
               "file, so the folder may hold some new files and some older ones" + mark +
               ". The backup must be made again: run BACKUP into that folder, then restore from it." + others;
    }
    if (run.running)
        return StillWritingText(from, run) + " Restore once it has finished." + others;
    return "The folder " + from + " holds files of a run that was cut off (" + RunName(run) +
           "), so they may be a mix of older and newer ones" + mark + ". Choose the folder that BACKUP wrote." + others;
}

CopyOutcome Copy(const std::string& from, const std::string& to, const std::function<void(const std::string&)>& progress,
                 bool backup, const std::string& nothingDone)
{
    CopyOutcome out;
    // Copying the program folder onto itself would report a backup that exists nowhere.
    if (SameFolder(from, to)) {
        out.message = backup ? "The chosen folder is the program folder itself, where the files already are. Choose "
                               "another folder for the backup."
                             : "The chosen folder is the program folder itself, not a backup. Choose the folder that "
                               "BACKUP wrote.";
        out.message += "\n\n" + nothingDone;
        return out;
    }
    // The backup folder's, held to the end: another run into it would mix its files with these, and one
    // into it while a restore reads it would hand over a mix as a whole set. The program folder has its
    // own lock, which keeps every other copy out.
    const std::string& backupFolder = backup ? to : from;
    if (!FolderExists(backupFolder)) {
        out.message = MissingFolderText(backupFolder) + "\n\n" + nothingDone;
        return out;
    }
    CopyLock lock(backupFolder, backup ? CopyLock::Use::Write : CopyLock::Use::Read);
    try {
        if (!lock.Take()) {
            out.message = CopyLockBusyText(backupFolder, lock.holderPid) + "\n\n" + nothingDone;
            return out;
        }
    } catch (const FileError& e) {
        out.message = Describe(e) + "\n\n" + nothingDone;
        return out;
    }
    // A backup cut off while the program folder held no mark of it (one that could not hold one) left its
    // temporaries here, which no start clears: the writer holding the lock is the first run that may.
    if (backup) RemoveStaleTemporaries(to);
    // A restore's source may be another copy's program folder, whose runs there take no copy lock: its
    // marks are looked at before the set is read and again after, when each file is looked at again too.
    // A run replacing files in between is still marked then, or has replaced one of those read.
    const auto sourceMarked = [&]() -> std::optional<std::string> {
        std::vector<MarkedRun> runs = MarkedRuns(from);
        // A line naming another folder is of a run that wrote there (a backup taken from this folder).
        std::erase_if(runs, [](const MarkedRun& run) { return !run.target.empty(); });
        if (runs.empty()) return std::nullopt;
        return MarkedSource(from, runs) + "\n\n" + nothingDone;
    };
    if (!backup) {
        if (auto refused = sourceMarked()) {
            out.message = std::move(*refused);
            return out;
        }
    }
    bool replacing = false;
    try {
        CopySet set = ReadCopySet(from, progress, backup);
        if (!backup) {
            if (auto refused = sourceMarked()) {
                out.message = std::move(*refused);
                return out;
            }
            if (ChangedSince(set.read)) {
                out.message = ChangedWhileReadText(from, RestoreRunName) + " Restore once that has finished.\n\n" +
                              nothingDone;
                return out;
            }
        }
        WriteCopySet(from, to, set, replacing, backup);
        out.ok = true;
        out.config = set.config;
    } catch (const FileError& e) {
        out.message = Describe(e);
        if (!replacing) out.message += "\n\n" + nothingDone;
        // A program folder without a configuration has never been saved; the page makes one.
        if (backup && e.kind() == FileError::Kind::NotFound && e.path() == FindFile(from, ConfigFileName))
            out.message += " Open the configuration page and SAVE, then back up again.";
    }
    return out;
}

CopyOutcome NoFolder(bool backup)
{
    CopyOutcome out;
    out.message = backup ? "Enter the folder to back up to, or choose one with SEARCH."
                         : "Enter the folder that holds the backup, or choose it with SEARCH.";
    return out;
}

}  // namespace

bool SameFolder(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::optional<std::string> InterruptedRestore(const std::string& programFolder)
{
    for (const MarkedRun& run : InterruptedRuns(programFolder))
        if (run.name == RestoreRunName) return run.detail;
    return std::nullopt;
}

std::string ChosenFolder(const std::string& programFolder, const std::string& typed)
{
    if (!typed.empty() && typed.front() == '/') return typed;
    return JoinPath(programFolder, typed);
}

CopyOutcome BackupData(const std::string& programFolder, const std::string& destination,
                       const std::function<void(const std::string&)>& progress)
{
    if (IsBlank(destination)) return NoFolder(true);
    return Copy(programFolder, ChosenFolder(programFolder, destination), progress, true, "Nothing was copied.");
}

CopyOutcome RestoreData(const std::string& source, const std::string& programFolder,
                        const std::function<void(const std::string&)>& progress)
{
    if (IsBlank(source)) return NoFolder(false);
    return Copy(ChosenFolder(programFolder, source), programFolder, progress, false,
                "Nothing was restored: the program folder's files are as they were.");
}

}  // namespace zelk

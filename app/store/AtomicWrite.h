#pragma once
// Rewrites that replace a file whole or not at all: one file, or several staged together.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class FileError;

// Whether a rewrite waits for the disk: Unsynced is still atomic (whole or not at all after a kill) but
// may be lost to a power cut; for a note nothing depends on surviving one.
enum class Durability { Synced, Unsynced };

// Writes a temporary file beside the file path names (for a symbolic link: beside the file it finally
// points to, so the link stays a link), flushes it and renames it over that file, which keeps its
// permission bits, owner and group. A file the user may not write is not replaced. On failure nothing
// has changed and FileError (PathNotFound, WriteFailed with the reason) is thrown.
void WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability = Durability::Synced);

// Whether a rewrite failed (failure, as thrown by one) for want of room: the disk, or the user's quota on
// it, is full.
bool FailedForRoom(const FileError& failure);

// The file a rewrite of path replaces: path itself, or the final target of a symbolic link.
std::string WriteTarget(const std::string& path);
// Throws the FileError a rewrite of path would meet because its file may not be written (read-only,
// another user's); a missing file passes. Lets an action that rewrites several files refuse before any.
void CheckReplaceable(const std::string& path);

// A rewrite in two steps, for actions that replace several files together: every file is staged
// (written in full beside its target) before the first is put in place.
struct StagedFile {
    std::string path;    // as the caller named it (failures name it)
    std::string target;  // the file that is replaced
    std::string temp;    // the staged bytes
    Durability durability = Durability::Synced;
};
// Throws FileError; nothing left behind.
StagedFile StageFile(const std::string& path, std::string_view bytes, Durability durability = Durability::Synced);
void CommitStaged(const StagedFile& staged);                            // throws FileError(WriteFailed)
void DiscardStaged(const StagedFile& staged) noexcept;
// Puts staged files in place in order, their folders synced once at the end. When one fails the ones
// after it are discarded, `placed` tells how many went in before it, and its FileError is rethrown.
void CommitAllStaged(const std::vector<StagedFile>& staged, std::size_t& placed);

// While one lives, the rewrites its thread makes (WriteFileAtomic, CommitStaged and all built on them)
// leave the sync of their folder to it, and it syncs each such folder once as it ends, an exception
// included: rewriting several files of one folder costs one folder sync instead of one per file. Each
// file is still replaced atomically when its rewrite returns, and is durable when the batch ends.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

    void Add(const std::string& folder);

private:
    FolderSyncBatch* outer_;
    std::vector<std::string> folders_;
};

// Temporaries are named "<file>.zelk-tmp-<process id>-<n>" (older runs: "<file>.zelk-tmp-<pid>",
// "<file>.zelk-copy-<pid>"). The process id of a name of ours, or 0 for any other name.
long TemporaryOwner(std::string_view fileName);
// Removes the temporaries in folder whose process no longer runs (a run killed while writing).
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace zelk

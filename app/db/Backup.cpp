#include "db/Backup.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "store/Text.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelk {

namespace {

struct CopySet {
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes to write
    ConfigValues config;
};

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
        set.files.emplace_back(name, JoinCrLf(ReadTextLines(FindFile(folder, name))));
    }
    if (progress && backup) progress("ZELK.CFG Config file");
    std::string path = FindFile(folder, ConfigFileName);
    std::vector<std::string> lines = ReadTextLines(path);
    if (!backup && lines.size() < ConfigValueCount)
        throw FileError(FileError::Kind::PastEnd, path,
                        "it holds fewer than thirteen configuration values; choose a folder that BACKUP wrote, "
                        "which holds all thirteen");
    set.config = ParseConfig(lines);
    set.files.emplace_back(ConfigFileName, JoinCrLf(ConfigLines(set.config)));
    return set;
}

// Stages every file beside its target first; only when all are staged are they renamed into place.
// A restore marks the program folder while the renames run: a run cut off among them leaves a mix of
// old and restored files, which the next start reports.
void WriteCopySet(const std::string& folder, const CopySet& set, bool& replacing, const std::string& restoredFrom)
{
    RunMarker marker(folder, RestoreRunName, restoredFrom);
    std::vector<StagedFile> staged;
    auto dropStaged = [&staged](std::size_t from) {
        for (std::size_t i = from; i < staged.size(); ++i) DiscardStaged(staged[i]);
    };
    try {
        for (const auto& [name, bytes] : set.files) staged.push_back(StageFile(FindFile(folder, name), bytes));
        if (!restoredFrom.empty()) marker.Begin();
    } catch (...) {
        dropStaged(0);
        throw;
    }
    replacing = true;
    std::size_t placed = 0;
    try {
        CommitAllStaged(staged, placed);  // durable before the mark goes
    } catch (const FileError& e) {
        std::string reason = e.detail().empty() ? "" : e.detail() + "; ";
        throw FileError(FileError::Kind::WriteFailed, e.path(), reason + "the files before it were already replaced");
    }
    if (!restoredFrom.empty()) marker.EndAll();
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
    bool replacing = false;
    try {
        CopySet set = ReadCopySet(from, progress, backup);
        WriteCopySet(to, set, replacing, backup ? std::string() : from);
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
    for (const InterruptedRun& run : InterruptedRuns(programFolder))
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

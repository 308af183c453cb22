#include "db/Backup.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"

#include <cstdio>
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
void WriteCopySet(const std::string& folder, const CopySet& set, bool& replacing)
{
    std::vector<std::pair<std::string, std::string>> staged;  // staging path, target path
    auto dropStaged = [&staged] {
        for (const auto& s : staged) ::unlink(s.first.c_str());
    };
    try {
        for (const auto& [name, bytes] : set.files) {
            std::string target = FindFile(folder, name);
            std::string staging = target + ".zelk-copy-" + std::to_string(::getpid());
            try {
                WriteFileAtomic(staging, bytes);
            } catch (const FileError& e) {
                throw FileError(e.kind(), target);
            }
            staged.emplace_back(staging, target);
        }
    } catch (...) {
        dropStaged();
        throw;
    }
    replacing = true;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (std::rename(staged[i].first.c_str(), staged[i].second.c_str()) != 0) {
            staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(i));
            std::string target = staged.front().second;
            dropStaged();
            throw FileError(FileError::Kind::WriteFailed, target, "the files before it were already replaced");
        }
    }
}

CopyOutcome Copy(const std::string& from, const std::string& to, const std::function<void(const std::string&)>& progress,
                 bool backup, const std::string& nothingDone)
{
    CopyOutcome out;
    bool replacing = false;
    try {
        CopySet set = ReadCopySet(from, progress, backup);
        WriteCopySet(to, set, replacing);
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

}  // namespace

std::string ChosenFolder(const std::string& programFolder, const std::string& typed)
{
    if (!typed.empty() && typed.front() == '/') return typed;
    return JoinPath(programFolder, typed);
}

CopyOutcome BackupData(const std::string& programFolder, const std::string& destination,
                       const std::function<void(const std::string&)>& progress)
{
    return Copy(programFolder, ChosenFolder(programFolder, destination), progress, true, "Nothing was copied.");
}

CopyOutcome RestoreData(const std::string& source, const std::string& programFolder,
                        const std::function<void(const std::string&)>& progress)
{
    return Copy(ChosenFolder(programFolder, source), programFolder, progress, false,
                "Nothing was restored: the program folder's files are as they were.");
}

}  // namespace zelk

#pragma once
// Backup and restore of the operator's data: the five member files and ZELK.CFG.
#include "store/Config.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The folder the operator typed: as typed, a relative one from the program folder.
std::string ChosenFolder(const std::string& programFolder, const std::string& typed);
// Whether two paths name one folder (links and spellings aside).
bool SameFolder(const std::string& a, const std::string& b);

struct CopyOutcome {
    bool ok = false;
    std::string message;  // on failure: what went wrong, naming the file
    ConfigValues config;  // on success: the copied configuration values
};

// Both directions refuse an empty folder text and a folder that is the program folder itself (however
// its path is written). Both directions read and check all six files of the source first (readable, at most
// 20000 lines; present, but for a backup's member files, where one whose name the folder holds in no form
// and no letter case is copied as an empty file, and a name held by no file it can read (a link to nothing,
// a folder) is refused; for a restore, thirteen configuration values) and only then write the six files into the
// destination, so a failure leaves every destination file as it was. Member files are copied line by line (CR LF ends),
// the configuration value by value. progress gets each file's name as it is taken. A backup marks the
// backup folder while it replaces files there (and the program folder, where that can hold a mark: not
// one this user may not write, nor one whose disk or quota is full), and a restore refuses a folder that
// carries a mark (a backup cut off, or a run still writing there), before it reads the set and again
// after, or whose files changed while it read them: its files may be a mix of older and newer ones. Each run holds the backup folder's copy lock for its whole length (CopyLock.h), a
// restore a shared one: one that finds another run holding it is refused at once and writes nothing. A
// backup holding it removes the temporaries a cut-off run left in the backup folder (those whose process
// is gone), which the start clears only for a run its program folder's mark names. A folder that is not
// there is refused by name, a file standing in its place as a file, and one that cannot be reached as such
// (MissingFolderText).
CopyOutcome BackupData(const std::string& programFolder, const std::string& destination,
                       const std::function<void(const std::string& file)>& progress = {});
CopyOutcome RestoreData(const std::string& source, const std::string& programFolder,
                        const std::function<void(const std::string& file)>& progress = {});

// The source folder of a restore that was cut off while it replaced the program folder's files (empty
// when the marker does not say); nothing when no restore was cut off.
std::optional<std::string> InterruptedRestore(const std::string& programFolder);

}  // namespace zelk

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

// Stands in a folder while a run replaces several of its files one after another (a restore, a log
// import, a roster read, COPY FILES, CONVERT FILES): one line for each such run, its name and what it
// read separated by a tab (a line without a tab: a restore from that folder).
constexpr const char* RestoreMarkerName = "ZELK.RESTORING";

constexpr const char* RestoreRunName = "RESTORE";
constexpr const char* ConvertRunName = "CONVERT FILES";

// A run over several files of folder: Begin adds its line to the marker before the first replacement,
// End takes it out after the last (the marker goes with the last line). A run cut off between them
// leaves its line, for the next start to report. A failed Begin throws FileError and nothing is replaced.
class RunMarker {
public:
    RunMarker(std::string folder, std::string name, std::string detail);
    void Begin();
    void End() noexcept;
    // Every line: a restore puts every member file back, so no earlier run stays cut off.
    void EndAll() noexcept;

private:
    std::string folder_;
    std::string line_;
    bool begun_ = false;
};

struct InterruptedRun {
    std::string name;
    std::string detail;  // the folder, log or list it read; empty when the marker does not say
};
// The runs cut off in folder, in the order they began; none when no run was cut off.
std::vector<InterruptedRun> InterruptedRuns(const std::string& folder);

// Both directions refuse an empty folder text and a folder that is the program folder itself (however
// its path is written). Both directions read and check all six files of the source first (present, readable, at most 20000
// lines; for a restore, thirteen configuration values) and only then write the six files into the
// destination, so a failure leaves every destination file as it was. Member files are copied line by line (CR LF ends),
// the configuration value by value. progress gets each file's name as it is taken.
CopyOutcome BackupData(const std::string& programFolder, const std::string& destination,
                       const std::function<void(const std::string& file)>& progress = {});
CopyOutcome RestoreData(const std::string& source, const std::string& programFolder,
                        const std::function<void(const std::string& file)>& progress = {});

// The source folder of a restore that was cut off while it replaced the program folder's files (empty
// when the marker does not say); nothing when no restore was cut off.
std::optional<std::string> InterruptedRestore(const std::string& programFolder);

}  // namespace zelk

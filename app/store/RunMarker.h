#pragma once
// The mark of a run that replaces several files of a folder one after another.
#include <string>
#include <vector>

namespace zelk {

// Stands in a folder while a run replaces several of its files one after another (a restore, a backup,
// a log import, a roster read, COPY FILES, CONVERT FILES, a sort, ERASE ALL QSO RECORDS): one line for
// each such run, fields separated by tabs: its name, what it read, who writes it ("process <id> started
// <start time> boot <boot id>") and, when the files it replaces lie in another folder, that folder.
// Older lines: a name and what it read (a line without a tab: a restore from that folder). Blank lines
// name no run. A writer is still working only when it names a process of this boot by its id and start
// time and that process still runs.
constexpr const char* RestoreMarkerName = "ZELK.RESTORING";

constexpr const char* RestoreRunName = "RESTORE";
constexpr const char* BackupRunName = "BACKUP";
constexpr const char* ConvertRunName = "CONVERT FILES";
constexpr const char* EraseRunName = "ERASE ALL QSO RECORDS";
constexpr const char* SortByNumberRunName = "ALPHABETIZE BY ZELK#s";
constexpr const char* SortByCallRunName = "ALPHABETIZE BY CALLSIGNS";

// A run over several files: Begin adds its line to folder's marker before the first replacement, End
// takes it out after the last (the marker goes with the last line). A run cut off between them leaves
// its line, for the next start to report. A failed Begin throws FileError and nothing is replaced.
// target names the folder whose files the run replaces when that is not folder (a copy into another
// folder marked in the program folder too), so that the start also clears the temporaries left there.
class RunMarker {
public:
    RunMarker(std::string folder, std::string name, std::string detail, std::string target = {});
    void Begin();
    // The same, but the marker is not flushed to the disk: for a run whose mix loses nothing (a sort),
    // where the mark only informs. A killed run still leaves it; a power cut may not.
    void BeginUnflushed();
    // Its own line, and those of the same run over the same input that were cut off: it completes them.
    void End() noexcept;
    // For a run that replaced every file of folder a run may replace (a restore, a backup): also the
    // lines of runs cut off there over folder's own files, which are no longer a mix. Runs whose files
    // lie in another folder, and runs still working, keep theirs.
    void EndReplacingAll() noexcept;

private:
    void Remove(bool all) noexcept;

    std::string folder_;
    std::string name_, detail_, target_;
    std::string line_;
    bool begun_ = false;
};

struct MarkedRun {
    std::string name;     // empty when its line does not say
    std::string detail;   // the folder, log or list it read; empty when the marker does not say
    std::string target;   // the folder whose files it replaces, when not the marker's own
    bool running = false; // its writer, another process of this boot, still works
    // Set only on the one entry of a marker that holds no marks (empty, blank lines, bytes no mark has,
    // too large, or no file at all): why, as "it is empty". A run may have been cut off; which, it does
    // not say.
    std::string noMarks;
    bool mustRemove = false;  // a named pipe, a folder, a file it may not read: no run can replace it
};
// Every run the marker of folder names, in the order they began; none when there is no marker. A line the
// marker no longer holds once its writer is found gone is of a run that ended meanwhile, and is left out.
std::vector<MarkedRun> MarkedRuns(const std::string& folder);
// The runs cut off in folder: those whose writer no longer runs, less the settled runs into another folder.
// That folder's own mark is the truth about it: a run into it is settled once that mark no longer holds the
// line the run left there (by its name there, what it read, or for a BACKUP the folder it read, and its
// writer), for a later run into the folder made it whole again or the run was cut off before it replaced
// anything there. While the folder cannot be read (not there, no folder, a mark that cannot be read or
// names no run) the run is not settled.
std::vector<MarkedRun> InterruptedRuns(const std::string& folder);
// Takes the lines of settled runs into other folders out of folder's marker. A marker that cannot be
// rewritten (a full disk) keeps them, and InterruptedRuns still leaves them out.
void SettleRunsElsewhere(const std::string& folder) noexcept;

// How a message names a run of folder's marker in a list: "RESTORE from /b", "BACKUP into /c" (a line in
// the program folder's), "BACKUP from /p into /c" (in the backup folder /c's own), "ADD QSOS from a
// Cabrillo log with /l.cbr", "a run its line does not name".
std::string RunTitle(const MarkedRun& run, const std::string& folder);
// A run's name as a message says it: "a run its line does not name" for a blank one, "COPY FILES from the
// older set into a folder its line does not name" for an older copy's name that ends before its folder.
std::string RunName(const MarkedRun& run);
// Why a folder's files are not taken while run, of another copy of the program, still writes them.
std::string StillWritingText(const std::string& folder, const MarkedRun& run);
// A marker of thousands of lines names a few runs in its message and counts the rest.
constexpr std::size_t FewRuns = 3;
// runs of folder's marker from first on: the titles of up to named of them, then how many more ("A; B; and
// 4997 more").
std::string RunList(const std::vector<MarkedRun>& runs, const std::string& folder, std::size_t first,
                    std::size_t named);

// How a mark's line names the process that writes it: "process <id> started <start time> boot <boot id>".
std::string ProcessText();
// The id of the process text names that way while that process (this one too) still runs; 0 otherwise,
// text of another layout included: an id alone may be anyone's since.
long long LiveProcessId(const std::string& text);

// Removes the temporaries left in folder and in the folders its cut-off runs replace files in, settled ones
// too: a run cut off before it marked that folder left its temporaries there all the same.
void RemoveStaleTemporariesOfRuns(const std::string& folder);

}  // namespace zelk

#pragma once
// The mark of a run that replaces several files of a folder one after another.
#include <string>
#include <vector>

namespace zelk {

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

}  // namespace zelk

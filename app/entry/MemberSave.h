#pragma once
// Writing a rebuilt member line back into its member file.
#include <functional>
#include <string>
#include <vector>

namespace zelk {

// The member a page shows, as it stood when it was put on the page. The page keeps this itself, so
// whatever another page reads into the shared line table meanwhile, a save goes to this member.
struct MemberRef {
    std::string filePath;
    int lineIndex = 0;  // 1-based
    std::string originalLine;
};

struct SaveResult {
    enum class Status {
        Saved,        // the line was replaced (or moved to the member file of its new callsign)
        NotFound,     // the member is no longer in its file; nothing was written
        Changed,      // the member's line is no longer the one the page read; nothing was written
        Declined,     // the new callsign is already in the file and the operator said no; nothing written
        OldFileKept,  // moved: written into its new file, but the old file could not be rewritten
    };
    Status status = Status::NotFound;
    std::string filePath;            // the member file that now holds the member (NotFound, Changed: the one read)
    std::vector<std::string> lines;  // that file's lines as written
    int lineIndex = 0;               // the member's line in them
    std::string error;               // OldFileKept: why
};

// Re-reads ref's file and finds the member: the line at the index when it is still the original, else the
// first line equal to it. Where the original line is gone nothing is written: Changed when a line still
// holds the callsign (another program changed the member since the page read it, and writing the page's
// line would undo that), else NotFound. Replaces the line by newLine and rewrites the file atomically. When
// the new callsign belongs to another member file, the line is appended there and removed from the old file.
// A callsign changed to one that another line of its file holds is saved only when confirmDuplicate (given
// the trimmed callsign) says yes. Throws FileError when a file cannot be read, or when the first write
// fails; in both cases nothing was written.
SaveResult SaveMember(const std::string& folder, const MemberRef& ref, const std::string& newLine,
                      const std::function<bool(const std::string& call)>& confirmDuplicate);

}  // namespace zelk

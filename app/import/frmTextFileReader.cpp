/*
 * Sets up the reader page of the full roster data list by filling the shared member-list reader
 * with this list's texts and its run. The run passes the folder, the list path and the progress to
 * ReadRosterData. EXIT returns to frmZELKStart, and progress lines use 22 blanks.
 */
#include "import/frmTextFileReader.h"

#include "import/RosterData.h"
#include "import/RosterText.h"

namespace zelk {

frmTextFileReader::frmTextFileReader(App& app)
    : MemberListReaderPage(
          app, Name,
          MemberListReader{
              "READ ZELK.TXT - ADD NEW MEMBERS TO DATABASE",
              "TEXT FILE  READER                         ZELKDATA.TXT  to  ZELKDB",
              "If the auto - Download and Save All The Text-files   did not work do this:",
              "Download ZELKDATA.TXT from:",
              DownloadAddress("/membership_data/software/zelkdata.txt"),
              "Next save ZELKDATAT.TXT into the ZELK Folder at:",
              RosterDataListName,
              "SOURCE FILE   (ZELKDATA.TXT)",
              "Reads the zelkdata.txt file and appends any new members, and   the Joined Date, Valdorian Date, "
              "Dessane Date, Dess X 8 Date,         and Halvern Date to the Vuroduz data files.",
              5,
              "frmZELKStart",
              22,
              [](const std::string& folder, const std::string& list, const RosterRunProgress& progress) {
                  // The count that ReadRosterData returns is what the page's run yields.
                  return ReadRosterData(folder, list, progress);
              }})
{
}

}  // namespace zelk

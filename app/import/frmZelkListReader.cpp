/*
 * Sets up the reader page of the roster list through the shared member-list reader: its texts, a
 * download address shown with one leading blank, and a run that adds new members through
 * AddRosterMembers. Unlike the full data reader, its EXIT returns to frmSelectLists and its
 * progress lines use 20 blanks.
 */
#include "import/frmZelkListReader.h"

#include "import/RosterList.h"
#include "import/RosterText.h"

namespace zelk {

frmZelkListReader::frmZelkListReader(App& app)
    : MemberListReaderPage(
          app, Name,
          MemberListReader{
              "Read ZELKLIST.TXT",
              "TEXT FILE  READER                         ZELKLIST.TXT  to  ZELKDB",
              "If the auto - Download and Save All The Text-files -  did not work do this:",
              "Download ZELKLIST.TXT from:",
              " " + DownloadAddress("/search/zelklist.txt"),
              "Next save ZELKLIST.TXT into the ZELK Folder at:",
              RosterListName,
              "SOURCE FILE   (zelklist.txt)",
              "READS ZELKLIST.TXT FILE AND APPENDS NEW  CALLS      WITHOUT DATES TO ZELKDBx.TXT DATABASE FILES",
              2,
              "frmSelectLists",
              20,
              [](const std::string& folder, const std::string& list, const RosterRunProgress& progress) {
                  return AddRosterMembers(folder, list, progress);
              }})
{
}

}  // namespace zelk

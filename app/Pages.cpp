/*
 * Registers with Forms every page class that can be opened by name, in one call from
 * RegisterPages. The classes are listed once, as the type arguments of a PageList, and the list
 * registers each of them in turn. Adding a page means including its header and adding its class to
 * that list. A class left out of the list is not registered, so it is never opened by name.
 */
#include "App.h"
#include "db/frmBackup.h"
#include "db/frmConfig.h"
#include "db/frmFileFinder.h"
#include "db/frmFindValdorianFile.h"
#include "db/frmHelp.h"
#include "db/frmlistValdText.h"
#include "db/frmAddMember.h"
#include "db/frmChooseDisplay.h"
#include "db/frmDelete.h"
#include "db/frmOneMember.h"
#include "db/frmViewDB.h"
#include "awards/activity/frmKestling.h"
#include "awards/activity/frmListQSOs.h"
#include "awards/activity/frmCorrectQRP.h"
#include "awards/activity/frmLongarra.h"
#include "awards/activity/frmLongarraDisplay.h"
#include "awards/activity/frmLongarraInfo.h"
#include "awards/activity/frmQRPDisplay.h"
#include "awards/activity/frmQRPX.h"
#include "awards/activity/frmQSOS.h"
#include "awards/activity/frmReportPage.h"
#include "awards/activity/frmQRPselect.h"
#include "awards/dx/frmDXApp.h"
#include "awards/dx/frmDXAppDisplay.h"
#include "awards/dx/frmDXEditApp.h"
#include "awards/dx/frmDXDisplay.h"
#include "awards/dx/frmDXQSOAppDisplay.h"
#include "awards/dx/frmDXQSOApplicat.h"
#include "awards/dx/frmDXQSOs.h"
#include "awards/dx/frmDXQsoDisplay.h"
#include "awards/dx/frmDXTotal.h"
#include "awards/dx/frmDXZELK.h"
#include "awards/geo/frmListZELKWAS.h"
#include "awards/geo/frmPFX.h"
#include "awards/geo/frmPFXList.h"
#include "awards/geo/frmVEAward.h"
#include "awards/geo/frmVEApplicat.h"
#include "awards/geo/frmVEApplicatDisplay.h"
#include "awards/geo/frmVeDisplay.h"
#include "awards/geo/frmWASpage.h"
#include "awards/geo/frmZELKWAS.h"
#include "awards/rank/frmCreateDESSText.h"
#include "awards/rank/frmCreateVALDText.h"
#include "awards/rank/frmGenerateReports.h"
#include "awards/rank/frmValdPage.h"
#include "awards/rank/frmCreateHalvernTextFile.h"
#include "awards/rank/frmRankLevels.h"
#include "awards/rank/frmRankPage.h"
#include "db/frmZELKStart.h"
#include "import/frmADIF.h"
#include "import/frmAddCabrillo.h"
#include "entry/frmCorrect.h"
#include "import/frmCreateADIF.h"
#include "import/frmFileConverter.h"
#include "import/frmGetOldFiles.h"
#include "import/frmSelectLists.h"
#include "import/frmTextFileReader.h"
#include "import/frmRankDateReaders.h"
#include "import/frmZelkListReader.h"

namespace zelk {

namespace {

// Holds only types, never values, so the whole page list is fixed when the program is compiled.
template <class... T>
struct PageList {
    // The comma fold calls Register once for each type, left to right in the order the list gives.
    // A list of three classes makes three calls, and an empty list would make none.
    static void Register(Forms& forms) { (forms.Register<T>(), ...); }
};

using Registered = PageList<frmZELKStart, frmCorrect, frmConfig, frmWARNING, frmBackup, frmFileFinder, frmHelp,
                              frmFindValdorianFile, frmlistValdText, frmOneMember, frmAddMember, frmDelete,
                              frmChooseDisplay, frmViewDB, frmGenerateReports, frmValdPage, frmCreateVALDText,
                              frmCreateDESSText, frmDessPage, frmHalvernPage, frmCreateHalvernTextFile, frmDessLevels,
                              frmHalvernLevels, frmAddCabrillo, frmADIF, frmQRPselect, frmQRPX1, frmQRPX2,
                              frmQRPDisplay, frmCorrectQRP, frmLongarra, frmLongarraDisplay, frmLongarraInfo,
                              frmWASpage, frmWASvald, frmZELKWAS, frmZELKWASV, frmListZELKWAS, frmPFX, frmPFXList,
                              frmVEAward, frmVeDisplay, frmVEApplicat, frmVEApplicatDisplay, frmCreateADIF,
                              frmGetOldFiles, frmFileConverter, frmDXZELK, frmDXTotal, frmDXDisplay, frmDXApp,
                              frmSelectLists, frmTextFileReader, frmZelkListReader, frmTextValdReader,
                              frmTextDessReader, frmHalvernReadList, frmKestling, frmQSOS, frmQSOsYear, frmListQSOs,
                              frmTotalBandQsos, frmZELKMbrsWorked, frmDXAppDisplay, frmDXEditApp, frmDXQSOs,
                              frmDXQsoDisplay, frmDXQSOApplicat, frmDXQSOAppDisplay>;

}  // namespace

// The only way in from outside this file; App's constructor calls it once, before Start can show a
// page.
void RegisterPages(Forms& forms) { Registered::Register(forms); }

}  // namespace zelk

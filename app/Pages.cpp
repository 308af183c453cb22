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

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
    forms.Register<frmCorrect>();
    forms.Register<frmConfig>();
    forms.Register<frmWARNING>();
    forms.Register<frmBackup>();
    forms.Register<frmFileFinder>();
    forms.Register<frmHelp>();
    forms.Register<frmFindValdorianFile>();
    forms.Register<frmlistValdText>();
    forms.Register<frmOneMember>();
    forms.Register<frmAddMember>();
    forms.Register<frmDelete>();
    forms.Register<frmChooseDisplay>();
    forms.Register<frmViewDB>();
    forms.Register<frmGenerateReports>();
    forms.Register<frmValdPage>();
    forms.Register<frmCreateVALDText>();
    forms.Register<frmCreateDESSText>();
    forms.Register<frmDessPage>();
    forms.Register<frmHalvernPage>();
    forms.Register<frmCreateHalvernTextFile>();
    forms.Register<frmDessLevels>();
    forms.Register<frmHalvernLevels>();
    forms.Register<frmAddCabrillo>();
    forms.Register<frmADIF>();
    forms.Register<frmQRPselect>();
    forms.Register<frmQRPX1>();
    forms.Register<frmQRPX2>();
    forms.Register<frmQRPDisplay>();
    forms.Register<frmCorrectQRP>();
    forms.Register<frmLongarra>();
    forms.Register<frmLongarraDisplay>();
    forms.Register<frmLongarraInfo>();
    forms.Register<frmWASpage>();
    forms.Register<frmWASvald>();
    forms.Register<frmZELKWAS>();
    forms.Register<frmZELKWASV>();
    forms.Register<frmListZELKWAS>();
    forms.Register<frmPFX>();
    forms.Register<frmPFXList>();
    forms.Register<frmVEAward>();
    forms.Register<frmVeDisplay>();
    forms.Register<frmVEApplicat>();
    forms.Register<frmVEApplicatDisplay>();
    forms.Register<frmCreateADIF>();
    forms.Register<frmGetOldFiles>();
    forms.Register<frmFileConverter>();
    forms.Register<frmDXZELK>();
    forms.Register<frmDXTotal>();
    forms.Register<frmDXDisplay>();
    forms.Register<frmDXApp>();
    forms.Register<frmSelectLists>();
    forms.Register<frmTextFileReader>();
    forms.Register<frmZelkListReader>();
    forms.Register<frmTextValdReader>();
    forms.Register<frmTextDessReader>();
    forms.Register<frmHalvernReadList>();
    forms.Register<frmKestling>();
    forms.Register<frmQSOS>();
    forms.Register<frmQSOsYear>();
    forms.Register<frmListQSOs>();
    forms.Register<frmTotalBandQsos>();
    forms.Register<frmZELKMbrsWorked>();
    forms.Register<frmDXAppDisplay>();
    forms.Register<frmDXEditApp>();
    forms.Register<frmDXQSOs>();
    forms.Register<frmDXQsoDisplay>();
    forms.Register<frmDXQSOApplicat>();
    forms.Register<frmDXQSOAppDisplay>();
}

}  // namespace zelk

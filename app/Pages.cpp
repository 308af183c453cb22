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
#include "awards/activity/frmQRPX.h"
#include "awards/activity/frmQRPselect.h"
#include "awards/dx/frmDXApp.h"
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
    forms.Register<frmWASpage>();
    forms.Register<frmWASvald>();
    forms.Register<frmZELKWAS>();
    forms.Register<frmZELKWASV>();
    forms.Register<frmListZELKWAS>();
    forms.Register<frmPFX>();
    forms.Register<frmPFXList>();
    forms.Register<frmCreateADIF>();
    forms.Register<frmGetOldFiles>();
    forms.Register<frmFileConverter>();
    forms.Register<frmDXZELK>();
    forms.Register<frmDXTotal>();
    forms.Register<frmDXDisplay>();
    forms.Register<frmDXApp>();
    forms.Register<frmDXQSOs>();
    forms.Register<frmDXQsoDisplay>();
    forms.Register<frmDXQSOApplicat>();
    forms.Register<frmDXQSOAppDisplay>();
}

}  // namespace zelk

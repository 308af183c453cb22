#include "App.h"
#include "awards/rank/frmCreateDESSText.h"
#include "awards/rank/frmCreateVALDText.h"
#include "awards/rank/frmGenerateReports.h"
#include "awards/rank/frmValdPage.h"
#include "db/frmZELKStart.h"

namespace zelk {

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
    forms.Register<frmGenerateReports>();
    forms.Register<frmValdPage>();
    forms.Register<frmCreateVALDText>();
    forms.Register<frmCreateDESSText>();
}

}  // namespace zelk

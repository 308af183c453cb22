#include "App.h"
#include "db/frmAddMember.h"
#include "db/frmChooseDisplay.h"
#include "db/frmDelete.h"
#include "db/frmOneMember.h"
#include "db/frmViewDB.h"
#include "db/frmZELKStart.h"

namespace zelk {

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
    forms.Register<frmOneMember>();
    forms.Register<frmAddMember>();
    forms.Register<frmDelete>();
    forms.Register<frmChooseDisplay>();
    forms.Register<frmViewDB>();
}

}  // namespace zelk

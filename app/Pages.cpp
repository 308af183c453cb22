#include "App.h"
#include "db/frmOneMember.h"
#include "db/frmZELKStart.h"

namespace zelk {

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
    forms.Register<frmOneMember>();
}

}  // namespace zelk

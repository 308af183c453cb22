#include "App.h"
#include "db/frmZELKStart.h"

namespace zelk {

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
}

}  // namespace zelk

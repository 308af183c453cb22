#include "App.h"
#include "db/frmZELKStart.h"
#include "entry/frmCorrect.h"

namespace zelk {

void RegisterPages(Forms& forms)
{
    forms.Register<frmZELKStart>();
    forms.Register<frmCorrect>();
}

}  // namespace zelk

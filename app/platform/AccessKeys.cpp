#include "platform/AccessKeys.h"

#include "platform/Page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace zelk {

bool StrayAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    // An enabled button, check box or option takes its key as a shortcut before any key press is
    // delivered, so a press that arrives here found none to take it.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Alt alone, or with Shift, which types the capital. AltGr's characters come with the group switch on
    // X11 (with Alt too when both are held), as Ctrl and Alt elsewhere; Alt+F4 or Alt and an arrow type
    // nothing: all are left alone.
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::AltModifier) return false;
    if (key->text().isEmpty() || !key->text().front().isPrint()) return false;
    // No control of a page takes Alt and a character: a box would type it, a list or a combo box would
    // pick the entry it begins with. An open menu is a window of its own: it still takes its item's letter.
    return qobject_cast<Page*>(static_cast<QWidget*>(watched)->window()) != nullptr;
}

void IgnoreStrayAccessKeys()
{
    static QPointer<StrayAccessKeys> installed;
    if (installed) return;
    installed = new StrayAccessKeys(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace zelk

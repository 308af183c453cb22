#include "platform/AccessKeys.h"

#include "platform/Page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

namespace zelk {

namespace {

// Alt alone, or with Shift, which types the capital, and a character. AltGr's characters come with the
// group switch on X11 (with Alt too when both are held), as Ctrl and Alt elsewhere; Alt+F4 or Alt and an
// arrow type nothing: all are left alone.
bool AltAndACharacter(const QKeyEvent& key)
{
    if ((key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::AltModifier) return false;
    return !key.text().isEmpty() && key.text().front().isPrint();
}

// Return, Enter and Escape click a page's or a box's button; Alt and a character clicks the control that
// carries it.
bool Clicks(const QKeyEvent& key)
{
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enterOrEscape = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
    return (plain && enterOrEscape) || AltAndACharacter(key);
}

}  // namespace

bool StrayAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // A key held down clicks once. Its repeats would click again on whatever the first click put up: answer
    // the question it asked (OK to ERASE ALL QSOS), or press a button of the page it opened.
    if (key->isAutoRepeat() && Clicks(*key) && (qobject_cast<Page*>(window) || qobject_cast<QMessageBox*>(window))) {
        if (!press) event->accept();  // taken as a key press, which is not a shortcut; the press is dropped here
        return true;
    }
    // An enabled button, check box or option takes its key as a shortcut before any key press is
    // delivered, so a press that arrives here found none to take it.
    if (!press || !AltAndACharacter(*key)) return false;
    // No control of a page takes Alt and a character: a box would type it, a list or a combo box would
    // pick the entry it begins with. An open menu is a window of its own: it still takes its item's letter.
    return qobject_cast<Page*>(window) != nullptr;
}

void IgnoreStrayAccessKeys()
{
    static QPointer<StrayAccessKeys> installed;
    if (installed) return;
    installed = new StrayAccessKeys(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace zelk

#include "platform/AccessKeys.h"

#include "platform/Page.h"

#include <QAbstractButton>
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

// Modifiers are held while other keys are pressed, and no window system repeats them: a press of one
// neither repeats nor ends the holding of another key.
bool IsModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_Super_L:
    case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R: case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// Keys that move the focus or the choice where they land: held, they move on.
bool Moves(int key)
{
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Whether the key clicks where it lands. Return, Enter and Escape click a page's or a box's button whatever
// modifiers are held: the page's handler and a box's focused button take them all. Alt and a character
// clicks the control that carries it. On a button, check box or option any other key clicks (Space, on its
// release; a box's button's letter) or does nothing.
bool Clicks(const QKeyEvent& key, const QObject* to)
{
    const int code = key.key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape || AltAndACharacter(key)) return true;
    return qobject_cast<const QAbstractButton*>(to) && !Moves(code) && !IsModifier(code);
}

// Longer than the delay before a held key's first repeat on any keyboard set up for people: a press of the
// key last pressed, with no release seen since, is a repeat within it. Beyond it, a release this program
// never saw (the key let go over another program's window) keeps no later press out.
constexpr unsigned long long RepeatWithinMs = 2000;

}  // namespace

// The platform's repeat flag is not enough. On X11 Qt marks a repeat only when, at the release, it finds
// the matching press already queued for the same window: on a busy machine it has not come yet, and once
// the click put up a box or closed the page, the press comes to another window. The repeat is then a plain
// release and press. So the events themselves tell: a press with the timestamp of the release of the same
// key just before it (the pair an X server sends for each repeat), or a press of the key last pressed with
// no release since (a server's detectable repeat). Events without a timestamp (made by a program, not a
// window system) are taken by their flag alone.
bool StrayAccessKeys::Repeats(const QKeyEvent& key)
{
    const int code = key.key();
    const unsigned long long at = key.timestamp();
    if (at == 0 || code == 0 || code == Qt::Key_unknown || IsModifier(code)) return key.isAutoRepeat();
    const bool sameKey = code == last_.key;
    // One press comes here more than once: as the shortcut override, as the key press, and again for each
    // parent it is handed on to.
    if (sameKey && !last_.released && at == last_.pressedAt) return last_.repeat || key.isAutoRepeat();
    const bool repeat = key.isAutoRepeat() ||
                        (sameKey && (last_.released ? at == last_.releasedAt
                                                    : at >= last_.pressedAt && at - last_.pressedAt <= RepeatWithinMs));
    last_ = Held{code, at, false, 0, repeat};
    return repeat;
}

void StrayAccessKeys::Released(const QKeyEvent& key)
{
    if (key.timestamp() == 0 || key.key() != last_.key) return;
    last_.released = true;
    last_.releasedAt = key.timestamp();
}

bool StrayAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        Released(*key);
        return false;
    }
    // Judged for every window, whatever it is and whether or not the key clicks: the repeat of a key whose
    // press opened a box comes to the box.
    const bool repeat = Repeats(*key);
    if (!watched->isWidgetType()) return false;
    const bool press = type == QEvent::KeyPress;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // A key held down clicks once, whatever modifiers are held with it. Its repeats would click again on
    // whatever the first click put up: answer the question it asked (OK to ERASE ALL QSOS), or press a button
    // of the page it opened. A repeat of Space on a button is dropped at its press, so that the release after
    // it finds the button up: an X repeat's release clicks as a real one does when Qt missed its flag. Keys
    // that type or move where they land (letters and Space in a box, BackSpace, the arrows, Tab) repeat as ever.
    if (repeat && Clicks(*key, watched) && (qobject_cast<Page*>(window) || qobject_cast<QMessageBox*>(window))) {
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

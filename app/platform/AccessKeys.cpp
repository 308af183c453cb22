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

// Whether the key clicks where it lands. Return and Enter click a page's button or a box's focused one
// whatever modifiers are held: the page's handler and a focused button take them all. Escape clicks a page's
// cancel button whatever modifiers are held; a box cancels on plain Escape only, so the repeats of Escape with
// a modifier dropped there would have done nothing. Alt and a character clicks the control that carries it.
// On a button, check box or option any other key clicks (Space, on its release; a box's button's letter) or
// does nothing.
bool Clicks(const QKeyEvent& key, const QObject* to)
{
    const int code = key.key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape || AltAndACharacter(key)) return true;
    return qobject_cast<const QAbstractButton*>(to) && !Moves(code) && !IsModifier(code);
}

// Longer than the delay before a held key's first repeat on any keyboard set up for people: a press of the
// key last pressed, with no release seen since or flagged a repeat, is one within it. Beyond it, a release
// this program never saw (the key let go over another program's window) keeps no later press out.
constexpr unsigned long long RepeatWithinMs = 2000;

}  // namespace

// The platform's repeat flag is not enough. On X11 Qt marks a repeat only when, at the release, it finds
// the matching press already queued for the same window: on a busy machine it has not come yet, and once
// the click put up a box or closed the page, the press comes to another window. The repeat is then a plain
// release and press. So the events themselves tell: a press with the timestamp of the release of the same
// key just before it (the pair an X server sends for each repeat), or a press of the key last pressed with
// no release since (a server's detectable repeat). Nor is the flag always right: on X11 Qt flags the next
// press of a key whose release it never saw (let go over another program's window), however late it comes,
// so a flagged press is a repeat only as soon after the key's last press as a repeat comes. Events without
// a timestamp (made by a program, not a window system) are taken by their flag alone.
bool StrayAccessKeys::Repeats(const QKeyEvent& key)
{
    const int code = key.key();
    const unsigned long long at = key.timestamp();
    if (at == 0 || code == 0 || code == Qt::Key_unknown || IsModifier(code)) return key.isAutoRepeat();
    const bool sameKey = code == last_.key;
    // One press comes here more than once: as the shortcut override, as the key press, again for each parent
    // it is handed on to, and unflagged once more where the flag was wrong.
    if (sameKey && !last_.released && at == last_.pressedAt) return last_.repeat;
    const bool soon = sameKey && at >= last_.pressedAt && at - last_.pressedAt <= RepeatWithinMs;
    const bool repeat = (sameKey && last_.released && at == last_.releasedAt) ||
                        (soon && (key.isAutoRepeat() || !last_.released));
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
    // A press the platform flagged that is none goes on unflagged: a button takes a flagged Space as a repeat
    // and stays up, and its release then clicks nothing. The copy goes up the parents as the press would.
    if (press && !repeat && key->isAutoRepeat()) {
        QKeyEvent fresh(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), key->text(), false, key->count(), key->device());
        fresh.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(watched, &fresh);
        key->accept();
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

#include "platform/AccessKeys.h"

#include "platform/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

namespace zelk {

bool DisabledAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    // An enabled button takes its key as a shortcut before any key press is delivered, so a press
    // that arrives here found no enabled button for it.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    auto* page = qobject_cast<Page*>(static_cast<QWidget*>(watched)->window());
    if (!page) return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key->key())));
    for (const QAbstractButton* b : page->findChildren<QAbstractButton*>())
        if (QKeySequence::mnemonic(b->text()) == pressed) return true;
    return false;
}

void IgnoreDisabledAccessKeys()
{
    static QPointer<DisabledAccessKeys> installed;
    if (installed) return;
    installed = new DisabledAccessKeys(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace zelk

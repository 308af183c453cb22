#pragma once
// An access key (Alt and the underlined letter of a button's caption) whose buttons are all disabled
// does nothing. Without this the key reaches the focused box, which types the letter.
#include <QObject>

namespace zelk {

class DisabledAccessKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs DisabledAccessKeys on the application; once, whatever the number of calls.
void IgnoreDisabledAccessKeys();

}  // namespace zelk

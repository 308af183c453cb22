#pragma once
// Alt and a letter that no enabled button, check box or option takes as its access key does nothing on a
// page. Without this the focused box types the letter ("/home" turned into "/homeb"), and a list or combo
// box picks the entry it begins with. And a key that clicks (Return, Enter, Escape, an access key) held
// down clicks once, on a page or a message box.
#include <QObject>

namespace zelk {

class StrayAccessKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs StrayAccessKeys on the application; once, whatever the number of calls.
void IgnoreStrayAccessKeys();

}  // namespace zelk

#pragma once
// Alt and a letter that no enabled button, check box or option takes as its access key does nothing on a
// page. Without this the focused box types the letter ("/home" turned into "/homeb"), and a list or combo
// box picks the entry it begins with. And a key that clicks (Return, Enter, Escape, an access key) held
// down clicks once, on a page or a message box.
#include <QObject>

class QKeyEvent;

namespace zelk {

class StrayAccessKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a key press (or the shortcut override that comes first) is a repeat of a key held down.
    bool Repeats(const QKeyEvent& key);
    void Released(const QKeyEvent& key);

    // The key last pressed: a window system repeats only the key pressed last.
    struct Held {
        int key = 0;
        unsigned long long pressedAt = 0;
        bool released = false;
        unsigned long long releasedAt = 0;
        bool repeat = false;  // what its last press was judged
    } last_;
};

// Installs StrayAccessKeys on the application; once, whatever the number of calls.
void IgnoreStrayAccessKeys();

}  // namespace zelk

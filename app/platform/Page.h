#pragma once
// Base of every window of the program. Positions and sizes are given in twips (15 twips = 1 pixel).
#include "platform/ActionOption.h"
#include "platform/SafetyNet.h"
#include "platform/Vb.h"

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelk {

class App;
class Module1;
class Messages;
struct Services;

class Page : public QWidget {
    Q_OBJECT
public:
    Page(App& app, const char* name, const QString& caption, int widthTwips, int heightTwips);

    // The opening step; runs once, when the page is created.
    virtual void Load() {}
    // Runs each time the registry shows the page, whether it was open or not.
    virtual void Raised() {}

    App& app() { return app_; }
    Module1& m();
    Services& services();
    Messages& messages();

    void SetDefaultButton(QPushButton* b) { defaultButton_ = b; }
    void SetCancelButton(QPushButton* b) { cancelButton_ = b; }

    // True while a long action runs: the page refuses to close.
    bool Busy() const { return busy_ > 0; }

    // Runs pending paint events but no user input: clicks wait until the work is done, and one that comes
    // due meanwhile (an access key's) does nothing.
    static void LetPaint();

protected:
    // Every handler a page connects runs inside the safety net: these hide QObject::connect in pages.
    template <class Sender, class Signal, class Receiver, class Handler>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, const Receiver* receiver, Handler handler,
                                    Qt::ConnectionType type = Qt::AutoConnection)
    {
        return QObject::connect(sender, signal, receiver,
                                Guarded(app_, sender, const_cast<Receiver*>(receiver), std::move(handler)), type);
    }
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection connect(const Sender* sender, Signal signal, Handler handler)
    {
        return connect(sender, signal, this, std::move(handler));
    }

    QPushButton* MakeButton(const char* name, const QString& caption, int left, int top, int width, int height);
    QLabel* MakeLabel(const char* name, const QString& caption, int left, int top, int width, int height);
    QLineEdit* MakeText(const char* name, int left, int top, int width, int height, int maxLength = 0);
    QCheckBox* MakeCheck(const char* name, const QString& caption, int left, int top, int width, int height);
    ActionOption* MakeOption(const char* name, const QString& caption, int left, int top, int width, int height);
    // A list box that keeps to whole rows of its font within the given height (platform/ListBox.h).
    QListWidget* MakeList(const char* name, int left, int top, int width, int height);
    QComboBox* MakeCombo(const char* name, int left, int top, int width, int height);
    QFrame* MakeLine(const char* name, int x1, int y1, int x2, int y2);
    static void Place(QWidget* w, int left, int top, int width, int height);

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    friend class BusyScope;

private:
    App& app_;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int busy_ = 0;
};

// While alive: the page is marked busy (it cannot be closed) and its buttons take no clicks.
class BusyScope {
public:
    explicit BusyScope(Page& page);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Page& page_;
};

}  // namespace zelk

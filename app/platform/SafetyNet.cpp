#include "platform/SafetyNet.h"

#include "AppShell.h"
#include "platform/QtText.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <vector>

namespace zelk {

namespace {

int paintTurns = 0;  // LetPaintEvents running now

// How deep in event loops the program runs now: Qt's (a message box's exec) and its own paint turns.
int LoopDepth() { return QThread::currentThread()->loopLevel() + paintTurns; }

// The loop depth each running action started at, innermost last.
std::vector<int> running;

}  // namespace

void LetPaintEvents()
{
    ++paintTurns;
    struct Done {
        ~Done() { --paintTurns; }
    } done;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool RunGuarded(App& app, const std::function<void()>& action, const QObject* source)
{
    const int depth = LoopDepth();
    if (!running.empty() && depth > running.back()) return false;
    // Asked for by no running action: by the operator, on a window that must still be shown. An action's own
    // code may still work a page it has not shown yet, or has hidden.
    const auto* control = source && source->isWidgetType() ? static_cast<const QWidget*>(source) : nullptr;
    if (running.empty() && control && !control->window()->isVisible()) return false;
    running.push_back(depth);
    struct Ended {
        ~Ended() { running.pop_back(); }
    } ended;
    QString text;
    try {
        action();
        return true;
    } catch (const PageNotOpened&) {
        return false;
    } catch (const FileError& e) {
        text = ErrorText(e);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ZELK: an action stopped on an unexpected error: %s\n", e.what());
        text = QStringLiteral("An unexpected error stopped this action: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        std::fprintf(stderr, "ZELK: an action stopped on an unexpected error of unknown type\n");
        text = QStringLiteral("An unexpected error stopped this action: of unknown type");
    }
    // Outside the catch: the message box runs its own event loop. Still inside the action: a click let in
    // meanwhile stays out.
    app.services().messages->Show(text, Messages::Icon::Exclamation);
    return false;
}

}  // namespace zelk

#include "platform/SafetyNet.h"

#include "AppShell.h"
#include "platform/QtText.h"

#include <cstdio>
#include <exception>

namespace zelk {

bool RunGuarded(App& app, const std::function<void()>& action)
{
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
    // Outside the catch: the message box runs its own event loop, which may enter the net again.
    app.services().messages->Show(text, Messages::Icon::Exclamation);
    return false;
}

}  // namespace zelk

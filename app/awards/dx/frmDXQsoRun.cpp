/*
 * Runs the DX contact list computation for a page. It reads the country table, finds the
 * operator's own country from the call, then lets DxQsoList walk the member files while a progress
 * callback updates two optional labels. Both failure paths show a message on the page and return
 * no list.
 */
#include "awards/dx/frmDXQsoRun.h"

#include "App.h"
#include "store/FileError.h"
#include "platform/Page.h"
#include "platform/QtText.h"
#include "platform/Controls.h"

#include <QLabel>

namespace zelk {

namespace {
constexpr int PaintEveryMs = 200;

// Adds a leading blank, so 7 shows as " 7".
QString Numbered(int n) { return QStringLiteral(" ") + QString::number(n); }

void Show(QLabel* label, int n)
{
    if (label) label->setText(Numbered(n));
}
}  // namespace

std::optional<DxQsoLines> RunDxQsos(Page& page, const std::string& myCall, DxQsoLayout layout,
                                                  QLabel* fileNo, QLabel* lineNo, const std::function<void()>& letPaint)
{
    const std::string& folder = page.m().Folder();
    std::vector<std::string> entries;
    const std::string problem = LoadQsoCountryTable(folder, entries);
    if (!problem.empty()) {
        page.messages().Show(QString::fromStdString(problem), Messages::Icon::Exclamation);
        return std::nullopt;
    }
    const CountryTable table(std::move(entries), DxVariant::Application);
    const std::string own = FindOwnCountry(table, myCall);

    PaintThrottle paint(PaintEveryMs);
    int shownFile = 0;
    int lastLine = 0;
    // A new file number repaints at once. Within the same file, the line label updates only when
    // PaintThrottle says 200 ms have passed, though lastLine is recorded on every call.
    auto progress = [&](int file, int line) {
        lastLine = line;
        if (file != shownFile) {
            shownFile = file;
            Show(fileNo, file);
        } else if (!paint.Due()) {
            return;
        }
        Show(lineNo, line);
        letPaint();
        paint.Restart();
    };
    try {
        DxQsoLines list = DxQsoList(folder, table, own, layout, progress);
        // The throttle may have skipped the last lines, so the final line number is shown once
        // more. shownFile 0 means no progress was reported, and the label is left as it was.
        if (shownFile != 0) Show(lineNo, lastLine);
        return list;
    } catch (const FileError& e) {
        page.messages().Show(ErrorText(e) + QStringLiteral("\n\nThe DX QSOs were not listed."),
                             Messages::Icon::Exclamation);
        return std::nullopt;
    }
}

}  // namespace zelk

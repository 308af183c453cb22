/*
 * Gives the DX counting pages their own country table, loaded from country.dat, and a counting run
 * shown in progress labels. LoadCountryTable must run before Count, because Count reads table_. A
 * failed load leaves an empty table and HasTable false. Count computes the countries for a band,
 * writes the worked file, and returns them, or nothing after a read error.
 */
#include "awards/dx/frmDXCountingPage.h"

#include "App.h"
#include "store/FileError.h"
#include "platform/QtText.h"
#include "platform/Controls.h"

#include <QLabel>

namespace zelk {

DxCountingPage::DxCountingPage(App& app, const char* name, const QString& caption, int widthTwips, int heightTwips,
                               DxVariant variant)
    : Page(app, name, caption, widthTwips, heightTwips), variant_(variant), table_({}, variant)
{
}

void DxCountingPage::LoadCountryTable()
{
    // Cleared first so a page whose earlier load succeeded reports false if this read fails.
    hasTable_ = false;
    const std::string path = m().ProgramFile(CountryFileName);
    std::vector<std::string> entries;
    try {
        entries = ReadCountryFile(path);
    } catch (const FileError& e) {
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QString::fromStdString(MissingCountryTableText(m().Folder())), Messages::Icon::Exclamation);
        else
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        // Emptied rather than kept from an earlier load, so no count can use stale entries.
        table_ = CountryTable({}, variant_);
        return;
    }
    // Built before the entries are moved into the table, which may leave entries empty.
    const std::string malformed = MalformedEntriesText(MalformedEntries(entries, variant_));
    table_ = CountryTable(std::move(entries), variant_);
    hasTable_ = true;
    // Shown after the table is in place: broken entries warn but do not stop counting.
    if (!malformed.empty()) messages().Show(ToQ(malformed), Messages::Icon::Exclamation);
}

std::optional<DxCountries> DxCountingPage::Count(const std::string& band, QLabel* status, QLabel* fileNo,
                                                 QLabel* lineNo)
{
    BusyScope busy(*this);
    // A change of file number repaints at once; line-number updates within one file are held back
    // until the throttle is due.
    PaintThrottle paint(50);
    int shownFile = 0;
    auto progress = [&](int file, int line) {
        if (file != shownFile) {
            shownFile = file;
            status->setText(QStringLiteral("WORKING:"));
            fileNo->setText(QString::number(file));
        } else if (!paint.Due()) {
            return;
        }
        lineNo->setText(QString::number(line));
        paint.Paint();
    };
    try {
        DxCountries countries = Calculate(m().Folder(), table_, band, progress);
        WriteWorkedFile(m().Folder(), countries);
        return countries;
    } catch (const FileError& e) {
        for (QLabel* l : {status, fileNo, lineNo}) l->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe countries were not counted."), Messages::Icon::Exclamation);
        return std::nullopt;
    }
}

}  // namespace zelk

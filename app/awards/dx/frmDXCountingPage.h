#pragma once
// What the two pages that count DX countries share: their own country table, loaded when they open, and
// the run with its progress labels.
#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"
#include "platform/Page.h"

#include <optional>
#include <string>

class QLabel;

namespace zelk {

class DxCountingPage : public Page {
    Q_OBJECT
public:
    DxCountingPage(App& app, const char* name, const QString& caption, int widthTwips, int heightTwips,
                   DxVariant variant);

    const CountryTable& Table() const { return table_; }
    // False when country.dat was missing or unreadable as the page opened: the page cannot count.
    bool HasTable() const { return hasTable_; }

protected:
    // Reads country.dat; a missing or unreadable file, and entries that break the format, are said in a
    // message.
    void LoadCountryTable();
    // One run on band, shown in the three labels (status, file number, line number); none after a message
    // when a member file cannot be read whole (the labels are then cleared). The page is busy meanwhile:
    // only paint events run.
    std::optional<DxCountries> Count(const std::string& band, QLabel* status, QLabel* fileNo, QLabel* lineNo);

private:
    DxVariant variant_;
    CountryTable table_;
    bool hasTable_ = false;
};

}  // namespace zelk

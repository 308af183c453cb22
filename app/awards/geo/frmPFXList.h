#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

// The prefix award file of the chosen band as a list, with its total points.
class frmPFXList : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmPFXList";
    explicit frmPFXList(App& app);
    void Load() override;

    // Reads the award file of BandIndex afresh and shows it.
    void ShowAwardFile();

    const std::vector<std::string>& FileLines() const { return lines_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QListWidget* List1;
    QPushButton* Command1;

private:
    std::vector<std::string> lines_;  // its own copy of the file, whatever other pages read meanwhile
};

// The award file's lines, or none after saying why: not created yet (missing or empty), or not
// readable (named with the reason).
bool ReadPrefixAwardFile(Page& page, const std::string& path, std::vector<std::string>& lines);

}  // namespace zelk

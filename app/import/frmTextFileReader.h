#pragma once
#include "import/frmRosterReader.h"

namespace zelk {

// Reads the full roster data list into the member files: new members and every rank and join date.
class frmTextFileReader : public MemberListReaderPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmTextFileReader";
    explicit frmTextFileReader(App& app);
};

}  // namespace zelk

#pragma once
#include "import/frmRosterReader.h"

namespace zelk {

// Reads the roster list into the member files: new members without dates, and the number of a present
// member who holds a rank or join date.
class frmZelkListReader : public MemberListReaderPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmZelkListReader";
    explicit frmZelkListReader(App& app);
};

}  // namespace zelk

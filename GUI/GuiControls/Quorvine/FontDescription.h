// The list font as the toolkit's string table describes it: face name (string 9900), character set (9901)
// and height (9910).
#pragma once

#include "toolkit/Components.h"

namespace quorvine {

// The text of one toolkit string: E_INVALIDARG without the service; the failure of the lookup otherwise.
HRESULT LoadToolkitString(IULQStringTable* service, int32_t number, Bstr& text);

class FontDescription {
public:
    static constexpr int32_t FaceNameString = 9900, CharSetString = 9901, HeightString = 9910;

    // Borrowed: the control keeps the table alive while the font is built.
    void SetObjectTable(IULQObjectTable* table) { table_ = table; }
    // Raises the failure to take the string service; a string that cannot be read leaves its field 0 or empty.
    void BuildLogFont(LOGFONTA& font) const;

private:
    IULQObjectTable* table_ = nullptr;
};

}  // namespace quorvine

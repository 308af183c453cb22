// Owners of the control's two GDI objects: the background brush and the list font.
#pragma once

#include "platform/Window.h"

namespace quorvine {

class BrushHolder {
public:
    BrushHolder() = default;
    BrushHolder(const BrushHolder&) = delete;
    BrushHolder& operator=(const BrushHolder&) = delete;
    virtual ~BrushHolder() { Delete(); }

    // Replaces the held brush by a solid one of the colour.
    void Create(COLORREF colour) {
        Delete();
        brush_ = CreateSolidBrush(colour);
    }
    void Delete() {
        if (brush_) DeleteObject(brush_);
        brush_ = nullptr;
    }
    HBRUSH Handle() const { return brush_; }

private:
    HBRUSH brush_ = nullptr;
};

class FontHolder {
public:
    FontHolder() = default;
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;
    virtual ~FontHolder() { Delete(); }

    // The font made before is deleted, so a list made anew after a deactivation leaks none.
    void Create(const LOGFONTA& font) {
        Delete();
        logFont_ = font;
        font_ = CreateFontIndirectA(&logFont_);
    }
    void Delete() {
        if (font_) DeleteObject(font_);
        font_ = nullptr;
    }
    HFONT Handle() const { return font_; }
    const LOGFONTA& LogFont() const { return logFont_; }

private:
    HFONT font_ = nullptr;
    LOGFONTA logFont_{};
};

}  // namespace quorvine

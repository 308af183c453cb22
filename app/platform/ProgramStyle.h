#pragma once
// The program's look over the platform's style: a coloured button is drawn flat in its colour (the
// platform paints a gradient that washes pale colours out), a wrapped text shows a path whole and its
// whole message, a disabled caption is a grey that reads on what it is drawn on, and an access-key
// underline keeps clear of its letter.
#include <QProxyStyle>

namespace zelk {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Makes ProgramStyle the application's style; once, whatever the number of calls.
void UseProgramStyle();

// The text with its paths kept together: a path (a "/" at the start, after a blank or after "(",
// to the next blank, or to the closing ")" when "(" opened it) may break only after one of its
// folder separators other than the first. Invisible joiners do it; what the text says is unchanged.
QString PathBreaks(const QString& text);

// font, or a smaller one (down to 7 points) in which text drawn with flags fits rect on device.
QFont FittingFont(QFont font, const QRect& rect, int flags, const QString& text, const QPaintDevice* device);

// A grey for the text of a disabled box that reads well on its background.
QColor DisabledTextOn(const QColor& background);

// A grey for the caption of a disabled button, option, check box or label: the palest (on a dark
// background the darkest) that keeps a contrast of 3.5 to 1 with background, so it is legible and
// still plainly greyed beside the enabled captions.
QColor DisabledCaptionOn(const QColor& background);

}  // namespace zelk

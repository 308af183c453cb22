#pragma once
// The program's look over the platform's style: a coloured button is drawn flat in its colour (the
// platform paints a gradient that washes pale colours out), and a wrapped text shows a path whole
// and its whole message.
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

}  // namespace zelk

#include "platform/ProgramStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace zelk {

namespace {

const QChar WordJoiner(0x2060);
const QChar ZeroWidthSpace(0x200B);

// Where a path that starts at from ends (one past its last character).
qsizetype PathEnd(const QString& text, qsizetype from)
{
    const bool parenthesised = from > 0 && text[from - 1] == QLatin1Char('(');
    if (parenthesised) {
        for (qsizetype j = from; j < text.size(); ++j)
            if (text[j] == QLatin1Char(')') && (j + 1 == text.size() || text[j + 1].isSpace())) return j;
    }
    qsizetype j = from;
    while (j < text.size() && !text[j].isSpace()) ++j;
    return j;
}

bool StartsPath(const QString& text, qsizetype i)
{
    return text[i] == QLatin1Char('/') && (i == 0 || text[i - 1].isSpace() || text[i - 1] == QLatin1Char('('));
}

double Luminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double FromLinear(double v) { return v <= 0.03928 / 12.92 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

// The text without its access-key marks, and where its key letter is (-1: none).
int AccessKey(const QString& text, QString* plain)
{
    int key = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text[i] != QLatin1Char('&') && key < 0) key = static_cast<int>(plain->size());
        }
        *plain += text[i];
    }
    return key;
}

// The platform draws the underline where the font puts it, which at larger bold sizes runs into the
// letter; this one goes one clear row below the letter's lowest ink.
void DrawAccessKeyUnderline(QPainter* painter, const QRect& rect, int flags, const QString& text, const QColor& colour)
{
    QString plain;
    const int key = AccessKey(text, &plain);
    if (key < 0) return;
    const QFontMetrics fm(painter->font(), painter->device());
    const QFontMetricsF fmf(painter->font(), painter->device());
    const QRectF drawn = fmf.boundingRect(QRectF(rect), (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic, text);
    const QString letter = plain.mid(key, 1);
    const int left = qRound(drawn.left() + fmf.horizontalAdvance(plain.left(key)));
    const int width = qRound(fmf.horizontalAdvance(letter));
    // The baseline lands on a whole pixel one way or the other: count on the lower one.
    const double lowestInk = drawn.top() + fmf.ascent() + std::max(0.0, fmf.tightBoundingRect(letter).bottom());
    const int top = std::max(static_cast<int>(std::ceil(lowestInk)) + 1,
                             qRound(drawn.top() + fmf.ascent() + fmf.underlinePos()));
    painter->fillRect(QRect(left, top, width, std::max(1, fm.lineWidth())), colour);
}

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const bool coloured = element == PE_PanelButtonCommand && qobject_cast<const QAbstractButton*>(widget) &&
                          widget->property("BackColor").isValid();
    if (!coloured) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor face = option->palette.color(QPalette::Button);
    const bool pressed = option->state & (State_Sunken | State_On);
    const bool focused = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(focused ? option->palette.color(QPalette::Highlight) : face.darker(170));
    painter->setBrush(pressed ? face.darker(120) : face);
    painter->drawRoundedRect(r, 2, 2);
    painter->restore();
}

void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& givenPalette,
                                bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    QPalette palette = givenPalette;
    if (!enabled && textRole != QPalette::NoRole) {
        // The platform's disabled grey is pale on any light colour, and a caption given its own colour
        // keeps it when disabled; either way a disabled caption must be a grey that reads.
        const QColor behind = palette.color(QPalette::Disabled, textRole == QPalette::ButtonText ? QPalette::Button
                                                                                                 : QPalette::Window);
        const QColor grey = DisabledCaptionOn(behind);
        palette.setColor(QPalette::Disabled, textRole, grey);
        palette.setColor(palette.currentColorGroup(), textRole, grey);
    }
    const bool singleLine = !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'));
    if ((flags & Qt::TextShowMnemonic) && singleLine && !text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic, palette,
                                  enabled, text, textRole);
        const QColor colour = textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
        DrawAccessKeyUnderline(painter, rect, flags, text, colour);
        return;
    }
    if (!(flags & Qt::TextWordWrap) || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QString shown = PathBreaks(text);
    painter->save();
    // A message longer than its room gets a smaller font rather than losing its ends.
    painter->setFont(FittingFont(painter->font(), rect, flags, shown, painter->device()));
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
    painter->restore();
}

void UseProgramStyle()
{
    if (qobject_cast<ProgramStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ProgramStyle);
}

QString PathBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        if (!StartsPath(text, i)) {
            out += text[i++];
            continue;
        }
        const qsizetype end = PathEnd(text, i);
        for (qsizetype k = i; k < end; ++k) {
            out += text[k];
            if (k + 1 == end) break;
            out += text[k] == QLatin1Char('/') && k != i ? ZeroWidthSpace : WordJoiner;
        }
        i = end;
    }
    return out;
}

QFont FittingFont(QFont font, const QRect& rect, int flags, const QString& text, const QPaintDevice* device)
{
    auto fits = [&] {
        const QRect needed = QFontMetrics(font, device).boundingRect(rect, flags, text);
        return needed.height() <= rect.height() && needed.width() <= rect.width();
    };
    while (font.pointSizeF() > 7 && !fits()) font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

QColor DisabledTextOn(const QColor& background)
{
    // A contrast of at least 4.5 to 1 on white, pale yellow and full yellow alike; light grey on dark.
    return Luminance(background) > 0.35 ? QColor(0x60, 0x60, 0x60) : QColor(0xB0, 0xB0, 0xB0);
}

QColor DisabledCaptionOn(const QColor& background)
{
    constexpr double ratio = 3.5;
    const double behind = Luminance(background);
    // against black and white: the side with the more room takes the grey
    const bool dark = (behind + 0.05) / 0.05 >= 1.05 / (behind + 0.05);
    const double grey = dark ? (behind + 0.05) / ratio - 0.05 : ratio * (behind + 0.05) - 0.05;
    const int v = static_cast<int>(std::floor(FromLinear(std::clamp(grey, 0.0, 1.0)) * 255 + (dark ? 0 : 0.999)));
    return QColor(v, v, v);
}

}  // namespace zelk

/*
 * Turns colour values in the &HBBGGRR form, or &H800000nn system colours, into Qt colours, maps
 * font names onto installed families, and paints widgets with those colours. SetBackColor and
 * SetForeColor write the widget's palette and keep the raw value in the "BackColor" or "ForeColor"
 * property, which BackColor and ForeColor read back, falling back to the system colour constants.
 * SetBackColor derives a disabled text colour only while no "ForeColor" property exists, so a fore
 * colour set first keeps its own.
 */
#include "platform/Vb.h"

#include "platform/ProgramStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

namespace zelk {

QColor VbColor(std::uint32_t c)
{
    // A set high bit marks a system colour picked by the low byte: 0x05 (WindowBack) gives Base,
    // 0x08 and 0x12 (WindowText) the text colour, and any other, ButtonFace among them, Window.
    if (c & 0x80000000u) {
        QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08:
        case 0x12: return pal.color(QPalette::WindowText);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red sits in the lowest byte: Orange 0x0066CC gives red 0xCC, green 0x66, blue 0x00.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont VbFont(const QString& name, double size, bool bold, bool italic)
{
    QString family = name;
    QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
    // Matches ignore letter case; a name not listed is used unchanged as the family.
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        family = QStringLiteral("Liberation Sans");
    } else if (name.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0) {
        family = QStringLiteral("Liberation Sans");
        // Black weight replaces the bold flag for this face.
        weight = QFont::Black;
    } else if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("Lucida Console"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
        family = QStringLiteral("Liberation Mono");
    } else if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        family = QStringLiteral("Liberation Serif");
    }
    QFont f(family);
    f.setPointSizeF(size);
    f.setWeight(weight);
    f.setItalic(italic);
    return f;
}

void SetBackColor(QWidget* w, std::uint32_t c)
{
    QPalette pal = w->palette();
    QColor col = VbColor(c);
    // Text boxes, lists and plain text edits paint their background with Base, other widgets with
    // Window.
    bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w);
    pal.setColor(input ? QPalette::Base : QPalette::Window, col);
    if (input && !w->property("ForeColor").isValid()) pal.setColor(QPalette::Disabled, QPalette::Text, DisabledTextOn(col));
    // Buttons draw their face with the Button role, so it gets the colour too.
    if (qobject_cast<QAbstractButton*>(w)) pal.setColor(QPalette::Button, col);
    w->setPalette(pal);
    // Without this a plain widget does not paint the Window colour behind itself.
    w->setAutoFillBackground(true);
    // The raw value is kept, not the converted colour, so a system colour reads back as its
    // &H800000nn value.
    w->setProperty("BackColor", static_cast<uint>(c));
}

void SetForeColor(QWidget* w, std::uint32_t c)
{
    QPalette pal = w->palette();
    QColor col = VbColor(c);
    pal.setColor(QPalette::WindowText, col);
    pal.setColor(QPalette::Text, col);
    pal.setColor(QPalette::ButtonText, col);
    w->setPalette(pal);
    w->setProperty("ForeColor", static_cast<uint>(c));
}

std::uint32_t BackColor(const QWidget* w)
{
    QVariant v = w->property("BackColor");
    if (v.isValid()) return v.toUInt();
    bool input = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
                 qobject_cast<const QPlainTextEdit*>(w);
    // With no property, the defaults match the system colours the palette starts with for each
    // kind of widget.
    return input ? WindowBack : ButtonFace;
}

std::uint32_t ForeColor(const QWidget* w)
{
    QVariant v = w->property("ForeColor");
    return v.isValid() ? v.toUInt() : WindowText;
}

}  // namespace zelk

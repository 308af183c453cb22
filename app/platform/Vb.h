#pragma once
// Colours, fonts and sizes in the units the pages are described in.
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QWidget;

namespace zelk {

constexpr std::uint32_t ButtonFace = 0x8000000F;  // the button-face system colour (forms, labels)
constexpr std::uint32_t WindowText = 0x80000012;  // button text
constexpr std::uint32_t WindowBack = 0x80000005;  // the window-background system colour (text boxes)
constexpr std::uint32_t Yellow = 0x00FFFF;
constexpr std::uint32_t LightGreen = 0x80FF80;

inline int Px(int twips) { return (twips + 7) / 15; }

// &HBBGGRR, or a system colour (&H800000nn).
QColor VbColor(std::uint32_t bbggrr);
// "Arial" is Liberation Sans, "Courier New" and "Lucida Console" Liberation Mono; size in points.
QFont VbFont(const QString& name, double size, bool bold = false, bool italic = false);

// The colour is also kept as the property "BackColor" / "ForeColor" (the &HBBGGRR value), which the
// tests read back.
void SetBackColor(QWidget* w, std::uint32_t bbggrr);
void SetForeColor(QWidget* w, std::uint32_t bbggrr);
std::uint32_t BackColor(const QWidget* w);
std::uint32_t ForeColor(const QWidget* w);

}  // namespace zelk

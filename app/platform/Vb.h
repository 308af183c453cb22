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
// The pages' colours, one name each (&HBBGGRR).
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t DeepRed = 0x0000C0;
constexpr std::uint32_t DarkRed = 0x000080;
constexpr std::uint32_t LightRed = 0x8080FF;
constexpr std::uint32_t PaleRed = 0xC0C0FF;
constexpr std::uint32_t Blue = 0xFF0000;
constexpr std::uint32_t DarkBlue = 0x800000;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t LightGreen = 0x80FF80;
constexpr std::uint32_t PaleGreen = 0xC0FFC0;
constexpr std::uint32_t Yellow = 0x00FFFF;
constexpr std::uint32_t LightYellow = 0x80FFFF;
constexpr std::uint32_t PaleYellow = 0xC0FFFF;
constexpr std::uint32_t PaleCyan = 0xFFFFC0;
constexpr std::uint32_t Peach = 0xC0E0FF;
constexpr std::uint32_t Orange = 0x0066CC;
constexpr std::uint32_t Brown = 0x0040C0;
constexpr std::uint32_t Purple = 0xC000C0;
constexpr std::uint32_t White = 0xFFFFFF;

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

#pragma once
// The clock's stored colours: 32-bit colour values, red in the low byte (0x00BBGGRR),
// or a system colour: a high byte of 0xFF (or 0x80, as older files have it) and the system colour's
// index in the low byte. A system colour is always written in the 0xFF form.
#include <cstdint>

namespace tokei {

using TColor = uint32_t;

// Colours as the clock names them.
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr int kButtonFaceIndex = 15;
inline constexpr TColor clBtnFace = 0xFF000000u | kButtonFaceIndex;
inline constexpr int kSystemColourCount = 31;

// 0xRRGGBB, the order the window toolkit uses.
using Rgb = uint32_t;

// The system colour index of a value (0 to 30), or -1 for a plain colour.
int systemColourIndex(TColor value);
// The colour to paint for a stored value; system colours take the desktop's usual look.
Rgb toRgb(TColor value);
// The stored value of a painted colour.
TColor fromRgb(Rgb rgb);
// The value as it is written: a system colour in the 0xFF form, other values unchanged.
TColor normalised(TColor value);

} // namespace tokei

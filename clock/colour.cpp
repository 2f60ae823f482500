/*
 * Turns stored colour values into paintable 0xRRGGBB and back. toRgb and normalised both ask
 * systemColourIndex first, and only a value it answers with -1 is handled as plain red, green and
 * blue.
 */
#include "clock/colour.h"

namespace tokei {

namespace {
// The desktop's usual look of the system colours, by index (scroll bar ... menu bar).
constexpr Rgb kSystemColours[kSystemColourCount] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x0078D7, 0xF0F0F0,
};
} // namespace

int systemColourIndex(TColor value)
{
    const uint32_t high = value >> 24;
    if (high != 0xFF && high != 0x80) return -1;
    const uint32_t index = value & 0xFFFFFF;
    // The whole low 24 bits must be an index, so 0x8000000F gives 15 and paints as 0xF0F0F0, while
    // 0xFF00001F (31) gives -1 and counts as a plain colour.
    return index < uint32_t(kSystemColourCount) ? int(index) : -1;
}

Rgb toRgb(TColor value)
{
    const int index = systemColourIndex(value);
    if (index >= 0) return kSystemColours[index];
    const uint32_t r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

TColor fromRgb(Rgb rgb)
{
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r | (g << 8) | (b << 16);
}

TColor normalised(TColor value)
{
    const int index = systemColourIndex(value);
    return index >= 0 ? (0xFF000000u | uint32_t(index)) : value;
}

} // namespace tokei

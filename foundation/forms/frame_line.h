#pragma once
// When a control's drawn frame shows: its line stands apart from the field inside it by
// kFrameContrast at least, in some channel. The programs' style draws an editable drop-down or a
// spin box from its parts where the running style's own frame does not show by this rule, and the
// walks find a frame not drawn by the same rule, at every size of the control.
#include <QRgb>

#include <algorithm>
#include <cstdlib>

namespace foundation {

// Adwaita-Dark's frames stand 18 levels from their field (13 when disabled), a bare field 0.
inline constexpr int kFrameContrast = 10;

// How far apart two colours are: the largest difference of a channel.
inline int channelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

inline bool frameLineShows(QRgb line, QRgb field)
{
    return channelDistance(line, field) >= kFrameContrast;
}

} // namespace foundation

#pragma once
// The progress bar of a scan moves by one per block and is repainted at once: the scan runs on the
// window's thread without the event loop, so the bar would not move on screen otherwise.
#include "statistics/flag_counts.h"

#include <QProgressBar>

namespace statistics {

inline BlockProgress advanceOnEveryBlock(QProgressBar* bar)
{
    return [bar](int) {
        bar->setValue(bar->value() + 1);
        bar->repaint();
    };
}

} // namespace statistics

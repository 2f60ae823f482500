#include "foundation/forms/layout_room.h"

#include <QLayout>
#include <QWidget>

namespace foundation {

namespace {

// Whether each control the layout places, in it or in its nested layouts, has its least height.
bool controlsHaveTheirRoom(const QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (const QLayout* inner = item->layout()) {
            if (!controlsHaveTheirRoom(inner)) return false;
            continue;
        }
        const QWidget* w = item->widget();
        if (!w || item->isEmpty()) continue;
        const int least =
            item->hasHeightForWidth() ? item->heightForWidth(w->width()) : item->minimumSize().height();
        if (w->height() < least) return false;
    }
    return true;
}

} // namespace

void growToLayoutNeeds(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout) return;
    layout->activate();
    // No window needs more than twice its design's height; past that the layout is left as it is.
    const int design = window->height();
    for (int high = design; high <= 2 * design; ++high) {
        window->resize(window->width(), high);
        layout->setGeometry(window->rect());
        if (controlsHaveTheirRoom(layout)) return;
    }
    window->resize(window->width(), design);
    layout->setGeometry(window->rect());
}

} // namespace foundation

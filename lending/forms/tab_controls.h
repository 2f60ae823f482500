#pragma once
// What the lending window's tabs build alike: the four scroll labels beside a grid, and Enter in
// an edit that runs a handler.
#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace lending {

// "＝▲▼＝" at (x, y) one below the other, named stem + Top, Up, Dwn, Btm, each running its handler.
void addScrollLabels(QWidget* page, int x, int y, const std::array<std::function<void()>, 4>& handlers,
                     const QString& stem);

// Enter in `edit` runs `handler` instead of reaching the edit.
void watchEnterKey(QLineEdit* edit, std::function<void()> handler);

} // namespace lending

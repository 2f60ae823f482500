#pragma once
// Whether a window shows its controls whole: every visible control that its parent places by hand
// lies inside the part of its parent that can be seen, that is not past the edge of the parent or
// of any panel, tab page or window area around it, not under a main window's status bar, and not
// under a status bar or a panel with a background of its own stacked above it. The parts of
// controls that place their own parts (a grid's views, a combo box's edit) are left out.
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace testsupport {

struct PlacementFault
{
    QString window;  // the window's class
    QString control; // its objectName, or its class under the nearest named parent
    QString where;   // "under the status bar", "under Pout1", "past TSkensa's edge"
    QRect geometry;  // the control in its parent's coordinates
    QRect seen;      // the bounds of what can be seen of that parent there, in the same coordinates
    int by = 0;      // pixels: how far it runs past the edge, or how far the covering panel reaches
};

// A control that the design lays under another on purpose. An empty control stands for every
// control that `where` names (the controls under a panel laid over them).
struct PlacementExemption
{
    QString window;
    QString control;
    QString where;
    QString reason;
};

// Whether the exemption names that fault.
bool exempts(const PlacementExemption& e, const PlacementFault& f);

// The window's faults as it stands now: the window shown, the tab pages and panels of the moment,
// less what the reduced states in force exempt.
QList<PlacementFault> controlsOutsideParents(QWidget* window);
QString describe(const PlacementFault& f);

// Collects the faults of one or more windows over a walk (each tab, each panel opened), those of
// their drop-downs' and spin boxes' parts too (control_parts.h), and, at
// finish(), fails for each fault that no exemption names and for each exemption of a window looked
// at that named no fault on the walk (the list stays the design's own).
class PlacementWalk
{
public:
    explicit PlacementWalk(QList<PlacementExemption> exemptions = {});
    void look(QWidget* window);
    void finish();

private:
    QList<PlacementExemption> m_exemptions;
    QList<bool> m_used;
    QList<QString> m_windows;
    QList<PlacementFault> m_faults;
};

// One look at the window and its verdict.
void expectControlsInside(QWidget* window, const QList<PlacementExemption>& exemptions = {});

} // namespace testsupport

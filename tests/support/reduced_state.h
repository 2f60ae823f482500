#pragma once
// A reduced state of a window that the design means to cut or cover (the clock minimised to its
// button, a panel shrunk or closed to its heading): the walk step that brings the state holds one
// while it looks. Its exemptions leave out what they name from the checks made while it lives, and
// only from those; each must name something found there, so the window's full state carries none.
#include "tests/support/layout_fit.h"
#include "tests/support/text_fit.h"

#include <QList>

namespace testsupport {

class ReducedState
{
public:
    explicit ReducedState(QList<FitExemption> texts, QList<PlacementExemption> placements = {});
    ~ReducedState();
    ReducedState(const ReducedState&) = delete;
    ReducedState& operator=(const ReducedState&) = delete;

    // What the states in force leave of one check's findings.
    static QList<TextMisfit> leaveOut(QList<TextMisfit> misfits);
    static QList<PlacementFault> leaveOut(QList<PlacementFault> faults);

private:
    QList<FitExemption> m_texts;
    QList<PlacementExemption> m_placements;
    QList<bool> m_textUsed;
    QList<bool> m_placementUsed;
    bool m_textsChecked = false;
    bool m_placementsChecked = false;
};

} // namespace testsupport

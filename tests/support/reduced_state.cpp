/*
 * Takes the findings that a reduced window is allowed out of the results of the text and placement
 * checks. Each live state stands in one shared list from its constructor to its destructor, and
 * leaveOut passes the findings through that list, marking the exemptions that matched. The
 * destructor fails the running test for an exemption that matched nothing, but only if leaveOut
 * ran for that kind of finding.
 */
#include "tests/support/reduced_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

// The states in force, the innermost last.
QList<ReducedState*>& statesInForce()
{
    static QList<ReducedState*> states;
    return states;
}

// Leaves out what `exemptions` name, marking each exemption that named something.
template <typename Finding, typename Exemption>
QList<Finding> withoutExempted(const QList<Finding>& found, const QList<Exemption>& exemptions,
                               QList<bool>& used)
{
    QList<Finding> left;
    for (const Finding& f : found) {
        bool exempt = false;
        // No break after a match: two exemptions naming the same finding are both marked, so
        // neither is reported as unused.
        for (qsizetype i = 0; i < exemptions.size(); ++i)
            if (exempts(exemptions[i], f)) exempt = used[i] = true;
        if (!exempt) left << f;
    }
    return left;
}

} // namespace

// The flags are sized from the members, as the parameters are already moved from; m_texts and
// m_placements must stay declared before them.
ReducedState::ReducedState(QList<FitExemption> texts, QList<PlacementExemption> placements)
    : m_texts(std::move(texts)), m_placements(std::move(placements)), m_textUsed(m_texts.size(), false),
      m_placementUsed(m_placements.size(), false)
{
    statesInForce() << this;
}

ReducedState::~ReducedState()
{
    statesInForce().removeOne(this);
    if (m_textsChecked)
        for (qsizetype i = 0; i < m_texts.size(); ++i)
            if (!m_textUsed[i])
                ADD_FAILURE() << "exempted in its state but whole: " << qPrintable(m_texts[i].window) << " "
                              << qPrintable(m_texts[i].control) << " \"" << qPrintable(m_texts[i].text)
                              << "\"";
    if (m_placementsChecked)
        for (qsizetype i = 0; i < m_placements.size(); ++i)
            if (!m_placementUsed[i])
                ADD_FAILURE() << "exempted in its state but whole: " << qPrintable(m_placements[i].window)
                              << " " << qPrintable(m_placements[i].control) << " "
                              << qPrintable(m_placements[i].where);
}

QList<TextMisfit> ReducedState::leaveOut(QList<TextMisfit> misfits)
{
    // Outermost first: a finding taken out here no longer reaches the inner states, nor marks
    // their exemptions.
    for (ReducedState* s : std::as_const(statesInForce())) {
        s->m_textsChecked = true;
        misfits = withoutExempted(misfits, s->m_texts, s->m_textUsed);
    }
    return misfits;
}

QList<PlacementFault> ReducedState::leaveOut(QList<PlacementFault> faults)
{
    for (ReducedState* s : std::as_const(statesInForce())) {
        s->m_placementsChecked = true;
        faults = withoutExempted(faults, s->m_placements, s->m_placementUsed);
    }
    return faults;
}

} // namespace testsupport

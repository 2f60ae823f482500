#pragma once
// The preparation panel of the main window apart from its widgets: the survey, the range and its
// recount, the required space, and the creation of a medium on the letter of the main drive box.
// Messages and the overwrite question go through the Prompter; the form shows the state kept here
// after each handler and repaints the progress bar at each step.
#include "stocktaking/drive_slots.h"
#include "stocktaking/preparation.h"

#include <QList>
#include <QString>

namespace stocktaking {

// What the program keeps for the whole run and the creation writes into the header.
struct ManagementState
{
    DriveSlots slots;
    int lastStatus = 0; // LastStatus: the result of the last reader or writer
    QString dateText;   // InitDateText
    int lastNumber = 0; // Lzmax: Ebase41, raised by the surveys
    QString schoolNumber = QStringLiteral("Lschoolnum");
    QString schoolName = QStringLiteral("Lschoolname");
    QString bookFormatText = QStringLiteral("Lbkbar");
};

// What the creation of a medium came to.
enum class MediumCreation {
    Created = 0,
    Stopped = -1,     // before anything was written (no drive, empty range, declined)
    WriteFailed = -2, // reported
};

class PreparationPanel
{
public:
    explicit PreparationPanel(ManagementState& state) : m_state(state) {}

    void BcheckClick();
    void CBhaniClick(bool ticked);
    void EstartnumEnter() { m_sumEnabled = true; }
    void EendnumEnter() { m_sumEnabled = true; }
    void EstartnumExit(const QString& text) { m_startText = NormalizedRangeText(text); }
    void EendnumExit(const QString& text) { m_endText = NormalizedRangeText(text); }
    void setRangeTexts(const QString& start, const QString& end);
    void BsumClick();
    void CBcopyfileClick(bool ticked);
    // Creates the medium on the letter that the main drive box's text names. `progressMaximum`
    // is told the bar's maximum first, `step` called once per step of the bar.
    struct Progress
    {
        std::function<void(int maximum)> start;
        std::function<void()> step;
        std::function<void()> finish;
    };
    [[nodiscard]] MediumCreation BBokClick(const QString& driveBoxText, const Progress& progress = {});

    int registeredTotal() const { return m_registeredTotal; }                             // Ltourokunum
    int itemsToCheck() const { return m_itemsToCheck; }                                   // Ltenkennum
    int itemsOnLoan() const { return m_itemsOnLoan; }                                     // Lkasidasinum
    const QList<int>& blocks() const { return m_blocks; }                                 // LBzentory
    int requiredSpaceKb() const { return RequiredSpaceKb(int(m_blocks.size()), m_copy); } // Ldisk
    const QString& startText() const { return m_startText; }
    const QString& endText() const { return m_endText; }
    bool rangeEnabled() const { return m_rangeOn; }
    bool sumEnabled() const { return m_sumEnabled; }
    bool createEnabled() const { return m_createEnabled; }
    bool copyRunProgram() const { return m_copy; }
    int filledRecords() const { return m_filled; }

private:
    void recount(const NumberRange& range);
    NumberRange rangeOfEdits() const;

    ManagementState& m_state;
    int m_registeredTotal = 0;
    int m_itemsToCheck = 0;
    int m_itemsOnLoan = 0;
    QList<int> m_blocks;
    QString m_startText;
    QString m_endText;
    bool m_rangeOn = false;
    bool m_sumEnabled = false;
    bool m_createEnabled = false;
    bool m_copy = true;
    int m_filled = 0;
};

} // namespace stocktaking

#pragma once
// What the results dialog does on each event, apart from its widgets: the results medium read by
// 開始 and tallied by 集計, the shown list and its page, the comparison with a previous medium, the
// merge of another medium's marks, the side panels of the menu and the report of what is shown.
// Messages go through the Prompter; the dialog shows the state kept here after each handler.
//
// Each drive box's letter serves every file of its medium (results, previous, merge source), and
// the dialog leaves the letters of the main window's operations alone. After a merge the tally's
// lists are void until 集計 runs again: the comparison, the output and the write-back wait for it.
#include "stocktaking/preparation_panel.h"
#include "stocktaking/results.h"
#include "stocktaking/write_back.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace stocktaking {

enum ResultMode {
    NothingShown = 0,
    TallyShown = 1,
    ComparisonOpened = 2,
    ConsecutiveShown = 3,
    ThisTimeOnlyShown = 4,
    FoundShown = 5,
};
// The caption of Lpage for a mode.
QString resultModeCaption(int mode);

// The menu panel: 105 wide with the buttons only, 360 with a side panel.
constexpr int kMenuNarrow = 105;
constexpr int kMenuWide = 360;

class ResultsSession
{
public:
    explicit ResultsSession(ManagementState& state) : m_state(state) {}

    // Results medium (part of the dialog itself).
    void FormActivate();
    void CBdriveClick(const QString& boxText);
    void BstartClick(const QString& boxText);
    void BBsumClick();
    void BupClick();
    void BdownClick();

    // Comparison.
    void BBsyougouClick();
    void CBdrive2Click() { m_compareStartEnabled = true; }
    void BsyougoukaisiClick(const QString& boxText);
    void Label44Click();
    void LclosePsyougouClick();
    void LopenPsyougouClick();
    // Brenzoku, Bkonkai, Bzenkai: the list's entries; `step` is called once per entry walked.
    int MakeComparisonList(ComparisonKind kind, const std::function<void()>& step = {});

    // Merge.
    void BBmergeClick();
    void CBdrive3Click() { m_mergeCheckEnabled = true; }
    void BmergeOKClick(const QString& boxText);
    void BmergeClick();
    void LendmergeClick();

    // Write-back (書誌に不明を記録, 書誌に発見を記録): the question, the backup, the pass, the
    // message with the counts. The buttons stay hidden whatever the answer until the next list.
    void BhumeikirokuClick(bool excludeWithdrawn) { writeBack(RecordMissing, excludeWithdrawn); }
    void BhakkenkirokuClick(bool excludeWithdrawn) { writeBack(RecordFound, excludeWithdrawn); }
    const WriteBackOutcome& lastWriteBack() const { return m_writeBack; }

    // Output.
    void BBoutputClick();
    ReportData reportData() const;
    // File output to a host path, with a message either way (the name when written).
    [[nodiscard]] ReportWrite BfileClick(const QString& hostPath, bool tally);
    // The print data file (a path of the data tree): WriteResultReport with kind 2 or 3 and the
    // preview flag.
    [[nodiscard]] ReportWrite writePrintData(const QString& dataFile, bool tally, bool preview) const;

    // State shown by the dialog.
    int mode() const { return m_mode; }
    const TallyLabels& current() const { return m_current; }
    const TallyLabels& previous() const { return m_previous; }
    const QString& mergeFirstRun() const { return m_mergeFirst; }
    const QString& mergeLastRun() const { return m_mergeLast; }
    const QList<GridRow>& page() const { return m_page; }
    int pageStart() const { return m_pageStart; }
    const MissingList& currentMissing() const { return m_currentMissing; }
    const MissingList& previousMissing() const { return m_previousMissing; }
    const MissingList& shown() const { return m_shown; }
    const QStringList& blockList() const { return m_blockList; } // CBtenkenlist of the details dialog
    const QString& comparisonCountText() const { return m_comparisonText; } // Lsyougouhumei
    const std::array<QString, 3>& comparisonCounts() const { return m_comparisonCounts; }
    int mergeCount() const { return m_mergeCount; }
    bool tallyValid() const { return m_tallyValid; }
    // -1 no write-back offered; 0 or 1: record missing; 2: record found.
    int writeBackKind() const { return m_writeBackKind; }

    struct Buttons
    {
        bool start = false, sum = false, compare = false, select = false, output = false, merge = false;
        bool compareStart = false, lists = false, mergeCheck = false, mergeStart = false;
        bool recordMissing = false, recordFound = false; // shown, with the option panel
    };
    Buttons buttons() const;
    struct Panels
    {
        int menuWidth = kMenuNarrow;
        bool comparison = false, merge = false, output = false, previousInfo = false, openLink = false;
        bool tallyPanel = true;
    };
    const Panels& panels() const { return m_panels; }

private:
    void ResetResultLabels(int mode);
    void ShowMissingPage(int start);
    void toggleSidePanel(bool& panel);
    void voidTally();
    void writeBack(int mode, bool excludeWithdrawn);

    ManagementState& m_state;
    int m_mode = NothingShown;
    TallyLabels m_current, m_previous;
    QString m_mergeFirst = QStringLiteral("0/0/0"), m_mergeLast = QStringLiteral("0/0/0-0:0");
    MissingList m_currentMissing, m_previousMissing, m_shown;
    QStringList m_blockList;
    QList<GridRow> m_page;
    int m_pageStart = 0;
    QString m_comparisonText;
    std::array<QString, 3> m_comparisonCounts;
    int m_mergeCount = 0;
    bool m_tallyValid = false;
    bool m_previousRead = false;
    int m_writeBackKind = -1;
    WriteBackOutcome m_writeBack;
    Panels m_panels;

    bool m_startEnabled = false, m_sumEnabled = false, m_compareEnabled = false, m_outputEnabled = false,
         m_mergeEnabled = false, m_compareStartEnabled = false, m_mergeCheckEnabled = false,
         m_mergeStartEnabled = false, m_selectEnabled = false;
};

} // namespace stocktaking

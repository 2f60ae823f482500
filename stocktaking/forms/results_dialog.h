#pragma once
// TKekkaDialog "蔵書点検・点検結果の処理": the results dialog of stocktaking management. What each
// event does is ResultsSession's; the dialog holds the widgets (the results grid SGdata through a
// table model of the shown page), shows the session's state after each handler, keeps the window
// responsive while a comparison list is made (the menu and the list buttons disabled meanwhile),
// and runs the file output and the print route.
#include "stocktaking/results_session.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

namespace foundation {
class DialogFrame;
class PanelDragger;
} // namespace foundation

namespace stocktaking {

class ResultGridModel;
class TSyousaiDialog;

class TKekkaDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TKekkaDialog(ManagementState& state, QWidget* parent = nullptr);
    ~TKekkaDialog() override;

    ResultsSession& session() { return m_session; }
    // The details dialog 抽出 opens on the medium read here.
    void setDetailsDialog(TSyousaiDialog* details) { m_details = details; }
    // The text of a cell of SGdata.
    QString cell(int column, int row) const;

    void FormCreate();
    void FormActivate();
    void BchdriveClick();
    void CBdriveClick();
    void BstartClick();
    void BBsumClick();
    void BupClick();
    void BdownClick();
    void BBselectClick();
    void ResizeKit1ExitResize(double h, double v);

    void BBsyougouClick();
    void Bchdrive2Click();
    void CBdrive2Click();
    void BsyougoukaisiClick();
    void Label44Click();
    void LclosePsyougouClick();
    void LopenPsyougouClick();
    void BrenzokuClick() { comparisonList(ConsecutiveMissing); }
    void BkonkaiClick() { comparisonList(MissingThisTimeOnly); }
    void BzenkaiClick() { comparisonList(Found); }

    void BhumeikirokuClick();
    void BhakkenkirokuClick();

    void BBmergeClick();
    void Bchdrive3Click();
    void CBdrive3Click();
    void BmergeOKClick();
    void BmergeClick();
    void LendmergeClick();

    void BBoutputClick();
    void BfileClick();
    void BprintClick();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QFrame* buildCountPanel(QWidget* parent, const QString& name, const QString& suffix,
                            std::array<QLabel*, 18>& labels);
    void buildSidePanels(QWidget* menu);
    void comparisonList(ComparisonKind kind);
    void refresh();
    void showCounts(const std::array<QLabel*, 18>& labels, const TallyLabels& values);
    static void fillDrives(QComboBox* box);

    ManagementState& m_state;
    ResultsSession m_session;
    TSyousaiDialog* m_details = nullptr;
    bool m_busy = false;
    std::array<int, 10> m_designWidths{};
    foundation::DialogFrame* m_frame = nullptr;
    foundation::PanelDragger* m_dragger = nullptr;

    QFrame* m_menu = nullptr; // Pmenu
    QPushButton *m_sum = nullptr, *m_compare = nullptr, *m_select = nullptr, *m_output = nullptr,
                *m_merge = nullptr;
    QFrame *m_comparisonPanel = nullptr, *m_mergePanel = nullptr, *m_printPanel = nullptr;
    QComboBox *m_drive = nullptr, *m_drive2 = nullptr, *m_drive3 = nullptr;
    QPushButton* m_start = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel *m_first = nullptr, *m_last = nullptr, *m_first2 = nullptr, *m_last2 = nullptr;
    QLabel *m_firstM = nullptr, *m_lastM = nullptr;
    QFrame *m_tallyPanel = nullptr, *m_previousPanel = nullptr;
    std::array<QLabel*, 18> m_counts{}, m_counts2{};
    QLabel* m_openLink = nullptr;
    QTableView* m_grid = nullptr;
    ResultGridModel* m_model = nullptr;
    QPushButton *m_compareStart = nullptr, *m_mergeCheck = nullptr, *m_mergeStart = nullptr;
    std::array<QPushButton*, 3> m_lists{};
    QLabel* m_listCount = nullptr;
    QPushButton *m_recordMissing = nullptr, *m_recordFound = nullptr;
    QFrame* m_excludePanel = nullptr; // PzyosekiNO
    QCheckBox* m_exclude = nullptr;
    QRadioButton *m_tallyReport = nullptr, *m_listReport = nullptr;
    QCheckBox* m_preview = nullptr;
    QLabel* m_page = nullptr; // Lpage
    QLabel* m_exclusionNotice = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace stocktaking

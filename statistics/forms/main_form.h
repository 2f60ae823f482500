#pragma once
// TMainForm, the one window of the collection statistics program: its creation runs the program's
// start-up, its three tabs show the holdings by class, by expense item and by one or two other
// items, and its panels list the holdings behind a count and check the last registration number.
// The counting and drawing are the statistics core's; this window holds the controls, the tags the
// handlers share, and the calls of the cataloguing programs.
//
//   auto* form = new statistics::TMainForm(arguments); // runs FormCreate
#include "foundation/forms/main_form_base.h"
#include "holdings/records.h"
#include "statistics/code_lists.h"
#include "statistics/export.h"
#include "statistics/flag_counts.h"
#include "statistics/settings.h"

#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QTabWidget;

namespace foundation {
class BuildHistoryPanel;
class PanelDragger;
class ResizeKit;
class WindowLayoutKeeper;
} // namespace foundation

namespace statistics {

class CountTab;
class ItemTab;
class StatGrid;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up; the activation (web mark, layout) and the close handler are the base's.
    void FormCreate(const QStringList& arguments);

    // The tabs: by class, by expense item (CountTab) and by other items (ItemTab).
    CountTab* countTab(int which) const { return m_countTabs[qBound(0, which, 1)]; }
    ItemTab* itemTab() const { return m_itemTab; }

    // By-class and by-expense tabs.
    void CBbnendoClick();
    void CBhnendoClick();
    void BbagainClick() { reshow(m_countTabs[0]); }
    void BhagainClick() { reshow(m_countTabs[1]); }
    void PCtoukeiChange(int tab);
    void PCtoukeiGesture(int gesture);

    // Panels.
    void BtourokuClick();
    void N13Click();
    void BlastznumCHClick();
    void BlastznumSvClick();
    void LcloseplastznumClick();

    // Footer and menus.
    void BfileClick();
    void BprintClick();
    void N20Click();
    void setSpreadsheetKind(int kind);
    void recountFromMenu();

    // The grid of the active tab as a table file or print data (0 written, -1 nothing to write,
    // -2 not written). `path` is a host path or a Windows-form path of the data tree.
    ExportResult ExportGrid(int tab, const QString& path, int forPrint);

    void ScaleGridsAfterResize(double width, double height);
    bool HandleGesture(int gesture);

    // State the handlers share: the active tab and the year each grid was counted for.
    int activeTab() const { return m_tab; }
    int yearTag(int which) const;
    const FlagCounts& counts() const { return m_counts; }
    StatGrid* grid(int tab) const;
    QStringList numberList() const;
    const DateState& dates() const { return m_dates; }

private:
    foundation::GridSteps gestureSteps() const;
    void buildWindow();
    void buildMenus();
    CountTab* buildCountTab(int which);
    void buildPanels(QWidget* parent);

    // Start-up steps of the program's own.
    void SetTodayAndYearLists();
    void loadCodeLists();
    int ReadEbaseRecord();
    void rereadEbase();
    int ScanHoldingsFlags(int materialFilter);
    void ShowClassGrid(int year);
    void ShowExpenseGrid(int year);
    void callProgram(const QString& event, const QString& program, const QString& arguments);

    void listCount(const CellQuery& query);
    void materialChanged(CountTab* sender, int position);
    void optionChanged(bool missing, bool checked);
    void reshow(CountTab* tab);
    CountOptions countOptions() const;
    ExportPage exportPage(int tab, bool forPrint) const;
    void showTouchImages();

    DateState m_dates;
    ExpenseItems m_expense;
    CodeList m_material;
    QStringList m_materialItems;
    CodeList m_syubetu, m_betu, m_mise, m_kyouka;
    int m_lastBiblioBlock = 0;
    FlagCounts m_counts;

    // Tags.
    int m_tab = 0;
    int m_materialTag = 0;
    int m_checkedNumber = 0;  // Echeckednum
    int m_baseLastNumber = 0; // Lchlastznum

    // Controls.
    QTabWidget* m_pages = nullptr;
    QLabel *m_year = nullptr, *m_month = nullptr, *m_day = nullptr, *m_total = nullptr,
           *m_lastNumber = nullptr;
    QLabel* m_webMark = nullptr;
    CountTab* m_countTabs[2] = {};
    ItemTab* m_itemTab = nullptr;
    QCheckBox* m_preview = nullptr;

    QFrame* m_numberPanel = nullptr;
    QLabel* m_numberCount = nullptr;
    QListView* m_numberList = nullptr;
    QStringListModel* m_numberModel = nullptr;
    QPushButton* m_touroku = nullptr;
    QFrame* m_lastPanel = nullptr;
    QLabel* m_baseLast = nullptr;
    QLineEdit* m_checked = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_save = nullptr;

    QProgressBar* m_listProgress = nullptr; // PBdata

    QAction *m_excel = nullptr, *m_calc = nullptr, *m_manual = nullptr;
    QList<QWidget*> m_touchImages;

    foundation::PanelDragger* m_dragger = nullptr;
    foundation::BuildHistoryPanel* m_history = nullptr;
};

} // namespace statistics

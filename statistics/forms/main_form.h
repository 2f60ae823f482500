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
#include "statistics/item_counts.h"
#include "statistics/settings.h"

#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTabWidget;

namespace foundation {
class BuildHistoryPanel;
class FocusNextOnEnter;
class PanelDragger;
class ResizeKit;
class WindowLayoutKeeper;
struct SuiteCall;
} // namespace foundation

namespace statistics {

class StatGrid;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up; the activation (web mark, layout) and the close handler are the base's.
    void FormCreate(const QStringList& arguments);

    // By-class and by-expense tabs; `which` 0 by class, 1 by expense.
    void CBbnendoClick() { yearChosen(0); }
    void CBhnendoClick() { yearChosen(1); }
    void SGbtoukeiClick(int column, int row) { gridClick(0, column, row); }
    void SGhtoukeiClick(int column, int row) { gridClick(1, column, row); }
    void SGbtoukeiFixedCellClick(int column, int row) { fixedCellClick(0, column, row); }
    void SGhtoukeiFixedCellClick(int column, int row) { fixedCellClick(1, column, row); }
    void pageUp(int which);
    void pageDown(int which);
    void CBbsiryouChange() { materialChanged(0); }
    void CBhsiryouChange() { materialChanged(1); }
    void BbagainClick() { reshow(0); }
    void BhagainClick() { reshow(1); }
    void PCtoukeiChange(int tab);
    void PCtoukeiGesture(int gesture);
    int SelectYearInCombo(int year, int which);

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

    // Item tab.
    void RBkoumoku1Click();
    void RBkoumoku2Click();
    void CBkoumoku1Click();
    void CBkoumoku2Click();
    void CBonendoClick();
    void CBbangouClick();
    void BsyuukeiClick();
    void BsyousaiResetClick();
    void BoupClick();
    void BodownClick();

    // The grid of the active tab as a table file or print data (0 written, -1 nothing to write,
    // -2 not written). `path` is a host path or a Windows-form path of the data tree.
    int ExportGrid(int tab, const QString& path, int forPrint);

    void ScaleGridsAfterResize(double width, double height);
    bool HandleGesture(int gesture);

    // State the handlers share: the active tab and the year each grid was counted for.
    int activeTab() const { return m_tab; }
    int yearTag(int which) const { return which == 0 ? m_classYear : m_expenseYear; }
    const FlagCounts& counts() const { return m_counts; }
    StatGrid* grid(int tab) const;
    QStringList numberList() const;
    const DateState& dates() const { return m_dates; }

private:
    foundation::GridSteps gestureSteps() const;
    void buildWindow();
    void buildMenus();
    QWidget* buildCountTab(int which);
    QWidget* buildItemTab();
    void buildPanels(QWidget* parent);

    // Start-up steps of the program's own.
    void SetTodayAndYearLists();
    void loadCodeLists();
    int ReadEbaseRecord();
    void rereadEbase();
    int ScanHoldingsFlags(int materialFilter);
    void ShowClassGrid(int year);
    void ShowExpenseGrid(int year);
    void showGrid(int which, int year);
    int callProgram(const QString& event, const QString& program, const QString& arguments);

    void yearChosen(int which);
    void switchToYear(int which, int year);
    void gridClick(int which, int column, int row);
    void fixedCellClick(int which, int column, int row);
    void materialChanged(int which);
    void optionClicked(QCheckBox* sender, bool missing);
    void reshow(int which);
    CountOptions countOptions(int which) const;
    ExportPage exportPage(int tab, bool forPrint) const;
    ItemHeadSources itemHeadSources() const;
    ItemListCounts itemListCounts() const;
    void writeOneItemHeads();
    void setDateEdits(const DateRangeEdits& d);
    void showTouchImages();

    QStringList m_arguments;
    DateState m_dates;
    ExpenseItems m_expense;
    CodeList m_material;
    QStringList m_materialItems;
    CodeList m_syubetu, m_betu, m_mise, m_kyouka;
    holdings::EbaseRecord m_ebase;
    int m_lastBiblioBlock = 0;
    FlagCounts m_counts;
    TextGrid m_classGrid;
    TextGrid m_expenseGrid;
    TextGrid m_itemGrid;
    ItemTables m_itemTables;
    int m_shelfCount = 0;

    // Tags.
    int m_tab = 0;
    int m_classYear = 0;
    int m_expenseYear = 0;
    int m_materialTag = 0;
    int m_checkedNumber = 0;  // Echeckednum
    int m_baseLastNumber = 0; // Lchlastznum

    // Controls.
    QTabWidget* m_pages = nullptr;
    QLabel *m_year = nullptr, *m_month = nullptr, *m_day = nullptr, *m_total = nullptr,
           *m_lastNumber = nullptr;
    QLabel* m_webMark = nullptr;
    QComboBox* m_yearCombo[3] = {};
    QComboBox* m_materialCombo[2] = {};
    QCheckBox* m_withdrawn[3] = {};
    QCheckBox* m_missing[3] = {};
    QCheckBox* m_recount[2] = {};
    QPushButton* m_up[3] = {};
    QPushButton* m_down[3] = {};
    StatGrid* m_grids[3] = {};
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

    QRadioButton *m_oneItem = nullptr, *m_twoItems = nullptr, *m_byCount = nullptr, *m_byPrice = nullptr;
    QComboBox *m_item1 = nullptr, *m_item2 = nullptr, *m_priceKind = nullptr;
    QFrame* m_countPanel = nullptr;
    QLineEdit* m_dateEdits[6] = {};
    QCheckBox* m_numberRange = nullptr;
    QLineEdit *m_firstNumber = nullptr, *m_lastNumberEdit = nullptr;
    QLabel* m_hits = nullptr;
    QProgressBar* m_progress = nullptr;     // PBfree
    QProgressBar* m_listProgress = nullptr; // PBdata

    QAction *m_excel = nullptr, *m_calc = nullptr, *m_manual = nullptr;
    QList<QWidget*> m_touchImages;

    foundation::PanelDragger* m_dragger = nullptr;
    foundation::FocusNextOnEnter* m_enter = nullptr;
    foundation::BuildHistoryPanel* m_history = nullptr;
};

// The program's forms for StartProgram: the main window only.
QList<QWidget*> CreateStatisticsForms(const QStringList& arguments);

} // namespace statistics

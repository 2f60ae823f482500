#pragma once
// The third tab of the statistics window, "その他の項目で集計": one or two items, the price kind,
// a registration-number range and an acceptance-date range, counted over the short records. The
// window loads the lists the item heads come from; the tab reads them through ItemTabSources.
//
//   auto* tab = new ItemTab({&dates, &expense, &material, &materialItems, ...}, pages);
#include "statistics/code_lists.h"
#include "statistics/export.h"
#include "statistics/item_counts.h"
#include "statistics/settings.h"
#include "statistics/text_grid.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace foundation {
class FocusNextOnEnter;
}

namespace statistics {

class StatGrid;

// The window's lists the item heads and tables are made from; they outlive the tab.
struct ItemTabSources
{
    const DateState* dates = nullptr;
    const ExpenseItems* expense = nullptr;
    const CodeList* material = nullptr;
    const QStringList* materialItems = nullptr;
    const CodeList* acceptanceKinds = nullptr; // SYUBETU.csv
    const CodeList* separate = nullptr;        // BETU.csv
    const CodeList* bookshops = nullptr;       // MISE.csv
    const CodeList* subjects = nullptr;        // KYOUKA.csv
};

class ItemTab : public QWidget
{
    Q_OBJECT
public:
    explicit ItemTab(const ItemTabSources& sources, QWidget* parent = nullptr);

    StatGrid* grid() const { return m_grid; }
    QString yearText() const;
    void setYears(const QStringList& items); // the last one chosen
    void setDateEdits(const DateRangeEdits& d);
    void setOption(bool missing, bool checked);
    // The tab's choices in the table file and print data.
    void fillExportPage(ExportPage& page) const;

    // Handlers.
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

Q_SIGNALS:
    void optionChanged(bool missing, bool checked);

private:
    void writeOneItemHeads();
    void writeHeads(int item, int axis);
    ItemHeadSources itemHeadSources() const;
    ItemListCounts itemListCounts() const;
    void showPageButtons(bool on);

    ItemTabSources m_sources;
    TextGrid m_data;
    ItemTables m_tables;
    int m_shelfCount = 0;

    QRadioButton *m_oneItem = nullptr, *m_twoItems = nullptr, *m_byCount = nullptr, *m_byPrice = nullptr;
    QComboBox *m_item1 = nullptr, *m_item2 = nullptr, *m_priceKind = nullptr, *m_yearCombo = nullptr;
    QFrame* m_countPanel = nullptr;
    QLineEdit* m_dateEdits[6] = {};
    QCheckBox* m_numberRange = nullptr;
    QLineEdit *m_firstNumber = nullptr, *m_lastNumber = nullptr;
    QCheckBox* m_withdrawn = nullptr;
    QCheckBox* m_missing = nullptr;
    QLabel* m_hits = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QProgressBar* m_progress = nullptr; // PBfree
    StatGrid* m_grid = nullptr;
    foundation::FocusNextOnEnter* m_enter = nullptr;
};

} // namespace statistics

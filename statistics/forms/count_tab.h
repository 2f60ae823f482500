#pragma once
// A count tab of the statistics window: the holdings of one fiscal year by month, or of every year
// ("通算年度"), by class (kind 0, "分類別蔵書統計") or by expense item (kind 1, "費目別蔵書統計").
// The window counts; the tab shows the counts it is given, keeps the year it shows, and tells the
// window what the user chose: a count to list, a material class, an option, a fresh count.
//
//   auto* tab = new CountTab(CountTab::ByClass, &counts, pages);
//   tab->drawYear(2019);
#include "statistics/flag_counts.h"
#include "statistics/text_grid.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace statistics {

class StatGrid;

class CountTab : public QWidget
{
    Q_OBJECT
public:
    enum Kind { ByClass = 0, ByExpense = 1 };

    CountTab(Kind kind, const FlagCounts* counts, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    TextGrid& data() { return m_data; }
    StatGrid* grid() const { return m_grid; }
    int yearTag() const { return m_year; } // 0 every year
    void setYearTag(int year) { m_year = year; }

    void setYears(const QStringList& items); // the last one chosen
    void setMaterials(const QStringList& items);
    void setMaterialQuietly(int position);
    void setOption(bool missing, bool checked);
    bool withdrawn() const;
    bool missing() const;
    bool recount() const;
    QString yearText() const;
    QString materialText() const;

    // The counts of `year` (0 every year) into the grid.
    void drawYear(int year);
    // Chooses `year` in the combo without its handler: 0, or -1 when the combo has no such year.
    int SelectYearInCombo(int year);

    // Handlers.
    void yearChosen();
    void gridClick(int column, int row);
    void fixedCellClick(int column, int row);
    void pageUp();
    void pageDown();

Q_SIGNALS:
    void countChosen(const statistics::CellQuery& query); // the holdings behind a count
    void materialChosen(int position);
    void optionChanged(bool missing, bool checked);
    void reshowRequested(); // "再表示"

private:
    void switchToYear(int year);
    void showPageButtons(bool on);

    Kind m_kind;
    const FlagCounts* m_counts;
    TextGrid m_data;
    int m_year = 0;
    QComboBox* m_yearCombo = nullptr;
    QComboBox* m_materialCombo = nullptr;
    QCheckBox* m_withdrawn = nullptr;
    QCheckBox* m_missing = nullptr;
    QCheckBox* m_recount = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    StatGrid* m_grid = nullptr;
};

} // namespace statistics

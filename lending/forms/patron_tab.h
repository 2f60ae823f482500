#pragma once
// PatronTab, the page TSkozin of the lending window: the per-patron grid SGuserkasi built from the
// scan's rows, its patron-group box, its ticks and the exclusion of single items from the output.
//
//   auto* tab = new PatronTab(run); // added to PCkasidasi by the window
#include <QList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace foundation {
class TableViewScroller;
} // namespace foundation

namespace lending {

class LendingRun;
template <typename Rows> class HeadedGridModel;
struct PatronGridRows;
using PatronGridModel = HeadedGridModel<PatronGridRows>;

class PatronTab : public QWidget
{
    Q_OBJECT
public:
    explicit PatronTab(LendingRun& run);
    ~PatronTab() override;

    void CBukubun2Click();
    void SGuserkasiClick(int row, int column); // a shown patron row from 0, a grid column
    void Lselall_tienClick();
    void Lkaizyo_tokuClick();
    void BdelsiryouClick();
    void BagainClick();
    void LkozinTopClick();
    void LkozinUpClick();
    void LkozinDwnClick();
    void LkozinBtmClick();

    QTableView* grid() const { return SGuserkasi; }
    foundation::TableViewScroller* scroller() const { return m_patronScroller.get(); }
    QList<QComboBox*> boxes() const;
    void setPatronGroups(const QStringList& items);
    void rebuildPatronGrid();

Q_SIGNALS:
    // The grid was built from the store, which leaves a blank in its empty classifications.
    void rebuilt();

private:
    LendingRun& m_run;
    PatronGridModel* m_patronModel = nullptr;
    std::unique_ptr<foundation::TableViewScroller> m_patronScroller;
    QComboBox* CBukubun2 = nullptr;
    QTableView* SGuserkasi = nullptr;
    QLabel* Lusdata = nullptr;
    QPushButton* Bdelsiryou = nullptr;
};

} // namespace lending

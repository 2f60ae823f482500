#pragma once
// InspectionTab, the page TSkensa of the lending window: one block of registration numbers as
// marks in SGsyousai, chosen by a start number or a block number, and the inspection panel that
// shows and stores the record of one number that is not lent.
//
//   auto* tab = new InspectionTab(run); // added to PCkasidasi by the window
#include "lending/inspection.h"
#include "lending/record_view.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace foundation {
class TableViewScroller;
} // namespace foundation

namespace lending {

class InspectionGridModel;
class LendingRun;
struct CollectionLimits;

class InspectionTab : public QWidget
{
    Q_OBJECT
public:
    explicit InspectionTab(LendingRun& run);
    ~InspectionTab() override;

    void Label6Click();
    void Label97Click();
    void EstznumKeyPress();
    void EsyosiblkKeyPress();
    void BchsyousaiClick();
    void LsaisiteiClick();
    void SGsyousaiClick(int row, int column);
    void BsleftClick();
    void BsrightClick();
    void BsleftsideClick();
    void BsrightsideClick();
    void CBkasiflag2Click();
    void BselkaizyoClick();
    void Bsavekasikiroku2Click();
    void ClearInspectionPanel();

    // A click on the tab: the panel cleared, the range chosen by its start number.
    void enterInspectionTab();
    // The items of the panel's four boxes.
    void fillBoxes();
    // The last registration number and the last bibliographic block.
    void showLimits(const CollectionLimits& limits);

    QTableView* grid() const { return SGsyousai; }
    foundation::TableViewScroller* scroller() const { return m_inspectionScroller.get(); }
    const InspectionGrid& inspection() const { return m_inspection; }

private:
    LendingRun& m_run;
    InspectionGrid m_inspection;
    InspectionGridModel* m_inspectionModel = nullptr;
    std::unique_ptr<foundation::TableViewScroller> m_inspectionScroller;
    RecordView m_inspectionView;
    bool m_inspectionShown = false;
    int m_inspectionMode = 0; // 0 range, 1 block
    int m_inspectionStart = 0;
    int m_inspectionEnd = 0;
    int m_inspectionClickRow = 0;
    int m_inspectionClickColumn = 0;

    QFrame* Psfile = nullptr;
    QFrame* Pznumhani = nullptr;
    QFrame* PsyosiBLK = nullptr;
    QLineEdit* Estznum = nullptr;
    QLabel* Ledznum = nullptr;
    QLabel* Llastznum = nullptr;
    QLineEdit* Esyosiblk = nullptr;
    QLabel* Llastsyosiblk = nullptr;
    QTableView* SGsyousai = nullptr;
    QLabel* Ltourokunum = nullptr;
    QComboBox* CBkasiflag2 = nullptr;
    QComboBox* CByoyakuflag2 = nullptr;
    QComboBox* CBhukuyoyaku2 = nullptr;
    QComboBox* CBusersyubetu2 = nullptr;
    QLineEdit* Ekasiuserid2 = nullptr;
    QLineEdit* Ekasidate2 = nullptr;
    QLineEdit* Ekasikigen2 = nullptr;
    QLineEdit* Elastkasidate2 = nullptr;
    QPushButton* Bsavekasikiroku2 = nullptr;
};

} // namespace lending

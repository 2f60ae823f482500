#pragma once
// CorrectionPanel, the panel Pkasidatasyuusei of the lending window: the counts behind a
// disagreement of the lending records with the statistics record and the reservation files, and
// the two corrections that bring the reservation flags into line with the item reservation files.
//
//   auto* panel = new CorrectionPanel(run, central); // hidden until a scan corrected something
#include <QFrame>

class QComboBox;
class QLabel;

namespace lending {

class LendingRun;

class CorrectionPanel : public QFrame
{
    Q_OBJECT
public:
    CorrectionPanel(LendingRun& run, QWidget* parent);

    // What the last scan counted: the lent and reserved records and the stored items lent.
    void showScanCounts();
    // The mismatch mark and the reservation files against the records.
    void fillCorrectionPanel();

    void LopenPsyuuseiClick();
    void LclosePydataClick();
    void Bchkasikiroku0Click();
    void Bchkasikiroku1Click();

private:
    void finishCorrection(int count, int reservations);

    LendingRun& m_run;
    QLabel* Lkasikirokunum = nullptr;
    QLabel* Lkasitoukeinum = nullptr;
    QLabel* Lkasidatahuitti = nullptr;
    QLabel* LyoyakufilenumH = nullptr;
    QComboBox* CByoyakufilenumH = nullptr;
    QLabel* LyoyakufilenumY = nullptr;
    QComboBox* CByoyakufilenumY = nullptr;
    QLabel* Lyoyakudatanum = nullptr;
    QComboBox* CByoyakudatanum = nullptr;
};

} // namespace lending

#pragma once
// ReservationTab, the page TSyoyaku of the lending window: the reservation files with their
// details, the record panel of one item (shown, prepared and stored over the record it showed)
// and the mismatch panel Pyonumerr. It announces what changed; the window wires what follows.
//
//   auto* tab = new ReservationTab(run); // added to PCkasidasi by the window
#include "lending/record_view.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lending {

class LendingRun;

class ReservationTab : public QWidget
{
    Q_OBJECT
public:
    explicit ReservationTab(LendingRun& run);

    void LByoyakufileClick();
    void ByoyakuchagainClick();
    void BckhuittiClick();
    void BdelyfileClick();
    void CByoListClick();
    void CBhikiListClick();
    void CBhukunumClick();
    void EtourokuNUMKeyPress();
    void BmikasidasiClick();
    void BchkasidataClick();
    void LchsizeClick();
    void CBkasiflagClick();
    void BchkasiOKClick();
    void LkasiClearClick();
    void ShowReservationDetail(int index);
    void ClearReservationDetail();
    void ClearRecordPanels(bool keepReservation);
    void ClearRecordPanel();

    // A click on the tab: the panels cleared; the files listed and checked on the first visit.
    void enterReservationTab();
    void fillReservationLists();
    void showReservationCounts();

Q_SIGNALS:
    void recordPanelsCleared();
    // The reservation files were listed again, or a record of them was stored.
    void reservationsChanged();

private:
    int showRecord(int number);
    int showChosenNumber(const QString& text);
    RecordWrite storeReservationPanel(int number);

    LendingRun& m_run;
    bool m_reservationTabVisited = false;
    RecordView m_recordView; // what the record panel shows
    bool m_recordShown = false;

    QListWidget* LByoyakufile = nullptr;
    QLabel* Lyofilenum = nullptr;
    QLabel* Lyokasinum = nullptr;
    QLabel* Lhikiatenum = nullptr;
    QComboBox* CByoList = nullptr;
    QComboBox* CBhikiList = nullptr;
    QLabel* Lyoyakutouroku = nullptr;
    QLabel* Lyoyakutourokunum = nullptr;
    QLabel* Lhhikiate = nullptr;
    QLabel* Lhhikiatenum = nullptr;
    QLabel* Lyoyakutitle = nullptr;
    QComboBox* CByoyaku = nullptr;
    QLineEdit* Eyoyakucount = nullptr;
    QLineEdit* Eyoyakuhikiateid = nullptr;
    QLabel* Lyoyakuhikiateinfo = nullptr;
    QLineEdit* Ehikiatedate = nullptr;
    QListWidget* CLByoyakudata = nullptr;
    QPushButton* Bdelyfile = nullptr;
    QComboBox* CBhukunum = nullptr;
    QLabel* Lhukunum = nullptr;
    QLineEdit* EtourokuNUM = nullptr;
    QComboBox* CBkasiflag = nullptr;
    QComboBox* CByoyakuflag = nullptr;
    QComboBox* CBhukuyoyaku = nullptr;
    QComboBox* CBusersyubetu = nullptr;
    QLineEdit* Ekasiuserid = nullptr;
    QLineEdit* Ekasidate = nullptr;
    QLineEdit* Ekasikigen = nullptr;
    QLineEdit* Elastkasidate = nullptr;
    QLabel* Lkasiuserinfo = nullptr;
    QLabel* Lkasiusername = nullptr;
    QLabel* Ltien = nullptr;
    QPushButton* Bmikasidasi = nullptr;
    QPushButton* BchkasiOK = nullptr;
    QFrame* Pyonumerr = nullptr;
    bool m_mismatchShrunk = false; // Pyonumerr at 150 wide
    QLabel* Lchsize = nullptr;
};

} // namespace lending

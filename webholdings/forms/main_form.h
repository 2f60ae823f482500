#pragma once
// TMainForm, the one window of web holdings registration: the send list as a check list, the
// extraction panel that fills it, the buttons that edit, save and send it, the settings it works
// with, and the hidden administration panel that switches the store account, school and region for
// the run. The rules are the webholdings core's; this window holds the controls and the run's
// state (settings, refusal mark, ListChanged, SelectionCount).
//
//   auto* form = new webholdings::TMainForm(arguments); // runs FormCreate
#include "foundation/forms/main_form_base.h"
#include "webholdings/send_run.h"
#include "webholdings/web_settings.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace foundation {
class FocusNextOnEnter;
} // namespace foundation

namespace webholdings {

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(const QStringList& arguments);
    void FormActivate();
    // The close handler, then the hand-over of a refused run or the question on a changed list.
    bool FormCloseQuery() override;

    void BchagainClick();
    void BnumresetClick();
    void BallkaizyoClick();
    void BaoosetClick();
    void CLBdataClickCheck();
    void BdelselClick();
    void BtourokuClick();
    void BdelClick() { SetLevelOfCheckedRows(QStringLiteral("00")); }
    void BhyouziClick() { SetLevelOfCheckedRows(QStringLiteral("10")); }
    void BeturanClick() { SetLevelOfCheckedRows(QStringLiteral("20")); }
    void BkasiClick() { SetLevelOfCheckedRows(QStringLiteral("30")); }
    void BBsousinClick();
    void LoptionDblClick();
    void LclosePopClick();
    void LBtiikiSVlistClick(int row);
    void LBuserClick(int row);
    void LverClick();

    void SetLevelOfCheckedRows(const QString& level);

    // The run's state, for the tests.
    bool refused() const { return m_refused; }
    bool listChanged() const { return m_listChanged; }
    int selectionCount() const { return m_selectionCount; }
    QList<CheckedRow> rows() const;

private:
    void buildControls();
    void showSettings();
    void setRows(const QList<CheckedRow>& rows);
    void showSelection(int count);
    void showListStatus();
    QString systemPathText() const;

    // Controls that the handlers use.
    QListWidget* CLBdata = nullptr;
    QLabel* Lfileexist = nullptr;
    QLabel* Lusername = nullptr;
    QLabel* Lwebmode = nullptr;
    QLabel* Lservertype = nullptr;
    QLabel* LdataDRV = nullptr;
    QLabel* LsubdomainKM = nullptr;
    QLabel* LsubdomainNM = nullptr;
    QLabel* Lschlnum = nullptr;
    QLabel* Ltiiki = nullptr;
    QLabel* Lselnum = nullptr;
    QLabel* Lznum = nullptr;
    QLabel* Lidhttp = nullptr;
    QFrame* Psyorityuu = nullptr;
    QFrame* Pwebsousin = nullptr;
    QFrame* Poption = nullptr;
    QListWidget* LBtiikiSVlist = nullptr;
    QListWidget* LBuser = nullptr;
    QRadioButton* RBall = nullptr;
    QRadioButton* RBmisousin = nullptr;
    QCheckBox* CBtuikaList = nullptr;
    QCheckBox* CBchangeSZ = nullptr;
    QComboBox* CBmisitei = nullptr;
    QLineEdit* Estnum = nullptr;
    QLineEdit* Eednum = nullptr;
    QPushButton* Bchagain = nullptr;
    foundation::FocusNextOnEnter* m_enter = nullptr;

    // Working data of the run (the hidden labels and lists).
    QString m_systemPath;       // Lsyspath
    QStringList m_accountLines; // the lines of syozou_server.txt as read
    QStringList m_schoolLines;  // the lines of syozou_user.txt as read
    WebSettings m_web;
    StoreTarget m_target;
    FtpAccount m_account;
    QString m_schoolCode;
    QString m_regionCode;
    bool m_refused = false; // the refusal mark: school or web settings missing
    bool m_listChanged = false;
    int m_selectionCount = 0;
};

} // namespace webholdings

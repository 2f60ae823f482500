#pragma once
// TTenkenDialog: the scanning dialog. The run program shows it as its only form; stocktaking
// management opens it modally from its main window (OpenFromMainWindow, then exec). What each event
// does is ScanSession's; the dialog holds the widgets, shows the session's state after each handler
// and carries out its Reaction on the barcode edit and the focus.
//
// Scanner input is a keyboard wedge: Return and Enter both end a barcode, the input method is off
// in the barcode edit, and a scan runs to its end inside the key handler, so keys that arrive
// meanwhile go to whichever control has the focus afterwards (the parking edit while locked).
#include "stocktaking_run/scan_session.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace foundation {
class DialogFrame;
class PanelDragger;
} // namespace foundation

namespace stocktaking_run {

class TTenkenDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTenkenDialog(RunVariant variant, QWidget* parent = nullptr);

    ScanSession& session() { return m_session; }
    // The run program ends when the dialog closes.
    void setEndsProgram(bool ends) { m_endsProgram = ends; }

    // Management: the main window's drive letter defaults, and each opening from its menu.
    void setDefaultDrive(QChar drive, bool noDriveA) { m_session.setDefaultDrive(drive, noDriveA); }
    [[nodiscard]] HeaderLoad OpenFromMainWindow(const QString& mainDriveText);
    // Management: the main window's drive pick shows its text in this dialog's drive box.
    void setDriveText(const QString& text);

    // Event handlers by the names of the system.
    void FormCreate();
    void FormActivate();
    void CBdriveClick();
    void BchdriveClick();
    void BloadbaseClick();
    void EbookbarKeyPress(); // the Enter key
    void BrelrockClick();
    void BcanbefClick();
    void BsaisyuukeiClick();
    void CBkasiClick();
    void CBheikaClick();
    void CBkyoukaClick();
    void CBzyosekiClick();
    void CBmitourokuClick();
    void CBkaritourokuClick();
    void CBhukuhonClick();
    void CBotherClick();
    void LkeyLKsaveClick();
    void LsyousaiClick();
    void CBrirekiClick();
    void LpcloseClick();
    void FormCloseQuery();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void keyLockBoxClick(int category);
    void apply(const Reaction& reaction);
    void refresh();

    ScanSession m_session;
    bool m_endsProgram = false;
    QString m_systemPath;
    foundation::DialogFrame* m_frame = nullptr;
    foundation::PanelDragger* m_dragger = nullptr;

    QFrame* m_infoPanel = nullptr; // Psyousai
    bool m_infoOpen = false;
    QLabel* m_schoolName = nullptr;
    QLabel* m_makeDate = nullptr;
    QComboBox* m_history = nullptr; // CBrireki
    QLabel* m_lastNumber = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_startNumber = nullptr;
    QLabel* m_endNumber = nullptr;
    QLabel* m_toCheckFigure = nullptr;
    QLabel* m_onLoanFigure = nullptr;
    QLabel* m_layout = nullptr;
    QLineEdit* m_barcode = nullptr; // Ebookbar
    QLineEdit* m_parking = nullptr; // Etaihi
    QPushButton* m_release = nullptr;
    QLabel* m_lockLabel = nullptr;
    std::array<QLabel*, 9> m_counterLabels{};
    QPushButton* m_recount = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_warning = nullptr;
    QComboBox* m_drive = nullptr;
    QPushButton* m_reload = nullptr;
    std::array<QCheckBox*, 8> m_boxes{};
    QComboBox* m_runList = nullptr; // CBtenkensumi
    QPushButton* m_undo = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_lastRun = nullptr;
    QFrame* m_historyPanel = nullptr; // Prireki
    QLabel* m_historyTitle = nullptr;
    QListWidget* m_historyList = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace stocktaking_run

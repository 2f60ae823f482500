#pragma once
// TKousinDialog, "〈利用者管理〉　ファイルを利用して在校生を更新する": the yearly update of pupils
// from a comma-separated file, by ID or by name in one pupil folder, in the numbered steps the
// dialog shows. The run itself is RunPupilUpdate; the dialog shows its result list ("<n> 件の処理
// ログ") and hands the run's files to the main window's patron list. The ID-format panel Pid shows
// the patron barcode layout and can force the standard ten-digit reading of IDs.
#include "patrons/barcode_id.h"
#include "patrons/forms/imports/import_dialog.h"
#include "patrons/pupil_update.h"

class QCheckBox;

namespace foundation {
class PanelDragger;
}

namespace patrons {

class TKousinDialog : public ImportDialog
{
    Q_OBJECT
public:
    explicit TKousinDialog(const ImportHost& host, QWidget* parent = nullptr);

    int updateBarcodeMode() const { return m_barcodeMode; }
    int totalDigits() const { return m_layout.totalDigits; }
    qint64 addedNumber() const { return m_addedNumber; }
    const PupilUpdateResult& lastRun() const { return m_lastRun; }

    void CBinnendoClick();
    void BfileClick();
    void LBfiledataClick(int row);
    void SGtaiouClick(int row, int column);
    void LsavetaiouClick();
    void LloadtaiouClick();
    void LopsionClick();
    void CBnameTikanClick();
    void BidopenClick();
    void LpidcloseClick();
    void BaddidClick();
    void BchbarmodeClick();
    void BtourokuClick();

protected:
    void lineClicked(int row) override { LBfiledataClick(row); }

private:
    // The numbered steps of the dialog, then the ID-format panel over them.
    void buildSteps();
    void buildIdPanel();
    void FormCreate();
    void FillEntranceYearFolders();
    void copyLayout();

    int m_barcodeMode = 0; // `UpdateBarcodeMode`
    BarcodeLayout m_layout;
    qint64 m_addedNumber = 0; // `AddedNumber`
    PupilUpdateResult m_lastRun;

    QComboBox* CBinnendo = nullptr;
    QPushButton* Bfile = nullptr;
    ClickLabel* Lsavetaiou = nullptr;
    ClickLabel* Lloadtaiou = nullptr;
    ClickLabel* Lopsion = nullptr;
    QCheckBox* CBnameTikan = nullptr;
    QLabel* Lnametikanexp = nullptr;
    QLabel* Lgetid = nullptr;
    QPushButton* Bidopen = nullptr;
    QWidget* Pid = nullptr;
    QLabel* Lpidid = nullptr;
    QLabel* Lusbarmode = nullptr;
    QLabel* Luszenketa = nullptr;
    QLabel* m_partLabels[10] = {}; // start and length of kind, identifier, library, year and number
    ClickLabel* Lpidclose = nullptr;
    QLineEdit* Eaddid = nullptr;
    QPushButton* Baddid = nullptr;
    QPushButton* Bchbarmode = nullptr;
    QPushButton* Btouroku = nullptr;
    foundation::PanelDragger* m_dragger = nullptr;
};

} // namespace patrons

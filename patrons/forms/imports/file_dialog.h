#pragma once
// TFileDialog, "〈利用者管理〉　ファイルを利用して利用者を登録する": patrons registered from a
// comma-separated file in the numbered steps the dialog shows (kind, file, first and last line,
// mapping, first ID number, 登録). The run itself is RegisterPatronsFromFile; the dialog holds
// the loaded lines, the mapping and the result log between showings.
#include "patrons/file_registration.h"
#include "patrons/forms/imports/import_dialog.h"

class QCheckBox;

namespace patrons {

class TFileDialog : public ImportDialog
{
    Q_OBJECT
public:
    explicit TFileDialog(const ImportHost& host, QWidget* parent = nullptr);

    RegistrationKind kind() const;
    int startNumber() const { return m_startNumber; }
    const RegistrationResult& lastRun() const { return m_lastRun; }

    void FormActivate() override;
    void CBusersyubetuClick();
    void CBgakunenClick();
    void BfileClick();
    void LBkariClick(int row) { LinesClick(row); }
    void SGtaiouClick(int row, int column);
    void CBv3Click();
    void EstartidChange();
    void CBuwagakiClick();
    void BtourokuClick();

private:
    // The steps of the dialog in their stacking and tab order: the kind and the file, the hints
    // of the line list and the item grid, the options and the registration.
    void buildKindAndFile();
    void buildLineAndItemHints();
    void buildOptionsAndStart();
    void FormCreate();
    RegistrationMapping mapping() const;

    int m_startNumber = 1; // the tag of Estartid
    RegistrationResult m_lastRun;

    QComboBox* CBusersyubetu = nullptr;
    QWidget* Pgakunen = nullptr;
    QComboBox* CBgakunen = nullptr;
    QLineEdit* Enendo = nullptr;
    QPushButton* Bfile = nullptr;
    QCheckBox* CBv3 = nullptr;
    QLabel* Lv3exp = nullptr;
    QLineEdit* Estartid = nullptr;
    QLabel* Llastid = nullptr;
    QCheckBox* CBuwagaki = nullptr;
    QPushButton* Btouroku = nullptr;
};

} // namespace patrons

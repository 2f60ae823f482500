#pragma once
// TSyousaiDialog "点検データの詳細": one block of a work medium as 1000 rows (SGdata through a table
// model), the title of a clicked holding, the extraction panel with its twelve criterion lists
// (SGdata2), and the detail report to a file or through the print route. It writes nothing back.
// Every file of the medium is read on the one letter its drive box chose (or the results dialog
// handed over).
#include "stocktaking/details.h"
#include "stocktaking/preparation_panel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;

namespace foundation {
class DialogFrame;
class PanelDragger;
} // namespace foundation

namespace stocktaking {

class DetailGridModel;

class TSyousaiDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSyousaiDialog(ManagementState& state, QWidget* parent = nullptr);
    ~TSyousaiDialog() override;

    // The medium the results dialog tallied: shown at the next activation as 開始 shows one.
    void showMediumAtActivation(QChar letter) { m_pending = letter; }
    // The text of a cell of SGdata or SGdata2 (row 0 the headings).
    QString cell(int column, int row) const;
    QString extractedCell(int column, int row) const;
    const DetailLists& lists() const { return m_lists; }

    void FormCreate();
    void FormActivate();
    void CBdriveClick();
    void BchdriveClick();
    void BstartClick();
    void CBtenkenlistChange();
    void SGdataClick(int row);
    void SGdata2Click(int row);
    void BselsyousaiClick();
    void BselexeClick();
    void BallresetClick();
    void LpcloseClick();
    void LpresizeClick();
    void BclosePClick();
    void BfileClick();
    void BprintClick();
    void listClicked(int list, QListWidgetItem* item); // LBtourokuClick and its like
    void ScaleGridsAfterResize(double h, double v);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void start(QChar letter);
    void showBlock(int k);
    void clearTitle();
    void clearExtraction();
    DetailReport report() const;

    ManagementState& m_state;
    DetailLists m_lists;
    QChar m_letter;  // DriveSlot 1: the medium read here
    QChar m_pending; // handed over by the results dialog
    QList<DetailRow> m_rows;
    std::array<int, 25> m_designWidths{};
    foundation::DialogFrame* m_frame = nullptr;
    foundation::PanelDragger* m_dragger = nullptr;

    QComboBox *m_drive = nullptr, *m_blocks = nullptr;
    QPushButton *m_start = nullptr, *m_selectPanel = nullptr, *m_extract = nullptr, *m_reset = nullptr;
    QLabel *m_created = nullptr, *m_lastRun = nullptr, *m_startNumber = nullptr, *m_endNumber = nullptr,
           *m_toCheck = nullptr, *m_school = nullptr, *m_blockStart = nullptr, *m_blockEnd = nullptr;
    std::array<QLabel*, 5> m_title{};
    QTableView *m_grid = nullptr, *m_grid2 = nullptr;
    DetailGridModel *m_model = nullptr, *m_model2 = nullptr;
    QFrame* m_panel = nullptr; // Psel
    QLabel *m_minimise = nullptr, *m_restore = nullptr, *m_count = nullptr, *m_exclusionNotice = nullptr;
    std::array<QListWidget*, DetailListCount> m_listBoxes{};
    std::array<QLineEdit*, DetailListCount> m_edits{};
    QCheckBox* m_preview = nullptr;
};

} // namespace stocktaking

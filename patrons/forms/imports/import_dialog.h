#pragma once
// What the registration dialog (TFileDialog) and the update dialog (TKousinDialog) share: the list
// of loaded lines with the start and end line, the mapping grid SGtaiou (item names in row 0, the
// mapping numbers drawn red in row 1, the fields of the clicked line in row 2), the result list and
// its saving, the help link and the scaling of the grid. Each dialog names its own controls and
// adds its steps; the handlers here carry the names both dialogs give them.
#include "foundation/forms/click_label.h"
#include "patrons/import_lines.h"
#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"
#include "patrons/variant_dictionary.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace foundation {
class DialogFrame;
} // namespace foundation

namespace patrons {

using foundation::ClickLabel;

// What the dialogs take from the main window.
struct ImportHost
{
    std::function<PatronContext()> context;
    std::function<SchoolYearValues()> schoolYear;
    const VariantDictionary* variants = nullptr;
    std::function<void(const QString& page)> showHelp; // the help dialog on one page, not modal
    std::function<QStringList()> folderList;           // the main window's patron folders
    // The update run's files shown in the main window's patron list.
    std::function<void(const QStringList& runFiles)> showRunFiles;
};

class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int GridColumns = 30;

    // The loaded lines as cleaned, the data the list shows.
    const QStringList& loadedLines() const { return m_lines; }
    // The mapping number of a column (row 1), 0 when empty.
    int mappingNumber(int column) const;
    int selectedItem() const { return m_selectedItem; }
    int chosenMappingCell() const { return m_chosenCell; }
    int selectionMode() const { return m_selectionMode; }

    // Shared handlers.
    void LinesClick(int row); // LBkariClick / LBfiledataClick
    void BstClick();
    void BedClick();
    void BstedendClick();
    void BclearsetClick();
    void BcanClick();
    void BsavelogClick();
    void LhyouziexpClick();
    void ResizeKit1ExitResize(double horizontal, double vertical);

    // The names that tell the two dialogs apart.
    struct Names
    {
        const char* form;
        const char* caption;
        const char* lines;      // the list of loaded lines
        const char* resultList; // the result list
        const char* cancelText; // the caption of Bcan
        const char* helpPage;   // the help dialog's page
        int layoutNumber;       // lvz_user_<n>.txt
    };

protected:
    ImportDialog(const Names& names, const ImportHost& host, QWidget* parent);

    // Steps 1 to 4 of a click on the grid: forget the chosen cell; row 0 selects an item, row 1
    // chooses a cell, row 2 maps the selected item. True when a row-2 click mapped an item.
    bool mappingClick(int row, int column);
    // The fields of a loaded line, split by the loaded file's separator.
    QStringList fieldsOf(const QString& line) const;
    // The file-open dialog, then the file's records, cleaned. False when cancelled.
    bool loadFile();
    void setLoadedLines(const QStringList& lines);
    // The loaded lines shown with a mark in front of some of them.
    void showLines(const QStringList& shown);
    void setHint(const QString& text);
    void setMappingNumber(int column, int number);
    QString fieldCell(int column) const; // row 2
    void setResultLines(const QStringList& lines);
    void finishCreate(); // the design widths and the layout, at the end of each dialog's creation

    void closeEvent(QCloseEvent* event) override;

    virtual void FormActivate();
    virtual void FormCloseQuery();
    // A click on a loaded line, as the dialog names its handler.
    virtual void lineClicked(int row) { LinesClick(row); }

    ImportHost m_host;
    QStringList m_lines;
    ImportSeparator m_separator = ImportSeparator::Comma; // the loaded file's
    int m_selectionMode = 0;
    int m_selectedItem = 0;
    int m_chosenCell = 0;
    int m_designWidths[GridColumns] = {};
    QString m_helpPage;

    QListWidget* m_lineList = nullptr;
    QLineEdit* Estartnum = nullptr;
    QLineEdit* Eendnum = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* Bst = nullptr;
    QPushButton* Bed = nullptr;
    QPushButton* Bstedend = nullptr;
    QTableWidget* SGtaiou = nullptr;
    QPushButton* Bclearset = nullptr;
    QPushButton* Bcan = nullptr;
    QComboBox* m_resultList = nullptr;
    QPushButton* Bsavelog = nullptr;
    ClickLabel* Lhyouziexp = nullptr;
    QLabel* Lizitaimode = nullptr;
    foundation::DialogFrame* m_frame = nullptr;
};

} // namespace patrons

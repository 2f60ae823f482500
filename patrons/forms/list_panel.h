#pragma once
// PatronListPanel, the folder and list panel of lv41user and the window's central widget Pmain: the
// folder choice CBuserfnm with the new-folder list CBnewfile, the heading's marks (Lusernum, Lhaita,
// Lhaitawait, Lidhttp, the name display switch Lizitaimode), the box CBdelHyouzi, the values kept in
// hidden labels, the title strips Pkmmode1 to 3, the patron grid SGuser with its paging labels, and
// the buttons Badduser, BdelU and Bcan. It opens folders into the window's state and says what the
// entry panels are to do through its signals.
//
//   auto* list = new PatronListPanel(state, window); // the window's central widget
//   connect(list, &PatronListPanel::patronChosen, ...);
#include "foundation/forms/click_label.h"
#include "patrons/patron_file.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace patrons {

using foundation::ClickLabel;

class PatronListModel;
struct PatronWindowState;

class PatronListPanel : public QWidget
{
    Q_OBJECT
public:
    PatronListPanel(PatronWindowState& state, QWidget* parent);

    // The new-folder list, made once the panels over the list exist: it stands over them and ends
    // the tab order.
    void addNewFolderList();

    QTableView* grid() const { return SGuser; }
    QLabel* lockLevelLabel() const { return Lhaita; }
    QLabel* lockWaitMark() const { return Lhaitawait; }
    QLabel* webMark() const { return Lidhttp; }
    QLabel* graduatedYearLabel() const { return Lsotunendo; }
    QLabel* listedFolderLabel() const { return LdelNendo; }

    // At start: the system path in Lsyspath and Ldrive; the graduated entrance year, the folders
    // and the new folders of the school year.
    void showSystemPath(const QString& systemPath, QChar drive);
    void setFolders(const QStringList& folders);
    QStringList folderNames() const;
    QString folderChoice() const; // "" when none is chosen
    // After the open folder was deleted: out of the choice, nothing chosen.
    void removeChosenFolder();
    void showNameSwitch(bool shown);

    // Empties the list for the kind and shows its title strip; the entry panels close.
    void resetList(PatronKind kind);
    // The grid shows the list again at the same top row, and Lusernum the number of listed patrons.
    void refreshGrid();
    // The list holds rows of other folders: the grid and the buttons stay shut until a folder opens.
    void closeList();
    void disarmDelete();

    int topRow() const;
    void setTopRow(int row);

    // Handlers.
    void CBuserfnmClick();
    void CBnewfileClick();
    void BnewuserClick();
    void BadduserClick();
    void BcanClick();
    void SGuserClick(int row, int column);
    void BdelUClick();
    void LizitaimodeClick();
    void LtopClick();
    void LupClick();
    void LdownClick();
    void LbtmClick();
    void ResizeKit1ExitResize(double horizontal, double vertical);

Q_SIGNALS:
    void folderOpening();                                           // a folder is chosen, before it is listed
    void folderChosen(PatronKind kind);                             // ... of this kind
    void folderListed();                                            // ... and listed
    void entryClosed();                                             // the entry panels hide
    void idOffered(PatronKind kind, const QString& id, bool added); // added: by "利用者の追加"
    void rowClicked();                                              // any click in the grid
    void patronChosen(int row); // a row of a patron: the folder's panel shows it
    void emptyRowChosen();      // a row without a patron
    void entryCancelled();      // "中止"
    void patronDeleted();       // the entry fields empty
    void newFolderToggled();    // "新規作成"

private:
    void buildHeading();
    void buildGrid();
    void showListedCount();

    PatronWindowState& m_state;
    PatronListModel* m_model = nullptr;
    int m_newFolderToggle = 0;
    int m_nameDisplayTag = 0; // Lizitaimode: 0 standard names, 1 as entered

    QComboBox* CBuserfnm = nullptr;
    QListWidget* CBnewfile = nullptr;
    QPushButton* Bnewuser = nullptr;
    QPushButton* Badduser = nullptr;
    QPushButton* Bcan = nullptr;
    QPushButton* BdelU = nullptr;
    QLabel* Lusernum = nullptr;
    QLabel* Lhaita = nullptr;
    QLabel* Lhaitawait = nullptr;
    QLabel* Lidhttp = nullptr;
    QLabel* Lsyspath = nullptr;
    QLabel* Ldrive = nullptr;
    QLabel* Lfilepath = nullptr;
    QLabel* Lnendo = nullptr;
    QLabel* Lsotunendo = nullptr;
    QLabel* LdelNendo = nullptr;
    ClickLabel* Lizitaimode = nullptr;
    QCheckBox* CBdelHyouzi = nullptr;
    QWidget* Pkmmode[3] = {};
    QTableView* SGuser = nullptr;
};

} // namespace patrons

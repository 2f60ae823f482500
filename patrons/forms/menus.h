#pragma once
// PatronMenus, the main menu of lv41user on its window's menu bar: "メニュー" (N3, N9, V321, N27,
// N29, N12, N44, N2), "一覧の出力" (N14, the four print items, the name options N36 and the class
// options N40), "異字体の使用" (N32, N33, N28, Nsavevariant), "画面" (the layout items) and "ヘルプ"
// (N10, N19 and the shared items). It writes the list output itself and keeps the variant mode;
// every other item is announced by a signal for the window to answer.
//
//   auto* menus = new PatronMenus(*window, state, keeper);
//   connect(menus, &PatronMenus::searchChosen, window, &TMainForm::N27Click);
#include "patrons/patron_entry.h"

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace foundation {
class WindowLayoutKeeper;
} // namespace foundation

namespace patrons {

struct PatronWindowState;

class PatronMenus : public QObject
{
    Q_OBJECT
public:
    PatronMenus(QMainWindow& window, PatronWindowState& state, foundation::WindowLayoutKeeper* keeper);

    // The items whose dialogs or settings come after the start.
    void enableImports(bool registration, bool update);
    void enableMypage();
    void showClassRepair();

    ListOutput listOutput() const;
    void N14Click();
    void PrintClick(int mode); // the four print items, modes 1 to 4
    void N32Click();
    void N33Click();
    void NsavevariantClick();

Q_SIGNALS:
    void registrationChosen(); // N3
    void updateChosen();       // N9
    void v32ImportChosen();    // V321
    void searchChosen();       // N27
    void indexChosen();        // N29
    void mypageChosen();       // N12
    void classRepairChosen();  // N44
    void endChosen();          // N2, and the download of the latest version
    void dictionaryChosen();   // N28
    void explanationChosen();  // N10
    void barcodeModeChosen();  // N19
    void aboutChosen();        // Nhelp
    void variantModeChanged(bool on);

private:
    void buildFileMenu(QMainWindow& window);
    void buildOutputMenu(QMainWindow& window);
    void buildVariantMenu(QMainWindow& window);
    void buildHelpMenu(QMainWindow& window);

    PatronWindowState& m_state;
    QAction* N3 = nullptr;
    QAction* N9 = nullptr;
    QAction* N12 = nullptr;
    QAction* N44 = nullptr;
    QAction* N32 = nullptr;
    QAction* N33 = nullptr;
    QMenu* N36 = nullptr;
    QAction* N37 = nullptr;
    QAction* N38 = nullptr;
    QAction* N39 = nullptr;
    QAction* N41 = nullptr;
    QAction* N42 = nullptr;
    QAction* N43 = nullptr;
};

} // namespace patrons

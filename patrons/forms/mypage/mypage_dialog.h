#pragma once
// The my-page dialog "マイページの管理" (TMypageDialog): the pupils of one folder with the state of
// their my-page accounts; marks, typed, imported and automatic account names; creation, password
// reset and deletion. The work is MypageController's; the dialog holds the controls and shows the
// controller's list and button states. It loads its folder through the main window's patron list
// and empties that list when it closes.
#include "foundation/forms/click_label.h"
#include "patrons/mypage_controller.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace foundation {
class DialogFrame;
} // namespace foundation

namespace patrons {

using foundation::ClickLabel;

struct MypageHost
{
    std::function<QStringList()> folderList; // the main window's patron folders
    PatronList* mainList = nullptr;
    // Resets the main window for pupils and loads the folder into its list; the load's result.
    MypageController::FolderLoader loadFolder;
    std::function<void()> mainListChanged; // the main window shows its list again
};

class TMypageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMypageDialog(const MypageHost& host, QWidget* parent = nullptr);

    MypageController& controller() { return m_controller; }

    // Handlers, named as the controls call them.
    void FormActivate();
    bool FormCloseQuery();
    bool FormGesture(int gesture); // a standard gesture number on the list
    void CBuserfnmClick();
    void SGuserClick(int row, int column);
    void EacountKeyPress(int key);
    void BiancanClick();
    void BmkmypageClick();
    void BselallClick();
    void BcanallClick();
    void LexpfileClick();
    void LpexpcloseClick();
    void BusefileClick();
    void BpassresetClick();
    void BdelselClick();
    void BdelallClick();
    void BcreateANClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls in their stacking and tab order: the folder and its list, the buttons, the
    // panels over the list; then their handlers.
    void buildList();
    void buildButtons();
    void buildPanels();
    void wire();
    void FormCreate();
    void sync(); // the list, the count and the buttons as the controller has them

    MypageHost m_host;
    MypageController m_controller;
    MypageTableModel* m_model = nullptr;
    foundation::DialogFrame* m_frame = nullptr;

    QComboBox* CBuserfnm = nullptr;
    QTableView* SGuser = nullptr;
    QLabel* Lusernum = nullptr;
    QPushButton* Bmkmypage = nullptr;
    QPushButton* Busefile = nullptr;
    QPushButton* Bselall = nullptr;
    QPushButton* Bcanall = nullptr;
    QPushButton* Bpassreset = nullptr;
    QPushButton* Bdelsel = nullptr;
    QPushButton* Bdelall = nullptr;
    QPushButton* BcreateAN = nullptr;
    QWidget* Pacount = nullptr;
    QLineEdit* Eacount = nullptr;
    QPushButton* Biancan = nullptr;
    QWidget* Pinportexp = nullptr;
    ClickLabel* Lexpfile = nullptr;
    ClickLabel* Lpexpclose = nullptr;
    QLabel* m_gestureHints[2] = {};
};

} // namespace patrons

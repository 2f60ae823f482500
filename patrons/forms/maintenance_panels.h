#pragma once
// The maintenance panels of the main window over the listed folder: Pmikousin explains the
// not-updated marks of pupils and repairs them in bulk (the grade of "*未更新" rows, the update flag
// of "?未更新" rows); Pdelall deletes the open folder with its patrons, their my-page accounts and
// the folder itself. The runs are those of patrons/maintenance.h; the panels hold their controls.
#include "foundation/forms/click_label.h"
#include "patrons/patron_list.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace patrons {

using foundation::ClickLabel;

// What the panels need of the main window.
struct MaintenanceHost
{
    PatronList* list = nullptr;
    std::function<void()> refreshGrid;
    std::function<QString()> folderChoice;    // the folder chosen in CBuserfnm ("" when none)
    std::function<void()> resetAfterDeletion; // list reset, folder out of the choice, choice cleared
};

class NotUpdatedPanel : public QWidget
{
    Q_OBJECT
public:
    // `marks` is the label Lmikousin whose click opens and closes the panel.
    NotUpdatedPanel(const MaintenanceHost& host, QLabel* marks, QWidget* parent);

    // Before a folder is listed: the three controls off, the list's marks forgotten.
    void folderOpening();
    // After a folder was listed: the grade choice and the marking as the load found the rows.
    void folderListed();
    // A pupil saved from the entry panel below the folder's grade: the grade choice is on.
    void gradeBehindSaved();

    void LmikousinClick();
    void LclosePmikousinClick();
    void CBmikousin1Change();
    void Bmikousin1Click();
    void Bmikousin2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MaintenanceHost m_host;
    QLabel* m_marks;
    QComboBox* CBmikousin1 = nullptr;
    QPushButton* Bmikousin1 = nullptr;
    QPushButton* Bmikousin2 = nullptr;
    ClickLabel* LclosePmikousin = nullptr;
};

class GraduatedYearPanel : public QWidget
{
    Q_OBJECT
public:
    // `showBox` is the check box CBdelall of the main window; its value labels Lsotunendo (the
    // probable graduated entrance year) and LdelNendo (the listed folder) move into the sentences.
    GraduatedYearPanel(const MaintenanceHost& host, QWidget* showBox, QLabel* year, QLabel* folder,
                       QWidget* parent);

    void CBdelallClick();
    void BdelallcanClick();
    void BdelallClick();

private:
    MaintenanceHost m_host;
    QWidget* m_showBox;
    QPushButton* Bdelall = nullptr;
    QPushButton* Bdelallcan = nullptr;
};

} // namespace patrons

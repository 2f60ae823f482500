// The patron window's search panel, maintenance panels and my-page dialog, made for the window,
// and the handlers that open them.
#include "patrons/forms/main_form.h"

#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/session.h"
#include "patrons/forms/maintenance_panels.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/forms/search/search_panel.h"
#include "patrons/maintenance.h"
#include "patrons/patron_file.h"
#include "patrons/patron_folders.h"
#include "patrons/patron_search.h"
#include "platform/atoi.h"

#include <QCheckBox>
#include <QComboBox>

// The panels of the main window over its list (search, not-updated pupils, graduated year) and the
// my-page dialog: made with the window, and the handlers that open them.

namespace patrons {

using foundation::session;

// Needs the central widget, the label Lmikousin inside it, the combo boxes and the value labels to
// be there already. The hosts hand the panels callbacks and pointers instead of copies, so the
// panels see the window's state as it is at the moment of use.
void TMainForm::attachPanels()
{
    PatronSearchPanel::Host searchHost;
    searchHost.affiliations = [this] {
        QStringList entries;
        for (int i = 0; i < CBkyouka->count(); ++i)
            entries << CBkyouka->itemText(i);
        return entries;
    };
    // The panel gets the address, so it works on the window's own variants. The window's members
    // are destroyed before its child widgets, so a panel's destructor must not reach through such
    // pointers.
    searchHost.variants = &m_variants;
    Puskensaku = new PatronSearchPanel(searchHost, centralWidget());
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(Puskensaku);

    MaintenanceHost maintenance;
    maintenance.list = &m_list;
    maintenance.refreshGrid = [this] { refreshGrid(); };
    maintenance.folderChoice = [this] { return CBuserfnm->currentText(); };
    maintenance.resetAfterDeletion = [this] {
        resetList(m_kind);
        // Removing the current entry makes the combo box choose a neighbour. Without the -1 that
        // follows, it would show a folder whose patrons are not in the list.
        CBuserfnm->removeItem(CBuserfnm->currentIndex());
        CBuserfnm->setCurrentIndex(-1);
    };
    // findChild gives null when the label is not found; the panel accepts that and then simply has
    // no label to open it.
    Pmikousin = new NotUpdatedPanel(
        maintenance, centralWidget()->findChild<QLabel*>(QStringLiteral("Lmikousin")), centralWidget());
    m_dragger->addPanel(Pmikousin);
    // Must be made before Pdelall, whose constructor connects to the box's clicks.
    CBdelall = foundation::place(new QCheckBox(QStringLiteral("卒業学年の削除を表示"), centralWidget()),
                                 QRect(850, 340, 145, 24), QStringLiteral("CBdelall"));
    Pdelall = new GraduatedYearPanel(maintenance, CBdelall, Lsotunendo, LdelNendo, centralWidget());
}

// Fills the dialog's host with callbacks into this window and then makes the dialog, which the
// window owns as its parent. Until this has run, N12Click has no dialog to open.
void TMainForm::attachMypageDialog()
{
    // The dialog lists its folder through this window's patron list.
    MypageHost mypage;
    mypage.folderList = [this] {
        QStringList folders;
        for (int i = 0; i < CBuserfnm->count(); ++i)
            folders << CBuserfnm->itemText(i);
        return folders;
    };
    mypage.mainList = &m_list;
    // The list is emptied before the load and the grid redrawn after it, so rows of two folders
    // never mix. The grade comes from the last two digits of the folder's year: 2023 % 100 gives
    // 23, which is set against m_year.
    mypage.loadFolder = [this](const QString& folder) {
        resetList(PatronKind::Pupil);
        const QString year = folderYearText(folder);
        ParseOptions options;
        options.expectedGrade = GradeOfEntranceYear(platform::cAtoi(year) % 100, m_year);
        options.subjects = session().subjects;
        const int serial =
            LoadPatronFolder(m_list, patronFolderPath(folder), year, PatronKind::Pupil, context(), options);
        refreshGrid();
        return serial;
    };
    mypage.mainListChanged = [this] { refreshGrid(); };
    m_mypageDialog = new TMypageDialog(mypage, this);
}

void TMainForm::N27Click()
{
    // The explanation panel is put away first, so that the two panels do not lie over each other.
    Psetumei->hide();
    Puskensaku->N27Click();
}

void TMainForm::LizitaimodeClick()
{
    // The caption is chosen by the tag as it was before the switch. SwitchNameDisplay returns the
    // new tag, so calling it first would make this test look at the wrong state.
    Lizitaimode->setText(m_nameDisplayTag == 0 ? QStringLiteral("氏名を標準字体で表示")
                                               : QStringLiteral("氏名を異字体で表示"));
    // The two captions differ in length; the label is resized so the longer one is not cut off.
    Lizitaimode->adjustSize();
    m_nameDisplayTag = SwitchNameDisplay(m_list, m_nameDisplayTag);
    refreshGrid();
}

void TMainForm::N44Click()
{
    RepairClassFields(m_list, m_folderName, session().classes.entries);
    refreshGrid();
}

void TMainForm::N12Click()
{
    // Blocks until the dialog is closed. Changes to the main list reach the grid meanwhile through
    // the mainListChanged callback.
    m_mypageDialog->exec();
}

} // namespace patrons

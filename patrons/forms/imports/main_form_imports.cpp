// The patron window's side of the registration and update dialogs and of the version-3.2 panel:
// what the dialogs take from the window, the update run shown in the list, and the panel's menu
// item.
#include "patrons/forms/imports/main_form_imports.h"

#include "foundation/forms/help_dialog.h"
#include "patrons/forms/imports/file_dialog.h"
#include "patrons/forms/imports/import_dialog.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/imports/v32_import_panel.h"
#include "patrons/forms/list_panel.h"
#include "patrons/pupil_update.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace patrons {

ImportHost TMainForm::importHost()
{
    ImportHost host;
    host.context = [this] { return m_state.context(); };
    host.schoolYear = [this] { return m_state.year; };
    host.variants = &m_state.variants;
    host.showHelp = [this](const QString& page) { m_help->showPage(page); };
    host.folderList = [this] { return m_list->folderNames(); };
    host.showRunFiles = [this](const QStringList& runFiles) { ShowUpdateRun(runFiles); };
    return host;
}

void TMainForm::ShowUpdateRun(const QStringList& runFiles)
{
    // The list now holds patrons of other folders, in rows that no longer follow the open folder:
    // a save from here would write a foreign ID into the open folder, so the grid and the panels
    // stay shut until a folder is opened again.
    m_list->closeList();
    ShowRunFiles(m_state.list, runFiles);
    m_list->refreshGrid();
}

void TMainForm::V321Click()
{
    Pv32inport->setVisible(Pv32inport->isHidden());
    if (!Pv32inport->isHidden()) Pv32inport->raise();
}

ImportDialogs AttachImportDialogs(TMainForm& form)
{
    const ImportHost host = form.importHost();
    ImportDialogs d{new TFileDialog(host), new TKousinDialog(host)};
    form.setStartDialogs([file = d.file] { file->exec(); }, [kousin = d.kousin] { kousin->exec(); });
    return d;
}

} // namespace patrons

#pragma once
// The patron window's dialogs and panels on the sample tree: over the list the entry panel of each
// kind of folder and, with the pupils listed, the maintenance panels; then in the order of the
// menus the registration and update dialogs with a sample file loaded (the update dialog's options
// and its ID-format panel too), the version-3.2 panel, the index dialog and, from the index it
// makes, the search panel with the details of a hit, the my-page dialog with its account and
// format panels, the explanation and barcode-mode panels and the help. Each is opened as the
// window opens it (the modal dialogs not modally) and closed again.
#include "foundation/forms/help_dialog.h"
#include "patrons/forms/entry_panel.h"
#include "patrons/forms/imports/file_dialog.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/imports/v32_import_panel.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/maintenance_panels.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/forms/notice_panels.h"
#include "patrons/forms/search/index_dialog.h"
#include "patrons/forms/search/search_panel.h"
#include "tests/support/dialog_walk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace patronsforms {

inline void forEachDialogOfPatrons(testsupport::SampleWindows& fixture,
                                   const testsupport::DialogVisitor& visit)
{
    using namespace patrons;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto shown = [&](QWidget* w) { testsupport::visitNow(fixture, w, visit); };
    // False when the program made no such dialog: the walk's ASSERT ends there.
    auto openDialog = [&](QWidget* dialog) {
        if (dialog) testsupport::SampleWindows::show(dialog);
        return dialog != nullptr;
    };
    auto sampleFile = [&](const QString& name) {
        return fixture.tree.host(QStringLiteral("E:\\名簿\\") + name);
    };

    // Over the list: the entry panel of each kind with its first patron, and the maintenance panels.
    PatronListPanel* list = form->listPanel();
    QString name;
    auto* choice = list->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
    for (const PatronKind kind : {PatronKind::Staff, PatronKind::General, PatronKind::Pupil}) {
        int folder = -1;
        for (int i = 0; i < choice->count() && folder < 0; ++i)
            if (patronKindOfFolder(choice->itemText(i)) == kind) folder = i;
        ASSERT_GE(folder, 0) << int(kind);
        choice->setCurrentIndex(folder);
        list->CBuserfnmClick();
        ASSERT_GT(form->listedPatronCount(), 0) << qPrintable(choice->itemText(folder));
        list->SGuserClick(0, 2);
        ASSERT_TRUE(form->entryPanel(kind)->isVisible()) << int(kind);
        shown(form); // the entry panel and the list's strip of the kind
        // The family name of the first pupil, for the search.
        if (kind == PatronKind::Pupil)
            name = form->patronList().cell(0, ColName).section(QChar(0x3000), 0, 0);
        if (kind != PatronKind::Pupil) list->BcanClick();
    }
    auto* notUpdated = form->findChild<NotUpdatedPanel*>();
    notUpdated->LmikousinClick();
    shown(notUpdated);
    notUpdated->LclosePmikousinClick();
    auto* graduated = form->findChild<GraduatedYearPanel*>();
    form->findChild<QCheckBox*>(QStringLiteral("CBdelall"))->setChecked(true);
    graduated->CBdelallClick();
    shown(graduated);
    graduated->BdelallcanClick();
    list->BcanClick();
    ASSERT_FALSE(name.isEmpty());

    auto* file = testsupport::formOf<TFileDialog>(fixture);
    ASSERT_TRUE(openDialog(file)) << "no TFileDialog";
    shown(file);
    fixture.prompter.queuePath(sampleFile(QStringLiteral("1年1組.csv")));
    file->BfileClick();
    ASSERT_GT(file->loadedLines().size(), 1);
    file->LBkariClick(1);
    shown(file);
    file->close();

    auto* update = testsupport::formOf<TKousinDialog>(fixture);
    ASSERT_TRUE(openDialog(update)) << "no TKousinDialog";
    fixture.prompter.queuePath(sampleFile(QStringLiteral("進級.csv")));
    update->BfileClick();
    ASSERT_GT(update->loadedLines().size(), 2);
    update->LBfiledataClick(2);
    update->LopsionClick();
    shown(update);
    update->LopsionClick();
    update->BidopenClick();
    shown(update->findChild<QWidget*>(QStringLiteral("Pid")));
    update->LpidcloseClick();
    update->close();

    form->V321Click();
    shown(form->v32ImportPanel());
    form->v32ImportPanel()->LclosePv32Click();

    TUindexDialog* index = form->indexDialog();
    ASSERT_TRUE(openDialog(index)) << "no TUindexDialog";
    shown(index);
    index->LselallClick();
    index->BmkindexClick();
    shown(index);
    index->close();
    form->N27Click();
    auto* search = form->findChild<PatronSearchPanel*>();
    ASSERT_NE(search, nullptr);
    shown(search);
    auto* nameBox = search->findChild<QLineEdit*>(QStringLiteral("Eusname"));
    nameBox->setText(name);
    QTest::keyClick(nameBox, Qt::Key_Return);
    auto* hits = search->findChild<QListWidget*>(QStringLiteral("LBkensakudata"));
    EXPECT_GT(hits->count(), 0) << qPrintable(name);
    if (hits->count() > 0) {
        hits->setCurrentRow(0);
        Q_EMIT hits->itemClicked(hits->item(0));
    }
    shown(search);
    search->LclosePusClick();

    TMypageDialog* mypage = form->mypageDialog();
    ASSERT_TRUE(openDialog(mypage)) << "no TMypageDialog";
    auto* folders = mypage->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
    ASSERT_GT(folders->count(), 0);
    folders->setCurrentIndex(0);
    mypage->CBuserfnmClick();
    shown(mypage);
    mypage->SGuserClick(1, 2);
    shown(mypage->findChild<QWidget*>(QStringLiteral("Pacount")));
    mypage->BiancanClick();
    mypage->LexpfileClick();
    shown(mypage->findChild<QWidget*>(QStringLiteral("Pinportexp")));
    mypage->LpexpcloseClick();
    mypage->close();

    form->N10Click();
    shown(form->explanationPanel());
    form->explanationPanel()->hide();
    form->N19Click();
    auto* barcodeMode = form->findChild<BarcodeModePanel*>();
    shown(barcodeMode);
    barcodeMode->hide();
    foundation::THelpDialog* help = form->helpDialog();
    ASSERT_TRUE(openDialog(help)) << "no THelpDialog";
    testsupport::visitPages(fixture, help->pages(), help, visit);
    help->close();

    fixture.settle();
}

} // namespace patronsforms

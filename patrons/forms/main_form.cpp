/*
 * Builds the patron administration window and joins its parts: the list panel in the middle, an
 * entry panel for each patron kind, and the search, maintenance and import panels placed over the
 * list. Signals from the list panel are routed here to the entry panels and back, while panels
 * made later reach the list and m_state through callbacks and pointers. The constructor creates
 * the widgets, wires them, and only then runs the start, which fills folders, subjects and class
 * names. Start dialogs and the class update question wait for activation. The menu handlers at the
 * end mostly open a panel, a dialog or another program.
 */
#include "patrons/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/help_dialog.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "patrons/forms/entry_panel.h"
#include "patrons/forms/imports/v32_import_panel.h"
#include "patrons/forms/list_panel.h"
#include "patrons/forms/maintenance_panels.h"
#include "patrons/forms/menus.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/forms/notice_panels.h"
#include "patrons/forms/search/index_dialog.h"
#include "patrons/forms/search/search_panel.h"
#include "patrons/maintenance.h"
#include "patrons/window_files.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/process.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

#include <tuple>

namespace patrons {

using foundation::Prompter;
using foundation::session;

// The order matters: wireMenus needs the help dialog, the list and the menus, and FormCreate needs
// all the panels, because the start fills them and shows messages of its own.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  利用者管理"));
    m_help = new foundation::THelpDialog(this);
    buildWindow();
    m_menus = new PatronMenus(*this, m_state, frame().keeper());
    frame().setWebMark(m_list->webMark());
    wireMenus();
    foundation::resizeClientArea(this, {1000, 590}); // once the menu bar is made
    connect(frame().enableResizeKit(), &foundation::ResizeKit::exitResize, m_list,
            &PatronListPanel::ResizeKit1ExitResize);
    // Runs the resize handler once at scale 1.0 in both directions, so its first run does not wait
    // for the user to resize the window.
    m_list->ResizeKit1ExitResize(1.0, 1.0);
    frame().enableGestures(m_list->grid()); // keeps the size at creation as the zoom's lower bound
    // The index dialog lives as long as the window: its error list collects every run's lines.
    m_indexDialog = new TUindexDialog(this);
    // The names are asked for through a callback because the folder list is still empty here;
    // afterStart fills it later.
    m_indexDialog->setFolderSource([this] { return m_list->folderNames(); });
    attachPanels();
    frame().resizeKit()->captureDesign(); // with the panels made over the list
    FormCreate(arguments);

    attachMypageDialog();
}

TMainForm::~TMainForm() = default;

// The kind's number less one is the index, so the kind numbered 1 is in m_entries[0]. Callers must
// pass one of the kinds for which buildWindow made a panel.
PatronEntryPanel* TMainForm::entryPanel(PatronKind kind) const
{
    return m_entries[static_cast<int>(kind) - 1];
}

// ---------------------------------------------------------------------------------------------
// The window

// The panels in the order they stack and take the focus: the list, the three entry panels one
// place below the grid, the notices over the grid, the version-3.2 import and the new-folder list.
void TMainForm::buildWindow()
{
    // The list comes first because it is the parent of the panels made after it.
    m_list = new PatronListPanel(m_state, this);
    setCentralWidget(m_list);
    // The three entry panels share this one rectangle, from y 396 down to y 491, so they lie on
    // top of each other and the one matching the kind has to be the one shown.
    const QRect entry(10, 396, 803, 96);
    for (PatronKind kind : {PatronKind::Pupil, PatronKind::Staff, PatronKind::General})
        m_entries[static_cast<int>(kind) - 1] = new PatronEntryPanel(kind, m_state, entry, m_list);
    m_explanation = new ExplanationPanel(m_list);
    m_barcodeMode = new BarcodeModePanel(m_list);
    // The context is taken from m_state when the import panel asks for it, not now, when the start
    // has not yet filled m_state.
    Pv32inport = new V32ImportPanel([this] { return m_state.context(); }, m_list);
    Pv32inport->move(150, 60);
    m_list->addNewFolderList();
    wireList();
    wireEntries();
}

// Pmikousin is not made until attachPanels, so its connections go through lambdas that read the
// member when the signal arrives. Connecting it directly as a receiver would need the pointer
// already here. For the same reason no folder may be opened before attachPanels has run.
void TMainForm::wireList()
{
    PatronListPanel* list = m_list;
    connect(list, &PatronListPanel::folderOpening, this, [this] {
        Pmikousin->folderOpening();
        m_explanation->hide();
    });
    connect(list, &PatronListPanel::newFolderToggled, m_explanation, &QWidget::hide);
    connect(list, &PatronListPanel::folderChosen, entryPanel(PatronKind::Pupil),
            &PatronEntryPanel::showClassNamesFor);
    connect(list, &PatronListPanel::folderListed, this, [this] { Pmikousin->folderListed(); });
    // The kind comes with the signal and picks the panel; the flag separates an id for an added
    // patron from one offered for the folder.
    connect(list, &PatronListPanel::idOffered, this, [this](PatronKind kind, const QString& id, bool added) {
        if (added)
            entryPanel(kind)->offerNewId(id);
        else
            entryPanel(kind)->offerFolderId(id);
    });
    connect(list, &PatronListPanel::rowClicked, entryPanel(PatronKind::Pupil),
            &PatronEntryPanel::clearHistory);
    // The panel is picked by m_state.kind at the time of the click, so the kind must agree with
    // the rows that m_state.list holds.
    connect(list, &PatronListPanel::patronChosen, this,
            [this](int row) { entryPanel(m_state.kind)->showRow(m_state.list, row); });
    connect(list, &PatronListPanel::emptyRowChosen, entryPanel(PatronKind::Pupil), &QWidget::hide);
    // These signals carry no kind, so every entry panel receives them; hiding one that is already
    // hidden changes nothing.
    for (PatronEntryPanel* panel : m_entries) {
        connect(list, &PatronListPanel::entryClosed, panel, &QWidget::hide);
        connect(list, &PatronListPanel::entryCancelled, panel, &PatronEntryPanel::cancel);
        connect(list, &PatronListPanel::patronDeleted, panel, &PatronEntryPanel::clearAfterUpdate);
    }
}

// The way back from the entry panels: a changed entry redraws the grid, and starting an entry
// disarms the list's delete button. Pmikousin is again reached through a lambda because it is made
// later.
void TMainForm::wireEntries()
{
    for (PatronEntryPanel* panel : m_entries) {
        connect(panel, &PatronEntryPanel::listChanged, m_list, &PatronListPanel::refreshGrid);
        connect(panel, &PatronEntryPanel::gradeBehindSaved, this, [this] { Pmikousin->gradeBehindSaved(); });
        connect(panel, &PatronEntryPanel::entryStarted, m_list, &PatronListPanel::disarmDelete);
    }
}

// Must run before FormCreate, so that a change of the variant mode during the start already
// reaches the list's name switch.
void TMainForm::wireMenus()
{
    PatronMenus* m = m_menus;
    connect(m, &PatronMenus::registrationChosen, this, &TMainForm::N3Click);
    connect(m, &PatronMenus::updateChosen, this, &TMainForm::N9Click);
    connect(m, &PatronMenus::v32ImportChosen, this, &TMainForm::V321Click);
    connect(m, &PatronMenus::searchChosen, this, &TMainForm::N27Click);
    connect(m, &PatronMenus::indexChosen, this, &TMainForm::N29Click);
    connect(m, &PatronMenus::mypageChosen, this, &TMainForm::N12Click);
    connect(m, &PatronMenus::classRepairChosen, this, &TMainForm::N44Click);
    connect(m, &PatronMenus::endChosen, this, &TMainForm::N2Click);
    connect(m, &PatronMenus::dictionaryChosen, this, &TMainForm::N28Click);
    connect(m, &PatronMenus::explanationChosen, this, &TMainForm::N10Click);
    connect(m, &PatronMenus::barcodeModeChosen, this, &TMainForm::N19Click);
    connect(m, &PatronMenus::aboutChosen, m_help, &QDialog::exec);
    connect(m, &PatronMenus::variantModeChanged, m_list, &PatronListPanel::showNameSwitch);
}

// The panels of the main window over its list (search, not-updated pupils, graduated year).
void TMainForm::attachPanels()
{
    // Both members look at live data: the staff panel gets its affiliations only in afterStart,
    // and the variant dictionary is loaded there into the same object this pointer names.
    PatronSearchPanel::Host searchHost;
    searchHost.affiliations = [this] { return entryPanel(PatronKind::Staff)->affiliations(); };
    searchHost.variants = &m_state.variants;
    Puskensaku = new PatronSearchPanel(searchHost, m_list);
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(Puskensaku);

    MaintenanceHost maintenance;
    maintenance.list = &m_state.list;
    maintenance.refreshGrid = [this] { m_list->refreshGrid(); };
    maintenance.folderChoice = [this] { return m_list->folderChoice(); };
    // The list is emptied for the kind still in m_state, then the deleted folder leaves the
    // choice, which ends with nothing chosen.
    maintenance.resetAfterDeletion = [this] {
        m_list->resetList(m_state.kind);
        m_list->removeChosenFolder();
    };
    // The label is found by its object name among the list's children. findChild gives null when
    // no child has that name, so renaming the label in the list panel means changing it here too.
    Pmikousin =
        new NotUpdatedPanel(maintenance, m_list->findChild<QLabel*>(QStringLiteral("Lmikousin")), m_list);
    m_dragger->addPanel(Pmikousin);
    // Made before the graduated year panel, which takes it as an argument. Its right edge, 850 +
    // 145 = 995, stays inside the client width of 1000.
    CBdelall = foundation::place(new QCheckBox(QStringLiteral("卒業学年の削除を表示"), m_list),
                                 QRect(850, 340, 145, 24), QStringLiteral("CBdelall"));
    Pdelall = new GraduatedYearPanel(maintenance, CBdelall, m_list->graduatedYearLabel(),
                                     m_list->listedFolderLabel(), m_list);
}

void TMainForm::attachMypageDialog()
{
    // The dialog lists its folder through this window's patron list.
    MypageHost mypage;
    mypage.folderList = [this] { return m_list->folderNames(); };
    mypage.mainList = &m_state.list;
    // Loading for the dialog replaces the window's own list, so that list is first reset as a
    // pupil list, the kind passed to the load.
    mypage.loadFolder = [this](const QString& folder) {
        m_list->resetList(PatronKind::Pupil);
        const QString year = folderYearText(folder);
        ParseOptions options;
        // The remainder keeps the last two digits: a year text of 2023 gives 23, and 23 stays 23.
        // The grade is reckoned against m_state.year, which afterStart must have set.
        options.expectedGrade = GradeOfEntranceYear(platform::cAtoi(year) % 100, m_state.year);
        options.subjects = session().subjects;
        const std::optional<int> serial = LoadPatronFolder(m_state.list, patronFolderPath(folder), year,
                                                           PatronKind::Pupil, m_state.context(), options);
        // The grid is redrawn whether or not the load gave a serial; an empty result goes back to
        // the dialog to deal with.
        m_list->refreshGrid();
        return serial;
    };
    mypage.mainListChanged = [this] { m_list->refreshGrid(); };
    m_mypageDialog = new TMypageDialog(mypage, this);
}

// ---------------------------------------------------------------------------------------------
// Start

void TMainForm::FormCreate(const QStringList& arguments)
{
    // value(1) gives an empty string when there are fewer than two arguments, which ends as mode
    // 0, the normal start. Modes 1 and 2 make FormActivate open the file dialog or the kousin
    // dialog.
    const QString second = arguments.value(1);
    m_startMode = second == QLatin1String("kf") ? 1 : second == QLatin1String("kk") ? 2 : 0;
    frame().setLockWaitMark(m_list->lockWaitMark());

    foundation::StartHooks hooks;
    // Called ahead of each start step. It acts on two of them and returns Continue in every case,
    // so it never stops the start itself.
    hooks.before = [this](foundation::StartStep step) {
        if (step == foundation::StartStep::Terminal) {
            const foundation::Session& s = session();
            m_list->showSystemPath(s.systemPath, s.systemDrive);
            m_readOnly = ReadReadOnlyFlag() != 0;
        } else if (step == foundation::StartStep::UpdateCheck) {
            foundation::Session& s = session();
            // With class names in use and the class file present, the repair item appears. In use
            // without the file, the user is told and the setting is switched off in the session,
            // so later code does not expect names. When not in use, nothing happens.
            if (s.classes.available() && s.lending.classNamesInUse) {
                m_menus->showClassRepair();
            } else if (s.lending.classNamesInUse) {
                Prompter::current().showMessage(
                    QStringLiteral("クラス名を利用する設定ですが、クラス名ファイルが見つかりません！"));
                s.lending.classNamesInUse = false;
            }
        }
        return foundation::StepAction::Continue;
    };
    // Folders, subjects and the school year are filled only if the start ended as Running; the
    // layout is loaded either way.
    if (frame().start(arguments, hooks) == foundation::StartOutcome::Running) afterStart();
    frame().loadLayout();
    // Its questions and the start modes' dialogs come once the window is up.
    frame().onActivation([this] { FormActivate(); }, foundation::ActivationKind::Queued);
}

void TMainForm::afterStart()
{
    const foundation::Session& s = session();
    m_menus->enableMypage();
    // Without subjects the staff panel gets a single "0:" entry, so its choice is not left empty.
    entryPanel(PatronKind::Staff)
        ->setAffiliations(s.subjects.isEmpty() ? QStringList{QStringLiteral("0:教科不明（未設定）")}
                                               : s.subjects);
    entryPanel(PatronKind::Pupil)->setClassNames(s.classes.entries);
    std::ignore = m_state.variants.load(); // without the dictionary no character is replaced
    // The mode read at start: its mark and the name display switch.
    if (s.lending.variantMode) m_menus->N33Click();
    m_barcodeMode->showMode(s.system.patronBarcodeFormat.value(0));

    // The school year depends on today's date and the highest grade, so it is worked out only
    // after the start has read the school's settings.
    m_state.year = InitSchoolYear(platform::Clock::current().today(), s.school.highestGrade);
    m_list->setFolders(FillPatronFolderList());
    m_explanation->showAtStart();
}

void TMainForm::setStartDialogs(std::function<void()> fileDialog, std::function<void()> kousinDialog)
{
    m_fileDialog = std::move(fileDialog);
    m_kousinDialog = std::move(kousinDialog);
    // The members are tested, not the parameters, whose contents are unspecified after the move.
    // An empty function leaves its import disabled.
    m_menus->enableImports(bool(m_fileDialog), bool(m_kousinDialog));
}

void TMainForm::FormActivate()
{
    // Activation is hooked up even when the start did not complete, so that case has to be turned
    // away here.
    if (!frame().started()) return;
    const foundation::Session& s = session();
    QLabel* level = m_list->lockLevelLabel();
    switch (s.system.exclusiveLevel) {
    case 1:
        level->setText(QStringLiteral("排他無効"));
        break;
    case 2:
        level->setText(QStringLiteral("自動排他"));
        break;
    case 3:
        level->setText(QStringLiteral("排他有効"));
        break;
    default:
        break;
    }
    // Level 0 hides the mark. Any other level shows it, and one outside 1 to 3 keeps whatever text
    // the label had.
    level->setVisible(s.system.exclusiveLevel != 0);
    // The layout is applied at activation by the layout keeper.
    const bool first = m_firstActivation;
    // Cleared before the dialog opens, because closing a dialog can activate this window again and
    // would otherwise open it a second time.
    m_firstActivation = false;
    if (m_startMode == 1 || m_startMode == 2) {
        const std::function<void()>& dialog = m_startMode == 1 ? m_fileDialog : m_kousinDialog;
        if (first && dialog) dialog();
    } else if (!foundation::ClassUpdateCompleted() && s.classes.available()) {
        // Reached only in a normal start with the class file available and the class update
        // unfinished. The warning comes regardless of the answer to the question after it.
        Prompter& p = Prompter::current();
        p.showMessage(QStringLiteral("生徒の組情報がアップデートされていません。アップデートを完了するまでは"
                                     "、｛カウンター｝・｛簡単カウンター｝メニューを使用しないで下さい。"));
        if (p.askYesNo(QStringLiteral("生徒の組情報アップデートメニューを起動します。\nよろしいか？"),
                       QStringLiteral("一括処理起動の確認"))) {
            // A class update that does not start is said and leaves this window as it was.
            std::ignore = foundation::CallProgramInPlace(QStringLiteral("lv41upuser.exe"),
                                                         QStringLiteral("65"), QStringLiteral("113"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Menu items

void TMainForm::N3Click()
{
    // The explanation is hidden even when no file dialog was set, in which case nothing else
    // happens.
    m_explanation->hide();
    if (m_fileDialog) m_fileDialog();
}

void TMainForm::N9Click()
{
    m_explanation->hide();
    if (m_kousinDialog) m_kousinDialog();
}

void TMainForm::N27Click()
{
    m_explanation->hide();
    Puskensaku->N27Click();
}

void TMainForm::N29Click()
{
    m_explanation->hide();
    m_indexDialog->exec();
}

void TMainForm::N12Click()
{
    // While open, the dialog can load another folder into the main list, so the grid may show
    // different patrons once it closes.
    m_mypageDialog->exec();
}

void TMainForm::N44Click()
{
    // Its message tells the count; the list shows each field as it now is.
    std::ignore = RepairClassFields(m_state.list, m_state.folderName, session().classes.entries);
    m_list->refreshGrid();
}

void TMainForm::N2Click()
{
    // Goes through the normal close event, just as closing from the title bar does.
    close();
}

void TMainForm::N28Click()
{
    m_explanation->hide();
    // The flag was read once during the start, so a drive that changes afterwards is not noticed
    // until the program is started again.
    if (m_readOnly) {
        Prompter::current().showMessage(
            QStringLiteral("Dorvaデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"));
        return;
    }
    // A program that does not start is said and leaves this window as it was.
    std::ignore = foundation::CallProgramAndWait(QStringLiteral("lv41dictionary.exe"), QStringLiteral("29 7"),
                                                 QStringLiteral("120"), {},
                                                 QStringLiteral("lv41dictionary.exe 29 7 ／辞書編集"));
}

void TMainForm::N10Click()
{
    m_explanation->show();
    // show() does not change the stacking order, so raise() is needed to bring the panel above its
    // siblings on the list.
    m_explanation->raise();
}

void TMainForm::N19Click()
{
    m_barcodeMode->show();
    m_barcodeMode->raise();
}

} // namespace patrons

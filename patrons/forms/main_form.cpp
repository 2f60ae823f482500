#include "patrons/forms/main_form.h"

#include "foundation/forms/placement.h"
#include "patrons/entry_save.h"
#include "patrons/forms/entry_panel.h"
#include "patrons/forms/maintenance_panels.h"
#include "patrons/forms/search/index_dialog.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/help_dialog.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/log/operation_log.h"
#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "foundation/system_path.h"
#include "foundation/web/web_links.h"
#include "patrons/forms/imports/v32_import_panel.h"
#include "patrons/patron_state.h"
#include "patrons/window_files.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <QAbstractItemDelegate>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <optional>
#include <tuple>

namespace patrons {

using foundation::Prompter;
using foundation::session;

namespace {

constexpr int FreeIdBound = 2001;
constexpr int DesignGridWidth = 803;
constexpr int DesignGridHeight = 308;
constexpr int DesignRowHeight = 18;
const int DesignColumnWidths[31] = {54,  119, 122, 50,  48,  46,  204, 259, 100, 100, 100,
                                    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                    100, 100, 100, 100, 100, 100, 100, 100, 18};

int scaled(double design, double factor)
{
    return static_cast<int>(std::floor(design * factor + 0.5));
}

// Draws the text of a row marked "*" in column 4 once more in bold, 2 pixels right and down.
class MarkedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index); // SGuserDrawCell: the normal drawing first
        if (index.sibling(index.row(), ColClass).data().toString() != QLatin1String("*")) return;
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }
};

} // namespace

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1  利用者管理"));
    m_help = new foundation::THelpDialog(this);
    buildWindow();
    buildMenus();
    frame().enableGestures(SGuser); // keeps the size at creation as the zoom's lower bound
    // The index dialog lives as long as the window: its error list collects every run's lines.
    m_indexDialog = new TUindexDialog(this);
    m_indexDialog->setFolderSource([this] {
        QStringList folders;
        for (int i = 0; i < CBuserfnm->count(); ++i)
            folders << CBuserfnm->itemText(i);
        return folders;
    });
    attachPanels();
    FormCreate(arguments);

    attachMypageDialog();
}

TMainForm::~TMainForm() = default;

// ---------------------------------------------------------------------------------------------
// The window

void TMainForm::buildWindow()
{
    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("Pmain"));
    setCentralWidget(c);
    resize(1000, 590);

    foundation::fittedLabel(c, QStringLiteral("利用者フォルダーを選んで下さい。"), 10, 10);
    CBuserfnm = foundation::place(new QComboBox(c), QRect(210, 6, 90, 24), QStringLiteral("CBuserfnm"));
    CBuserfnm->setToolTip(QStringLiteral(
        "利用者フォルダー名は、利用者区分（S=生徒、T=職員、E="
        "一般）と登録年度（西暦下２桁）で構成されます。　※職員と一般の年度2桁は、常に 00 です。"));
    Bnewuser =
        foundation::button(c, QStringLiteral("新規作成"), QRect(306, 6, 80, 24), QStringLiteral("Bnewuser"));
    Bnewuser->setToolTip(QStringLiteral("利用者フォルダーを新しく作成する場合は、このボタンをクリックし、表示"
                                        "されるリストから、対象の利用者を選んで下さい。"));
    Lusernum = foundation::fittedLabel(c, QStringLiteral("0 ﾕｰｻﾞｰ"), 400, 10, QStringLiteral("Lusernum"));
    Lusernum->setMinimumWidth(90);
    Lhaita = foundation::fittedLabel(c, QString(), 500, 10, QStringLiteral("Lhaita"));
    Lhaita->setMinimumWidth(70);
    Lhaitawait = foundation::fittedLabel(c, QStringLiteral("＊"), 575, 10, QStringLiteral("Lhaitawait"));
    Lhaitawait->hide();
    Lidhttp = foundation::fittedLabel(c, QStringLiteral("◇"), 600, 10, QStringLiteral("Lidhttp"));
    foundation::fittedLabel(
        c,
        QStringLiteral("利用者バーコードの形式指定にかかわらず、このメニューでは標準10桁形式で処理します。"),
        10, 36);
    Lizitaimode = new ClickLabel(QStringLiteral("異字体使用"), c);
    Lizitaimode->setObjectName(QStringLiteral("Lizitaimode"));
    Lizitaimode->move(640, 10);
    Lizitaimode->adjustSize();
    Lizitaimode->setToolTip(QStringLiteral(
        "異字体を標準字体に置換します。ここをクリックする度に、標準字体／異字体の表示を変更します。"));
    connect(Lizitaimode, &ClickLabel::clicked, this, &TMainForm::LizitaimodeClick);
    Lizitaimode->hide();
    // Read by the next folder load.
    CBdelHyouzi = foundation::place(new QCheckBox(QStringLiteral("削除（無効）データも表示"), c),
                                    QRect(720, 6, 200, 24), QStringLiteral("CBdelHyouzi"));

    // Values kept in hidden labels.
    Lsyspath = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lsyspath"));
    Ldrive = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Ldrive"));
    Lfilepath = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lfilepath"));
    Lnendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lnendo"));
    Lsotunendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("Lsotunendo"));
    LdelNendo = foundation::fittedLabel(c, QString(), 0, 0, QStringLiteral("LdelNendo"));
    for (QLabel* l : {Lsyspath, Ldrive, Lfilepath, Lnendo, Lsotunendo, LdelNendo})
        l->hide();

    // Title strips above the grid.
    foundation::fittedLabel(c, QStringLiteral("番号："), 12, 60);
    foundation::fittedLabel(c, QStringLiteral("ＩＤ："), 66, 60);
    foundation::fittedLabel(c, QStringLiteral("利用者名："), 185, 60);
    const char* strips[3] = {"Pkmmode1", "Pkmmode2", "Pkmmode3"};
    for (int i = 0; i < 3; ++i)
        Pkmmode[i] = foundation::plainPanel(c, QString::fromLatin1(strips[i]), QRect(305, 58, 520, 18));
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("学年："), 2, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("組："), 52, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("席："), 100, 2);
    foundation::fittedLabel(Pkmmode[0], QStringLiteral("*未更新は、学年未更新／?未更新は、フラグ未更新"), 146,
                            2, QStringLiteral("Lmikousin"));
    foundation::fittedLabel(Pkmmode[1], QStringLiteral("所属："), 2, 2);
    foundation::fittedLabel(Pkmmode[2], QStringLiteral("住所："), 146, 2);
    foundation::fittedLabel(Pkmmode[2], QStringLiteral("連絡先："), 350, 2);

    SGuser = foundation::place(new QTableView(c), QRect(10, 78, DesignGridWidth, DesignGridHeight),
                               QStringLiteral("SGuser"));
    m_model = new PatronListModel(m_list, SGuser);
    SGuser->setModel(m_model);
    SGuser->setItemDelegate(new MarkedRowDelegate(SGuser));
    SGuser->horizontalHeader()->hide();
    SGuser->verticalHeader()->hide();
    SGuser->setSelectionMode(QAbstractItemView::SingleSelection);
    SGuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGuser->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SGuser->setEnabled(false);
    connect(SGuser, &QTableView::clicked, this,
            [this](const QModelIndex& i) { SGuserClick(i.row(), i.column()); });

    auto arrow = [&](const QString& text, const QString& name, const QString& hint, int y,
                     void (TMainForm::*slot)()) {
        auto* l = new ClickLabel(text, c);
        l->setObjectName(name);
        l->setToolTip(hint);
        l->move(822, y);
        l->adjustSize();
        connect(l, &ClickLabel::clicked, this, slot);
    };
    arrow(QStringLiteral("＝∧"), QStringLiteral("Ltop"), QStringLiteral("一覧の先頭に移動します。"), 82,
          &TMainForm::LtopClick);
    arrow(QStringLiteral("∧"), QStringLiteral("Lup"), QStringLiteral("１画面前の一覧を表示します"), 110,
          &TMainForm::LupClick);
    arrow(QStringLiteral("∨"), QStringLiteral("Ldown"), QStringLiteral("１画面後の一覧を表示します"), 330,
          &TMainForm::LdownClick);
    arrow(QStringLiteral("∨＝"), QStringLiteral("Lbtm"), QStringLiteral("一覧の末尾に移動します。"), 358,
          &TMainForm::LbtmClick);

    Badduser = foundation::button(c, QStringLiteral("利用者の追加"), QRect(850, 150, 130, 30),
                                  QStringLiteral("Badduser"));
    BdelU = foundation::button(c, QStringLiteral("削除"), QRect(850, 190, 130, 30), QStringLiteral("BdelU"));
    Bcan = foundation::button(c, QStringLiteral("中止"), QRect(850, 230, 130, 30), QStringLiteral("Bcan"));
    Badduser->setEnabled(false);
    BdelU->setEnabled(false);
    Bcan->setEnabled(false);

    // Entry panels, one place below the grid.
    const QRect entry(10, 396, DesignGridWidth, 96);
    Ptouroku1 = new PatronEntryPanel(PatronKind::Pupil, entry, c);
    Eid = Ptouroku1->idField();
    Enen = Ptouroku1->gradeField();
    Ekumi = Ptouroku1->classField();
    Eseki = Ptouroku1->seatField();
    Ename = Ptouroku1->nameField();
    CBseitoS = Ptouroku1->pupilChoice();
    Badd = Ptouroku1->saveButton();
    Ekumi->installEventFilter(this);

    Pclassname = foundation::plainPanel(c, QStringLiteral("Pclassname"), QRect(10, 496, 420, 34));
    foundation::fittedLabel(Pclassname, QStringLiteral("クラス名"), 6, 8);
    CBclname =
        foundation::place(new QComboBox(Pclassname), QRect(70, 4, 200, 24), QStringLiteral("CBclname"));
    Bsetclass = foundation::button(Pclassname, QStringLiteral("クラス名設定"), QRect(280, 2, 130, 28),
                                   QStringLiteral("Bsetclass"));
    Bsetclass->setToolTip(QStringLiteral("クラス名の設定メニューを呼び出します。"));

    Ptouroku2 = new PatronEntryPanel(PatronKind::Staff, entry, c);
    Eid2 = Ptouroku2->idField();
    CBkyouka = Ptouroku2->affiliationChoice();
    Ename2 = Ptouroku2->nameField();
    Badd2 = Ptouroku2->saveButton();

    Ptouroku3 = new PatronEntryPanel(PatronKind::General, entry, c);
    Eid3 = Ptouroku3->idField();
    Ename3 = Ptouroku3->nameField();
    Eyuubin = Ptouroku3->postcodeField();
    Bpost = Ptouroku3->postcodeButton();
    Eadrs = Ptouroku3->addressField();
    Etel = Ptouroku3->contactField();
    Badd3 = Ptouroku3->saveButton();
    for (QWidget* p : {static_cast<QWidget*>(Ptouroku1), static_cast<QWidget*>(Ptouroku2),
                       static_cast<QWidget*>(Ptouroku3), Pclassname})
        p->hide();

    // The barcode explanation panel, over the grid.
    Psetumei = foundation::plainPanel(c, QStringLiteral("Psetumei"), QRect(120, 110, 600, 250));
    Psetumei->setStyleSheet(QStringLiteral("#Psetumei { background: #fffbe0; border: 1px solid #808080; }"));
    auto* text = new QLabel(
        QStringLiteral(
            "【利用者バーコードについて】\n\n"
            "利用者ＩＤは、利用者区分１桁（1=生徒、2=職員、3=一般）、学校番号３桁、登録年度２桁（西暦下２桁。"
            "職員と一般は 00）、連番４桁の 10 桁で作成されます。\n\n"
            "利用者バーコードの形式指定にかかわらず、このメニューでは標準10桁形式で処理します。"),
        Psetumei);
    text->setWordWrap(true);
    text->setGeometry(14, 10, 572, 170);
    CBexpnoagain = foundation::place(new QCheckBox(QStringLiteral("次回から表示しない"), Psetumei),
                                     QRect(14, 208, 200, 26), QStringLiteral("CBexpnoagain"));
    auto* close = foundation::button(Psetumei, QStringLiteral("閉じる"), QRect(496, 204, 90, 30),
                                     QStringLiteral("Bcloseexp"));

    Pusbarmode = foundation::plainPanel(c, QStringLiteral("Pusbarmode"), QRect(560, 36, 260, 60));
    Pusbarmode->setStyleSheet(
        QStringLiteral("#Pusbarmode { background: #e8f0ff; border: 1px solid #808080; }"));
    Lbarmode = foundation::fittedLabel(Pusbarmode, QString(), 10, 10, QStringLiteral("Lbarmode"));
    auto* lpb = new ClickLabel(QStringLiteral("閉じる"), Pusbarmode);
    lpb->setObjectName(QStringLiteral("Lpbmode"));
    lpb->move(200, 36);
    connect(lpb, &ClickLabel::clicked, this, &TMainForm::LpbmodeClick);
    Pusbarmode->hide();

    Pv32inport = new V32ImportPanel([this] { return context(); }, c);
    Pv32inport->move(150, 60);

    CBnewfile = foundation::place(new QListWidget(c), QRect(306, 32, 140, 120), QStringLiteral("CBnewfile"));
    CBnewfile->hide();

    // Enter moves on, as the panels' order says; Enter in the postcode field looks it up.
    m_enter = new foundation::FocusNextOnEnter(this);
    m_enter->addPair(Eid, Enen);
    m_enter->addPair(Enen, Ekumi);
    m_enter->addPair(Ekumi, Eseki);
    m_enter->addPair(Eseki, Ename);
    m_enter->addPair(Ename, Badd);
    m_enter->addPair(Eid2, CBkyouka);
    m_enter->addPair(Ename2, Badd2);
    m_enter->addPair(Eid3, Ename3);
    m_enter->addPair(Ename3, Eyuubin);
    m_enter->addPair(Eadrs, Etel);
    m_enter->addPair(Etel, Badd3);
    Eyuubin->installEventFilter(this);

    connect(CBuserfnm, &QComboBox::activated, this, [this](int) { CBuserfnmClick(); });
    connect(CBnewfile, &QListWidget::itemClicked, this, [this] { CBnewfileClick(); });
    connect(Bnewuser, &QPushButton::clicked, this, &TMainForm::BnewuserClick);
    connect(Badduser, &QPushButton::clicked, this, &TMainForm::BadduserClick);
    connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
    connect(Badd2, &QPushButton::clicked, this, &TMainForm::Badd2Click);
    connect(Badd3, &QPushButton::clicked, this, &TMainForm::Badd3Click);
    connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
    connect(BdelU, &QPushButton::clicked, this, &TMainForm::BdelUClick);
    connect(CBkyouka, &QComboBox::activated, this, [this](int) { Ename2->setFocus(); });
    connect(CBclname, &QComboBox::activated, this, [this](int) { CBclnameClick(); });
    connect(Bsetclass, &QPushButton::clicked, this, &TMainForm::BsetclassClick);
    connect(Bpost, &QPushButton::clicked, this, &TMainForm::BpostClick);
    connect(close, &QPushButton::clicked, this, &TMainForm::BcloseexpClick);
    connect(CBexpnoagain, &QCheckBox::clicked, this, &TMainForm::CBexpnoagainClick);

    connect(frame().enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TMainForm::ResizeKit1ExitResize);
    ResizeKit1ExitResize(1.0, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Start

void TMainForm::FormCreate(const QStringList& arguments)
{
    const QString second = arguments.value(1);
    m_startMode = second == QLatin1String("kf") ? 1 : second == QLatin1String("kk") ? 2 : 0;
    frame().setLockWaitMark(Lhaitawait);

    foundation::StartHooks hooks;
    hooks.before = [this](foundation::StartStep step) {
        if (step == foundation::StartStep::Terminal) {
            const foundation::Session& s = session();
            Lsyspath->setText(s.systemPath);
            Ldrive->setText(QString(s.systemDrive) + QLatin1Char(':'));
            m_readOnly = ReadReadOnlyFlag() != 0;
        } else if (step == foundation::StartStep::UpdateCheck) {
            foundation::Session& s = session();
            if (s.classes.available() && s.lending.classNamesInUse) {
                N44->setVisible(true);
            } else if (s.lending.classNamesInUse) {
                Prompter::current().showMessage(
                    QStringLiteral("クラス名を利用する設定ですが、クラス名ファイルが見つかりません！"));
                s.lending.classNamesInUse = false;
            }
        }
        return foundation::StepAction::Continue;
    };
    if (frame().start(arguments, hooks) == foundation::StartOutcome::Running) afterStart();
    frame().loadLayout();
    // Its questions and the start modes' dialogs come once the window is up.
    frame().onActivation([this] { FormActivate(); }, foundation::ActivationKind::Queued);
}

void TMainForm::afterStart()
{
    const foundation::Session& s = session();
    N12->setEnabled(true);
    CBkyouka->clear();
    CBkyouka->addItems(s.subjects.isEmpty() ? QStringList{QStringLiteral("0:教科不明（未設定）")}
                                            : s.subjects);
    CBclname->clear();
    CBclname->addItems(s.classes.entries);
    m_variants.load();
    if (s.lending.variantMode) {
        N33->setChecked(true);
        Lizitaimode->show();
    }
    const int mode = s.system.patronBarcodeFormat.value(0);
    Lbarmode->setText(QStringLiteral("現在のバーコードモード：") + foundation::BarcodeModeName(mode));
    Lbarmode->adjustSize();

    m_year = InitSchoolYear(platform::Clock::current().today(), s.school.highestGrade);
    Lsotunendo->setText(QString::number(m_year.graduatedEntranceYear));
    CBuserfnm->clear();
    CBuserfnm->addItems(FillPatronFolderList());
    CBuserfnm->setCurrentIndex(-1);
    CBnewfile->clear();
    CBnewfile->addItems(m_year.newFolderList);
    if (IsExplanationHidden()) {
        CBexpnoagain->setChecked(true);
        Psetumei->hide();
    }
}

void TMainForm::setStartDialogs(std::function<void()> fileDialog, std::function<void()> kousinDialog)
{
    m_fileDialog = std::move(fileDialog);
    m_kousinDialog = std::move(kousinDialog);
    N3->setEnabled(bool(m_fileDialog));
    N9->setEnabled(bool(m_kousinDialog));
}

void TMainForm::FormActivate()
{
    if (!frame().started()) return;
    const foundation::Session& s = session();
    switch (s.system.exclusiveLevel) {
    case 1:
        Lhaita->setText(QStringLiteral("排他無効"));
        break;
    case 2:
        Lhaita->setText(QStringLiteral("自動排他"));
        break;
    case 3:
        Lhaita->setText(QStringLiteral("排他有効"));
        break;
    default:
        break;
    }
    Lhaita->setVisible(s.system.exclusiveLevel != 0);
    // The layout is applied at activation by the layout keeper.
    const bool first = m_firstActivation;
    m_firstActivation = false;
    if (m_startMode == 1 || m_startMode == 2) {
        const std::function<void()>& dialog = m_startMode == 1 ? m_fileDialog : m_kousinDialog;
        if (first && dialog) dialog();
    } else if (!foundation::ClassUpdateCompleted() && s.classes.available()) {
        Prompter& p = Prompter::current();
        p.showMessage(QStringLiteral("生徒の組情報がアップデートされていません。アップデートを完了するまでは"
                                     "、｛カウンター｝・｛簡単カウンター｝メニューを使用しないで下さい。"));
        if (p.askYesNo(QStringLiteral("生徒の組情報アップデートメニューを起動します。\nよろしいか？"),
                       QStringLiteral("一括処理起動の確認"))) {
            foundation::SuiteCall call = foundation::ClassUpdateCall();
            call.log = {2, QStringLiteral("113"), QStringLiteral("201"),
                        QStringLiteral("Dorvaメニューコール"), QStringLiteral("lv41upuser.exe")};
            foundation::CallSuiteProgram(call);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Folders

PatronContext TMainForm::context() const
{
    const foundation::Session& s = session();
    PatronContext c;
    c.schoolNumber = s.school.number;
    c.highestGrade = s.school.highestGrade;
    c.classes = s.school.classes;
    c.seats = s.school.seats;
    c.barcodeMode = s.system.patronBarcodeFormat.value(0);
    c.patronIdDigits = s.system.patronBarcodeFormat.value(1, 10);
    return c;
}

QString TMainForm::folderPath() const
{
    return patronFolderPath(m_folderName);
}

QString TMainForm::patronPath(const QString& id) const
{
    return platform::joinPath(folderPath(), id);
}

void TMainForm::refreshGrid()
{
    const int top = topRow();
    m_model->refresh();
    setTopRow(top);
}

void TMainForm::resetList(PatronKind kind)
{
    ResetPatronList(m_list, kind);
    // Every cell goes, so that no grade history of the last folder's pupils stays in a row.
    for (int row = 0; row < PatronListRows; ++row)
        for (int column = ColAccount + 1; column < PatronListColumns; ++column)
            if (!m_list.cell(row, column).isEmpty()) m_list.setCell(row, column, QString());
    SGuser->setEnabled(false);
    Badduser->setEnabled(false);
    Bcan->setEnabled(false);
    for (QWidget* p : {Ptouroku1, Ptouroku2, Ptouroku3})
        p->hide();
    const int strip = kind == PatronKind::Staff ? 1 : kind == PatronKind::General ? 2 : 0;
    for (int i = 0; i < 3; ++i)
        Pkmmode[i]->setVisible(i == strip);
    refreshGrid();
}

void TMainForm::showPanelOf(PatronKind kind, QLineEdit* id, const QString& idText)
{
    id->setText(idText);
    switch (kind) {
    case PatronKind::Staff:
        Ptouroku2->show();
        CBkyouka->setFocus();
        break;
    case PatronKind::General:
        Ptouroku3->show();
        Ename3->setFocus();
        break;
    case PatronKind::Pupil:
        Ptouroku1->show();
        Enen->setFocus();
        break;
    }
}

void TMainForm::CBuserfnmClick()
{
    Pmikousin->folderOpening();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = CBuserfnm->currentText();
    LdelNendo->setText(name);
    m_listedCount = 0;
    m_expectedGrade = 0;
    BdelU->setEnabled(false);
    Psetumei->hide();
    m_newFolderToggle = 0;
    m_folderName = name;
    m_kind = patronKindOfFolder(name);
    // Four-digit folders make their IDs from the last two digits, as two-digit ones do.
    m_yearText = folderYearText(name);
    Pclassname->hide();
    if (m_kind == PatronKind::Pupil) {
        Pclassname->setVisible(session().lending.classNamesInUse);
        m_expectedGrade = GradeOfEntranceYear(platform::cAtoi(m_yearText) % 100, m_year);
    }
    Lnendo->setText(m_yearText);
    resetList(m_kind);
    ParseOptions options;
    options.expectedGrade = m_expectedGrade;
    options.showDeleted = CBdelHyouzi->isChecked();
    options.subjects = session().subjects;
    m_firstFreeSerial = LoadPatronFolder(m_list, folderPath(), m_yearText, m_kind, context(), options);
    SGuser->setEnabled(m_list.gridEnabled);
    Badduser->setEnabled(m_list.addEnabled);
    Pmikousin->folderListed();
    m_listedCount = listedRowCount(m_list);
    refreshGrid();
    setTopRow(0);
    if (m_firstFreeSerial > 0) {
        Lfilepath->setText(folderPath() + QLatin1Char('\\'));
        QLineEdit* id = m_kind == PatronKind::Staff ? Eid2 : m_kind == PatronKind::General ? Eid3 : Eid;
        showPanelOf(m_kind, id, MakeStandardPatronId(m_kind, m_firstFreeSerial, context(), m_yearText));
        Bcan->setEnabled(true);
    }
    Lusernum->setText(QString::number(m_listedCount) + QStringLiteral(" ﾕｰｻﾞｰ"));
    Lusernum->adjustSize();
    QApplication::restoreOverrideCursor();
}

void TMainForm::BnewuserClick()
{
    Psetumei->hide();
    if (m_newFolderToggle == 0) {
        m_newFolderToggle = 1;
        CBnewfile->show();
        CBnewfile->raise();
    } else if (m_newFolderToggle == 1) {
        m_newFolderToggle = 0;
        CBnewfile->hide();
    }
}

void TMainForm::CBnewfileClick()
{
    PatronKind kind = PatronKind::Pupil;
    m_newFolderToggle = 0;
    const QString text = CBnewfile->currentItem() ? CBnewfile->currentItem()->text().left(49) : QString();
    if (text.contains(QStringLiteral("職員")))
        kind = PatronKind::Staff;
    else if (text.contains(QStringLiteral("一般")))
        kind = PatronKind::General;
    resetList(kind);
    const qsizetype sep = text.indexOf(QStringLiteral("::"));
    const QString name = sep < 0 ? QString() : text.left(sep);
    if (sep < 0 || !isPatronFolderName(name)) {
        Prompter::current().showMessage(QStringLiteral("指定した利用者区分に問題があります！"));
        return;
    }
    m_folderName = name;
    m_kind = kind;
    m_yearText = folderYearText(name);
    Lnendo->setText(m_yearText);
    m_expectedGrade =
        kind == PatronKind::Pupil ? GradeOfEntranceYear(platform::cAtoi(m_yearText), m_year) : 0;
    // A new folder shows as empty whether or not it could be made.
    if (MakeMissingFolder(folderPath()) != FolderNotNew) {
        m_firstFreeSerial = 1;
    } else {
        ParseOptions options;
        options.expectedGrade = m_expectedGrade;
        options.showDeleted = CBdelHyouzi->isChecked();
        options.subjects = session().subjects;
        m_firstFreeSerial = LoadPatronFolder(m_list, folderPath(), m_yearText, kind, context(), options);
        SGuser->setEnabled(m_list.gridEnabled);
        Badduser->setEnabled(m_list.addEnabled);
        refreshGrid();
    }
    if (m_firstFreeSerial > 0) {
        Lfilepath->setText(folderPath() + QLatin1Char('\\'));
        QLineEdit* id = kind == PatronKind::Staff ? Eid2 : kind == PatronKind::General ? Eid3 : Eid;
        showPanelOf(kind, id, MakeStandardPatronId(kind, m_firstFreeSerial, context(), m_yearText));
    }
}

// ---------------------------------------------------------------------------------------------
// Single entry

int TMainForm::rowOfId(const QString& id) const
{
    for (int row = 0; row < PatronRowLimit && !m_list.rowFree(row); ++row)
        if (m_list.cell(row, ColId) == id) return row;
    return -1;
}

bool TMainForm::nameEdited(const QString& nameField) const
{
    return !m_nameFromRow || nameField != m_loadedName;
}

void TMainForm::clearNameState()
{
    m_enteredName.clear();
    m_loadedName.clear();
    m_nameFromRow = false;
}

void TMainForm::BadduserClick()
{
    const int serial = NextPatronSerial(folderPath(), m_yearText, m_kind, context());
    if (serial <= 0) return;
    clearNameState();
    const QString id = MakeStandardPatronId(m_kind, serial, context(), m_yearText);
    switch (m_kind) {
    case PatronKind::Staff:
        Eid2->setText(id);
        Ptouroku2->show();
        Ename2->setFocus();
        break;
    case PatronKind::General:
        Eid3->setText(id);
        Ptouroku3->show();
        Ename3->setFocus();
        break;
    case PatronKind::Pupil:
        Eid->setText(id);
        Ptouroku1->show();
        Enen->setFocus();
        break;
    }
    Bcan->setEnabled(true);
}

void TMainForm::refreshRow(int row, PatronKind kind, const EntryValues& v, const QString& id)
{
    if (row < 0) return;
    const QString name = cleanNameValue(v.name);
    m_list.setCell(row, ColNumber, QString::number(row + 1));
    m_list.setCell(row, ColId, id);
    m_list.setCell(row, ColName, name);
    m_list.setCell(row, ColNameCopy, name);
    m_list.setCell(row, ColEnteredName, cleanNameValue(v.enteredName));
    switch (kind) {
    case PatronKind::Pupil: {
        m_list.setCell(row, ColGrade, cleanKeyValue(v.grade));
        m_list.setCell(row, ColClass, cleanKeyValue(v.classText));
        m_list.setCell(row, ColSeat, cleanKeyValue(v.seat));
        const bool behind = platform::cAtoi(v.grade) < m_expectedGrade;
        m_list.setCell(row, ColState, behind ? QStringLiteral("*未更新") : QString());
        if (behind) Pmikousin->gradeBehindSaved();
        break;
    }
    case PatronKind::Staff:
        m_list.setCell(row, ColGrade, cleanKeyValue(v.affiliation));
        break;
    case PatronKind::General:
        m_list.setCell(row, ColState, cleanKeyValue(v.address));
        m_list.setCell(row, ColContact, cleanKeyValue(v.contact));
        break;
    }
}

void TMainForm::BaddClick()
{
    savePanel(PatronKind::Pupil);
}

void TMainForm::Badd2Click()
{
    savePanel(PatronKind::Staff);
}

void TMainForm::Badd3Click()
{
    savePanel(PatronKind::General);
}

PatronEntryPanel* TMainForm::panelOf(PatronKind kind) const
{
    return kind == PatronKind::Staff ? Ptouroku2 : kind == PatronKind::General ? Ptouroku3 : Ptouroku1;
}

// The save of one entry panel (SavePatronEntry): an update when the ID is a listed patron of the
// open folder, else a new patron file. The fields are read once the checks pass and the lock is held.
void TMainForm::savePanel(PatronKind kind)
{
    const bool pupil = kind == PatronKind::Pupil;
    PatronEntryPanel* panel = panelOf(kind);
    QLineEdit* nameField = panel->nameField();
    EntrySave save;
    save.kind = kind;
    save.folderName = m_folderName;
    save.id = panel->idField()->text();
    if (pupil) save.gradeText = Enen->text();
    save.typedName = nameField->text();
    if (save.id == m_loadedId) save.loadedBytes = m_loadedBytes;
    save.listedRow = [this](const QString& id) { return rowOfId(id); };
    save.values = [&] {
        // The name as entered stays what it was unless the name was edited.
        if (nameEdited(nameField->text()) || m_enteredName.isEmpty()) {
            m_enteredName = pupil ? NormalizeNameSpaces(nameField->text()) : nameField->text();
            nameField->setText(m_enteredName);
        }
        // The stored name is in standard characters whenever the mode is on, edited or not.
        if (session().lending.variantMode)
            nameField->setText(m_variants.ReplaceVariantCharacters(nameField->text()));
        // Another try after a failed write keeps the name as entered.
        m_loadedName = nameField->text();
        m_nameFromRow = true;
        if (pupil && session().classes.available())
            Ekumi->setText(foundation::ClassLabelByNumber(platform::cAtoi(Ekumi->text())));
        BdelU->setEnabled(false);
        return panel->values(m_enteredName);
    };
    const EntrySaveOutcome out = SavePatronEntry(save);
    switch (out.result) {
    case EntryBadGrade:
        Enen->setFocus();
        return;
    case EntryUpdated:
        m_loadedId.clear();
        refreshRow(out.row, kind, out.values, save.id);
        refreshGrid();
        panel->clearAfterUpdate();
        clearNameState();
        panel->hide();
        return;
    case EntryCreated:
        AppendPatronRow(m_list, kind, listedEntryOf(save.id, out.values));
        refreshGrid();
        panel->clearAfterCreate();
        clearNameState();
        if (ProposeNextFreeId(kind)) (pupil ? Eseki : nameField)->setFocus();
        return;
    default:
        return;
    }
}

bool TMainForm::ProposeNextFreeId(PatronKind kind)
{
    QLineEdit* idField = kind == PatronKind::Staff ? Eid2 : kind == PatronKind::General ? Eid3 : Eid;
    const QString id = idField->text();
    const QString prefix = id.left(id.size() - 4);
    for (int n = platform::cAtoi(id.right(4)) + 1; n <= FreeIdBound; ++n) {
        const QString candidate = prefix + QString::number(n + 10000).right(4);
        if (!patronIdTaken(folderPath(), candidate)) {
            idField->setText(candidate);
            return true;
        }
    }
    Prompter::current().showMessage(QStringLiteral("登録できる空きＩＤが見つかりませんでした！"));
    const char* event = kind == PatronKind::Staff ? "109" : kind == PatronKind::General ? "110" : "108";
    foundation::WriteOperationLog(7, QString::fromLatin1(event), QStringLiteral("708"),
                                  QStringLiteral("登録可能空きID不在"), QStringLiteral("－"));
    switch (kind) {
    case PatronKind::Pupil:
        for (QLineEdit* e : {Eid, Enen, Ekumi, Eseki})
            e->clear();
        Ptouroku1->hide();
        break;
    case PatronKind::Staff:
        Eid2->clear();
        Ename2->clear();
        CBkyouka->setCurrentIndex(CBkyouka->count() > 0 ? 0 : -1);
        clearNameState();
        Ptouroku2->hide();
        break;
    case PatronKind::General:
        for (QLineEdit* e : {Eid3, Eyuubin, Eadrs, Etel, Ename3})
            e->clear();
        clearNameState();
        Ptouroku3->hide();
        break;
    }
    return false;
}

void TMainForm::BcanClick()
{
    for (QLineEdit* e : {Eid, Enen, Ekumi, Eseki, Ename, Ename2, Ename3, Eadrs})
        e->clear();
    clearNameState();
    CBkyouka->setCurrentIndex(-1);
    BdelU->setEnabled(false);
    Bcan->setEnabled(false);
    for (QWidget* p : {Ptouroku1, Ptouroku2, Ptouroku3})
        p->hide();
}

// ---------------------------------------------------------------------------------------------
// Selection and paging

void TMainForm::SGuserClick(int row, int)
{
    m_clickedRow = row;
    CBseitoS->clear();
    // The input method of the platform is left as the user set it.
    if (!m_list.cell(row, ColNumber).isEmpty()) {
        m_selectedRow = row;
        panelOf(m_kind)->showRow(m_list, row);
        m_enteredName = m_list.cell(row, ColEnteredName);
        m_loadedName = m_list.cell(row, ColName);
        // What the save compares with the file just before it writes.
        m_loadedId = m_list.cell(row, ColId);
        m_loadedBytes = ReadFileBytes(patronPath(m_loadedId));
        m_nameFromRow = true;
        Bcan->setEnabled(true);
    } else {
        m_selectedRow = -1;
        Ptouroku1->hide();
    }
    BdelU->setEnabled(true);
}

void TMainForm::ResizeKit1ExitResize(double horizontal, double vertical)
{
    SGuser->resize(scaled(DesignGridWidth, horizontal), scaled(DesignGridHeight, vertical));
    for (int c = 0; c <= 30; ++c)
        SGuser->setColumnWidth(c, scaled(DesignColumnWidths[c], horizontal));
    SGuser->verticalHeader()->setMinimumSectionSize(1);
    SGuser->verticalHeader()->setDefaultSectionSize(scaled(DesignRowHeight, vertical));
}

// ---------------------------------------------------------------------------------------------
// Deletion

void TMainForm::BdelUClick()
{
    const QString id = m_list.cell(m_clickedRow, ColId);
    // A row without a patron names no file: nothing to delete and nothing to log.
    if (isStandardPatronId(id)) {
        const QString path = patronPath(id);
        if (Prompter::current().askYesNo(
                QStringLiteral("選択した利用者データを削除します。\n本当によろしいか？"),
                QStringLiteral("削除の確認"))) {
            if (DeletePatron(path) != 0) {
                // The patron is still there: neither logged nor taken out of the list.
                Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
                BdelU->setEnabled(false);
                return;
            }
            foundation::WriteOperationLog(1, QStringLiteral("121"), QStringLiteral("105"),
                                          QStringLiteral("利用者データ削除"), path);
            for (int c = 0; c < PatronListColumns; ++c)
                m_list.setCell(m_clickedRow, c, QString());
            CompactPatronRows(m_list);
            refreshGrid();
            for (QLineEdit* e :
                 {Eid, Eid2, Eid3, Ename, Ename2, Ename3, Enen, Ekumi, Eseki, Eyuubin, Eadrs, Etel})
                e->clear();
            CBkyouka->setCurrentIndex(-1);
            clearNameState();
        }
    }
    BdelU->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// List output

ListOutput TMainForm::listOutput() const
{
    ListOutput o;
    o.folderName = m_folderName;
    o.kind = static_cast<int>(m_kind);
    o.startDate = m_year.startDate;
    o.name = N38->isChecked() ? NameOutput::Reading : N39->isChecked() ? NameOutput::Both : NameOutput::Kanji;
    o.classes = N42->isChecked()   ? ClassOutput::Number
                : N43->isChecked() ? ClassOutput::Both
                                   : ClassOutput::Name;
    return o;
}

void TMainForm::N14Click()
{
    QString file = Prompter::current().chooseSaveFile(
        QString(), QString(), QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt)"));
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    foundation::enterSystemPath();
    const int result = WritePatronListReport(m_list, 0, file, listOutput());
    if (result < 0) {
        Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
        foundation::WriteOperationLog(7, QStringLiteral("111"), QStringLiteral("709"),
                                      QStringLiteral("ファイル出力失敗！"), file);
    } else {
        Prompter::current().showMessage(file + QStringLiteral(" に保存しました。"));
    }
}

void TMainForm::PrintClick(int mode)
{
    foundation::PrintThroughSpreadsheet(foundation::ProgramPrintRequest(
        QStringLiteral("user"), QStringLiteral("LV4fpuser"), [this, mode](const QString& dataFile) {
            return WritePatronListReport(m_list, mode, platform::resolvePath(dataFile), listOutput());
        }));
}

// ---------------------------------------------------------------------------------------------
// Menu items and small panels

void TMainForm::N3Click()
{
    Psetumei->hide();
    if (m_fileDialog) m_fileDialog();
}

void TMainForm::N9Click()
{
    Psetumei->hide();
    if (m_kousinDialog) m_kousinDialog();
}

void TMainForm::N29Click()
{
    Psetumei->hide();
    m_indexDialog->exec();
}

void TMainForm::N10Click()
{
    Psetumei->show();
    Psetumei->raise();
}

void TMainForm::N19Click()
{
    Pusbarmode->show();
    Pusbarmode->raise();
}

void TMainForm::LpbmodeClick()
{
    Pusbarmode->hide();
}

void TMainForm::N2Click()
{
    close();
}

void TMainForm::N28Click()
{
    Psetumei->hide();
    if (m_readOnly) {
        Prompter::current().showMessage(
            QStringLiteral("Dorvaデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"));
        return;
    }
    foundation::SuiteCall call;
    call.program = QStringLiteral("lv41dictionary.exe");
    call.arguments = QStringLiteral("29 7");
    call.mode = platform::StartMode::Wait;
    call.log = {2, QStringLiteral("120"), QStringLiteral("201"), QStringLiteral("Dorvaメニューコール"),
                QStringLiteral("lv41dictionary.exe 29 7 ／辞書編集")};
    foundation::CallSuiteProgram(call);
}

void TMainForm::N32Click()
{
    N32->setChecked(true);
    Lizitaimode->hide();
    session().lending.variantMode = false;
}

void TMainForm::N33Click()
{
    N33->setChecked(true);
    Lizitaimode->show();
    session().lending.variantMode = true;
}

void TMainForm::NsavevariantClick()
{
    const bool saved = foundation::SaveVariantMode(N33->isChecked()) == 0;
    Prompter::current().inform(saved ? QStringLiteral("設定を保存しました。")
                                     : QStringLiteral("保存できませんでした！"),
                               session().profile.title);
}

void TMainForm::CBclnameClick()
{
    Ekumi->setText(CBclname->currentText());
    Eseki->setFocus();
}

void TMainForm::EkumiExit()
{
    const QString text = Ekumi->text();
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Ekumi->clear();
            Ekumi->setFocus();
            return;
        }
}

void TMainForm::BsetclassClick()
{
    foundation::SuiteCall call;
    call.program = QStringLiteral("lv41kobetuenv.exe");
    call.arguments = QStringLiteral("18 7");
    call.mode = platform::StartMode::Wait;
    call.log = {2, QStringLiteral("119"), QStringLiteral("201"), QStringLiteral("Dorvaメニューコール"),
                QStringLiteral("lv41kobetuenv.exe 187 ／クラス名設定")};
    call.afterWait = [this] {
        foundation::LoadClassNames();
        CBclname->clear();
        CBclname->addItems(session().classes.entries);
    };
    foundation::CallSuiteProgram(call);
}

int TMainForm::LookupPostcode(const QString& postcode)
{
    QString digits;
    const int check = postcodeDigits(postcode, digits);
    if (check < 0) return check;
    const foundation::Session& s = session();
    foundation::enterSystemPath(s.systemPath);
    platform::ProgramStart start;
    start.folder = s.systemPath;
    start.program = QStringLiteral("zipfinder.exe");
    start.arguments = {digits};
    start.mode = platform::StartMode::Wait;
    // The clipboard holds an address only when the program ran to its end without an error.
    int status = -1;
    if (platform::startProgram(start, &status) != platform::StartOk || status != 0) {
        Prompter::current().showMessage(QStringLiteral("郵便番号から住所を求められませんでした。"));
        return -3;
    }
    m_clipboardBuffer.clear();
    m_clipboardBuffer = QGuiApplication::clipboard()->text();
    // The pasted text goes into a key line: no line break, comma or blank may come with it.
    Eadrs->setText(Eyuubin->text() + QChar(0x3000) + cleanKeyValue(m_clipboardBuffer));
    Eyuubin->clear();
    m_clipboardBuffer.clear();
    return 0;
}

void TMainForm::BpostClick()
{
    const int r = LookupPostcode(Eyuubin->text());
    (r == 0 ? Etel : r == -1 ? Eyuubin : Eadrs)->setFocus();
}

void TMainForm::EyuubinKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) BpostClick();
}

void TMainForm::BcloseexpClick()
{
    Psetumei->hide();
}

void TMainForm::CBexpnoagainClick()
{
    // The box keeps its tick when the mark cannot be changed; the next start reads the file.
    std::ignore = SetExplanationHidden(CBexpnoagain->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Events

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ekumi && event->type() == QEvent::FocusOut) EkumiExit();
    if (watched == Eyuubin && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EyuubinKeyPress(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace patrons

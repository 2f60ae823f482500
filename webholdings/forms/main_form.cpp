/*
 * Runs the main window, in which holdings are extracted into a send list, edited there and sent to
 * the shared server. The constructor builds the controls first and then runs the start sequence,
 * whose hooks fill those controls with the saved list, the web settings and the school. CLBdata
 * itself holds the rows: a handler copies them out with rows(), changes the copy and puts it back
 * with setRows(). A start that fails sets m_refused, which makes the first activation close the
 * window, and closing then hands over to the settings program. The target, account, school and
 * region codes in the members feed both extraction and sending, and clicks in the administration
 * panel can replace them.
 */
#include "webholdings/forms/main_form.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/click_label.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/suite_fonts.h"
#include "foundation/forms/throttled_progress.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "webholdings/catalogue.h"
#include "webholdings/extraction.h"
#include "webholdings/list_editing.h"
#include "webholdings/password.h"
#include "webholdings/send_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include <tuple>

namespace webholdings {

using foundation::ClickLabel;

namespace {

// Used both as the window title and as the session's running title, so the two stay the same when
// this text is edited.
const QString kCaption = QStringLiteral("ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録");

// The name becomes the object name, and the hint is passed on to foundation::button and also set
// as the tooltip unless it is empty. The parameter hides the function hint() below, so the tooltip
// is set directly here. With no h given the button is 28 high.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                    int w, int h = 28)
{
    auto* b = foundation::button(parent, text, QRect(x, y, w, h), QString::fromLatin1(name), hint);
    b->setAutoDefault(false);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

// The status tip is what a main window shows in its status bar while the mouse is over the widget;
// the tooltip repeats the same text beside the pointer.
void hint(QWidget* w, const QString& text)
{
    w->setToolTip(text);
    w->setStatusTip(text);
}

// A panel starts hidden and is laid over the other controls; the handlers that show one also raise
// it, since stacking among siblings decides which is seen.
QFrame* panel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* p = foundation::raisedPanel(parent, QString::fromLatin1(name), QRect(x, y, w, h));
    p->hide();
    return p;
}

// The number of a range edit: an empty or non-numeric text counts as 0.
int rangeNumber(const QLineEdit* edit)
{
    // Surrounding blanks are dropped, so " 120 " gives 120. A number too large for an int fails
    // the conversion as well and counts as 0.
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The controls must exist before FormCreate, because the start hooks write into labels and into
// the list. FormActivate may close the window, so it is queued to run after the activation event
// instead of inside it.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    buildControls();
    FormCreate(arguments);
    frame().onActivation([this] { FormActivate(); }, foundation::ActivationKind::Queued);
}

TMainForm::~TMainForm() = default;

// Positions are fixed pixels relative to the client area, or to the frame or panel that is the
// parent. Later siblings lie above earlier ones, which is why the panels are built last. The
// connections made here are the way the click handlers are reached.
void TMainForm::buildControls()
{
    setWindowTitle(kCaption);
    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(c);
    statusBar()->setObjectName(QStringLiteral("SBhelp"));

    // A 14 by 14 corner without text; only the cross cursor marks it. A double click there opens
    // Poption.
    auto* corner = foundation::place(new ClickLabel(c), 0, 0, 14, 14, QStringLiteral("Loption"));
    corner->setCursor(Qt::CrossCursor);
    connect(corner, &ClickLabel::doubleClicked, this, &TMainForm::LoptionDblClick);
    QLabel* title = foundation::fixedLabel(c, QStringLiteral("所蔵情報を共有サーバーに送信します"),
                                           QRect(20, 8, 440, 28), QStringLiteral("Label23"));
    QFont big = foundation::scaledFont(title->font(), 1.4);
    big.setBold(true);
    title->setFont(big);
    Lusername = foundation::fixedLabel(c, QString(), QRect(480, 14, 470, 18), QStringLiteral("Lusername"));

    // The send list.
    foundation::fixedLabel(c, QStringLiteral("送信するデータリスト："), QRect(20, 44, 160, 18),
                           QStringLiteral("Label1"));
    Lfileexist = foundation::fixedLabel(c, QString(), QRect(180, 44, 400, 18), QStringLiteral("Lfileexist"));
    CLBdata = foundation::place(new QListWidget(c), 20, 64, 560, 366, QStringLiteral("CLBdata"));
    hint(CLBdata, QStringLiteral("チェックボックスにチェックがついている項目に対して操作を行います。"));
    // Fires for a change to any item, check marks included. setRows blocks it while the list is
    // refilled, so it answers the user's clicks and not the program's own changes.
    connect(CLBdata, &QListWidget::itemChanged, this, [this] { CLBdataClickCheck(); });
    connect(button(c, "Ballkaizyo", QStringLiteral("全て解除"),
                   QStringLiteral("全てのデータの選択を解除します。"), 20, 436, 100),
            &QPushButton::clicked, this, &TMainForm::BallkaizyoClick);
    connect(button(c, "Baooset", QStringLiteral("全て選択"),
                   QStringLiteral("全てのデータを選択状態にします。"), 125, 436, 100),
            &QPushButton::clicked, this, &TMainForm::BaoosetClick);
    connect(button(c, "Bdelsel", QStringLiteral("選択したデータを削除"),
                   QStringLiteral("選択下データをリストから削除します。(元データは削除されません。）"), 230,
                   436, 165),
            &QPushButton::clicked, this, &TMainForm::BdelselClick);
    connect(button(c, "Btouroku", QStringLiteral("未送信リストを更新"),
                   QStringLiteral(
                       "現在のリストのデータを、元データとして記録します。このボタンをクリックしなければ、"
                       "変更した未送信データは保存されません。"),
                   400, 436, 180),
            &QPushButton::clicked, this, &TMainForm::BtourokuClick);
    foundation::fixedLabel(c, QStringLiteral("送信データの形式："), QRect(20, 472, 200, 18),
                           QStringLiteral("Label8"));
    foundation::fixedLabel(c, QStringLiteral("所蔵ファイルパス,登録キー(WebCatID、ISBNまたは全国書誌ID),"),
                           QRect(30, 490, 550, 18), QStringLiteral("Label9"));
    foundation::fixedLabel(c, QStringLiteral("資料番号,館番号,地域コード,公開レベル"),
                           QRect(30, 508, 550, 18), QStringLiteral("Label10"));

    // The settings.
    foundation::fixedLabel(c, QStringLiteral("WEBモード："), QRect(600, 44, 110, 18),
                           QStringLiteral("Label18"));
    Lwebmode = foundation::fixedLabel(c, QString(), QRect(710, 44, 240, 18), QStringLiteral("Lwebmode"));
    Lservertype = foundation::fixedLabel(c, QStringLiteral("共有ドライブ名："), QRect(600, 62, 110, 18),
                                         QStringLiteral("Lservertype"));
    LdataDRV = foundation::fixedLabel(c, QString(), QRect(710, 62, 240, 18), QStringLiteral("LdataDRV"));
    LsubdomainKM = foundation::fixedLabel(c, QStringLiteral("サブドメイン名："), QRect(600, 80, 110, 18),
                                          QStringLiteral("LsubdomainKM"));
    LsubdomainNM =
        foundation::fixedLabel(c, QString(), QRect(710, 80, 240, 18), QStringLiteral("LsubdomainNM"));
    // Both subdomain labels stay hidden until showSettings finds FTP mode; with a shared drive
    // they are not shown.
    LsubdomainKM->hide();
    LsubdomainNM->hide();
    foundation::fixedLabel(c, QStringLiteral("学校（館）番号："), QRect(600, 98, 110, 18),
                           QStringLiteral("Label12"));
    Lschlnum =
        foundation::fixedLabel(c, QStringLiteral("000"), QRect(710, 98, 240, 18), QStringLiteral("Lschlnum"));
    foundation::fixedLabel(c, QStringLiteral("所属地域："), QRect(600, 116, 110, 18),
                           QStringLiteral("Label24"));
    Ltiiki = foundation::fixedLabel(c, QString(), QRect(710, 116, 240, 18), QStringLiteral("Ltiiki"));

    // The levels.
    QLabel* l2 =
        foundation::fixedLabel(c, QStringLiteral("リストの末尾のデータはWebへの公開レベルを意味します。"),
                               QRect(600, 140, 350, 18), QStringLiteral("Label2"));
    l2->setWordWrap(true);
    foundation::fixedLabel(c, QStringLiteral("００　＝　公開解除"), QRect(610, 160, 160, 18),
                           QStringLiteral("Label3"));
    foundation::fixedLabel(c, QStringLiteral("１０　＝　表示"), QRect(610, 178, 160, 18),
                           QStringLiteral("Label4"));
    foundation::fixedLabel(c, QStringLiteral("２０　＝　閲覧"), QRect(780, 160, 160, 18),
                           QStringLiteral("Label5"));
    foundation::fixedLabel(c, QStringLiteral("３０　＝　貸出"), QRect(780, 178, 160, 18),
                           QStringLiteral("Label6"));
    foundation::fixedLabel(c, QStringLiteral("※末尾の 0 は未使用"), QRect(610, 196, 200, 18),
                           QStringLiteral("Label17"));
    QLabel* l7 = foundation::fixedLabel(
        c,
        QStringLiteral(
            "公開レベルを変更する場合はリストのデータにチェックを付けてから次のボタンをクリックして下さい。"),
        QRect(600, 214, 350, 36), QStringLiteral("Label7"));
    l7->setWordWrap(true);
    connect(button(c, "Bdel", QStringLiteral("公開解除"),
                   QStringLiteral("Webサーバーの所蔵データを削除します。"), 600, 252, 84),
            &QPushButton::clicked, this, &TMainForm::BdelClick);
    connect(button(c, "Bhyouzi", QStringLiteral("表示"),
                   QStringLiteral("所蔵の共有表示を、「表示」にします。閲覧・貸出は許可しません。"), 689, 252,
                   84),
            &QPushButton::clicked, this, &TMainForm::BhyouziClick);
    connect(button(c, "Beturan", QStringLiteral("閲覧"),
                   QStringLiteral("所蔵の共有表示を、「閲覧」にします。貸出は許可しません。"), 778, 252, 84),
            &QPushButton::clicked, this, &TMainForm::BeturanClick);
    connect(button(c, "Bkasi", QStringLiteral("貸出"),
                   QStringLiteral("所蔵の共有表示を、「貸出」にします。貸出を許可します。"), 867, 252, 84),
            &QPushButton::clicked, this, &TMainForm::BkasiClick);

    // The extraction.
    auto* extraction = foundation::place(new QFrame(c), 600, 288, 351, 140, QStringLiteral("Pextract"));
    extraction->setFrameShape(QFrame::StyledPanel);
    const QString modeHint =
        QStringLiteral("抽出対象とする資料を選択します。通常は、「すべて」を選んで下さい。");
    RBall = foundation::place(new QRadioButton(extraction), 8, 4, 120, 22, QStringLiteral("RBall"));
    RBall->setText(QStringLiteral("全ての蔵書"));
    hint(RBall, modeHint);
    RBmisousin =
        foundation::place(new QRadioButton(extraction), 130, 4, 130, 22, QStringLiteral("RBmisousin"));
    RBmisousin->setText(QStringLiteral("未送信の蔵書"));
    hint(RBmisousin, modeHint);
    // The two radio buttons exclude each other because they share the parent frame. This default
    // gives mode 0 in BchagainClick, and RBall gives mode 1.
    RBmisousin->setChecked(true);
    CBtuikaList = foundation::place(new QCheckBox(extraction), 8, 26, 330, 22, QStringLiteral("CBtuikaList"));
    CBtuikaList->setText(QStringLiteral("現在のリストをクリアして再抽出"));
    foundation::fixedLabel(extraction, QStringLiteral("公開レベルの設定："), QRect(8, 52, 130, 18),
                           QStringLiteral("Label22"));
    CBmisitei = foundation::place(new QComboBox(extraction), 140, 48, 120, 24, QStringLiteral("CBmisitei"));
    // The first two characters of each entry are the level itself: BchagainClick takes "10" from
    // "10:表示". A new entry therefore has to begin with its two-digit code.
    CBmisitei->addItems({QStringLiteral("00:公開解除"), QStringLiteral("10:表示"), QStringLiteral("20:閲覧"),
                         QStringLiteral("30:貸出")});
    // No level is chosen at first, and BchagainClick refuses to run until one is, so a level is
    // not applied by default.
    CBmisitei->setCurrentIndex(-1);
    hint(CBmisitei, QStringLiteral("書誌データに所蔵の公開レベルがある場合は、そのデータに従います。"));
    CBchangeSZ = foundation::place(new QCheckBox(extraction), 8, 76, 190, 22, QStringLiteral("CBchangeSZ"));
    CBchangeSZ->setText(QStringLiteral("既設定の情報は修正しない"));
    foundation::fixedLabel(extraction, QStringLiteral("資料範囲："), QRect(8, 106, 70, 18),
                           QStringLiteral("Label19"));
    Estnum = foundation::place(new QLineEdit(extraction), 76, 102, 66, 24, QStringLiteral("Estnum"));
    hint(Estnum, QStringLiteral("抽出を開始する蔵書の登録番号を入力します。"));
    foundation::fixedLabel(extraction, QStringLiteral("から"), QRect(146, 106, 30, 18),
                           QStringLiteral("Label20"));
    Eednum = foundation::place(new QLineEdit(extraction), 176, 102, 66, 24, QStringLiteral("Eednum"));
    hint(Eednum, QStringLiteral("抽出を終了する蔵書の登録番号を入力します。"));
    foundation::fixedLabel(extraction, QStringLiteral("まで"), QRect(246, 106, 30, 18),
                           QStringLiteral("Label21"));
    connect(button(extraction, "Bnumreset", QStringLiteral("ﾘｾｯﾄ"), QString(), 290, 100, 52),
            &QPushButton::clicked, this, &TMainForm::BnumresetClick);
    Bchagain = button(c, "Bchagain", QStringLiteral("所蔵データの再抽出"),
                      QStringLiteral("所蔵データを送信する書誌番号を抽出します。"), 800, 362, 144, 26);
    // The button belongs to the client area and not to the frame it appears in. Its corner at
    // 800,362 is 200,74 within the frame, just right of CBchangeSZ, which ends at 198, and it ends
    // at 100, where the reset button begins. As a sibling of the frame it must be above it to be
    // seen and clicked.
    Bchagain->raise();
    connect(Bchagain, &QPushButton::clicked, this, &TMainForm::BchagainClick);
    // The pairs lead from the first number to the last and on to the extraction button, so
    // Bchagain has to be created before this point.
    m_enter = new foundation::FocusNextOnEnter(this);
    m_enter->addPair(Estnum, Eednum);
    m_enter->addPair(Eednum, Bchagain);

    // The send.
    foundation::fixedLabel(c, QStringLiteral("転送するデータにチェックをつけて下さい。"),
                           QRect(600, 436, 260, 18), QStringLiteral("Label15"));
    // Room to the left for the longest count of a send, "999999/999999 件".
    Lselnum = foundation::fixedLabel(c, QStringLiteral("  0 件"), QRect(850, 436, 100, 18),
                                     QStringLiteral("Lselnum"));
    Lselnum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* send = button(
        c, "BBsousin", QStringLiteral("  送信実行"),
        QStringLiteral("チェックをつけた所蔵データをWebサーバーに送信します。送信画面の説明をお読み下さい。"),
        600, 458, 130, 40);
    send->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(send, &QPushButton::clicked, this, &TMainForm::BBsousinClick);
    QLabel* l13 = foundation::fixedLabel(
        c,
        QStringLiteral("一度に送信できるデータ数はFTPサーバーにより異なります。段階的に増やして、アクセ"
                       "ス制限に觝触しない"
                       "送信数を見つけて下さい。一般的に、一度に送信できるのは、50件から100件程度です"),
        QRect(740, 456, 210, 72), QStringLiteral("Label13"));
    l13->setWordWrap(true);
    l13->setFont(foundation::scaledFont(l13->font(), 0.8));

    // The foot, just above the status bar.
    connect(button(c, "BBclose", QStringLiteral("閉じる"), QString(), 860, 517, 90), &QPushButton::clicked,
            this, &QWidget::close);
    // Ends at 545 (527 + 18), level with the close button (517 + 28).
    auto* version = foundation::place(new ClickLabel(c), 20, 527, 100, 18, QStringLiteral("Lver"));
    version->setText(QStringLiteral("バージョン情報"));
    version->setCursor(Qt::PointingHandCursor);
    connect(version, &ClickLabel::clicked, this, &TMainForm::LverClick);
    Lidhttp =
        foundation::fixedLabel(c, QStringLiteral("◇"), QRect(130, 527, 20, 18), QStringLiteral("Lidhttp"));
    frame().setWebMark(Lidhttp);

    // The panels.
    Psyorityuu = panel(c, "Psyorityuu", 330, 240, 300, 60);
    foundation::fixedLabel(Psyorityuu, QStringLiteral("処理中＝"), QRect(70, 20, 70, 18),
                           QStringLiteral("Label11"));
    Lznum = foundation::fixedLabel(Psyorityuu, QString(), QRect(140, 20, 120, 18), QStringLiteral("Lznum"));
    Pwebsousin = panel(c, "Pwebsousin", 280, 310, 400, 60);
    foundation::fixedLabel(Pwebsousin, QStringLiteral("サーバーに所蔵データを送信中です・・・"),
                           QRect(60, 20, 300, 18), QStringLiteral("Label14"));
    Poption = panel(c, "Poption", 60, 40, 840, 400);
    foundation::fixedLabel(Poption,
                           QStringLiteral("このパネルは管理用です。操作しないで、すぐに閉じてください。"),
                           QRect(16, 10, 600, 18), QStringLiteral("Label16"));
    auto* closeLink =
        foundation::place(new ClickLabel(Poption), 700, 10, 130, 18, QStringLiteral("LclosePop"));
    closeLink->setText(QStringLiteral("このパネルを閉じる"));
    closeLink->setCursor(Qt::PointingHandCursor);
    connect(closeLink, &ClickLabel::clicked, this, &TMainForm::LclosePopClick);
    LBtiikiSVlist =
        foundation::place(new QListWidget(Poption), 16, 36, 500, 350, QStringLiteral("LBtiikiSVlist"));
    // The handler is given the row number and not the item's text, because the shown text leaves
    // out the password; the full line is looked up in m_accountLines.
    connect(LBtiikiSVlist, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBtiikiSVlistClick(LBtiikiSVlist->row(item)); });
    LBuser = foundation::place(new QListWidget(Poption), 526, 36, 300, 350, QStringLiteral("LBuser"));
    connect(LBuser, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBuserClick(LBuser->row(item)); });

    foundation::resizeClientArea(this, {968, 567}); // centred
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    frame().enableResizeKit();
}

// The path as it stood when the System step began; a later change in the session is not seen here.
QString TMainForm::systemPathText() const
{
    return m_systemPath;
}

// Sets the two hooks and runs the start sequence with them. A hook that returns SkipRest ends the
// sequence early, and m_refused then remembers that the window must not be used. The window itself
// is closed later, by FormActivate.
void TMainForm::FormCreate(const QStringList& arguments)
{
    foundation::Session& s = foundation::session();
    s.runningTitle = kCaption;
    foundation::StartHooks hooks;
    hooks.before = [this](foundation::StartStep step) {
        if (step == foundation::StartStep::System) {
            m_systemPath = foundation::session().systemPath;
            QStringList saved;
            // Saved rows come back unchecked, whatever was checked when they were saved, so
            // nothing is selected for sending after a start.
            if (LoadSendList(saved)) {
                QList<CheckedRow> rows;
                for (const QString& r : saved)
                    rows << CheckedRow{r, false};
                setRows(rows);
                Lfileexist->setText(QStringLiteral("未送信のデータは ") + QString::number(rows.size()) +
                                    QStringLiteral(" 件あります。"));
            } else {
                Lfileexist->setText(QStringLiteral("未送信のデータはありません。"));
            }
        }
        if (step == foundation::StartStep::UpdateCheck) {
            // Without web settings there is neither a target nor an account to work with, so the
            // failure is logged and the remaining steps are skipped.
            if (!ReadWebSettings(m_web)) {
                foundation::WriteOperationLog(9, QStringLiteral("102"), QStringLiteral("805"),
                                              QStringLiteral("WEB環境設定ロード"), QStringLiteral("失敗"));
                m_refused = true;
                return foundation::StepAction::SkipRest;
            }
            showSettings();
        }
        return foundation::StepAction::Continue;
    };
    hooks.after = [this](foundation::StartStep step, int result) {
        if (step != foundation::StartStep::School) return foundation::StepAction::Continue;
        if (result < 0) {
            m_refused = true; // no log line: the hand-over tells at the first activation
            return foundation::StepAction::SkipRest;
        }
        const foundation::SchoolSettings& school = foundation::session().school;
        m_schoolCode = SchoolCodeOf(school.number);
        // When the number yields no code, the label shows the number as it was entered, while
        // m_schoolCode stays empty; extraction makes rows only with a valid code.
        Lschlnum->setText(m_schoolCode.isEmpty() ? school.numberText : m_schoolCode);
        Lusername->setText(school.name);
        return foundation::StepAction::Continue;
    };
    frame().start(arguments, hooks);
}

// Copies the settings into the members that extraction and sending read, then shows them. The
// copies are separate from m_web, so a choice in the administration panel can replace them without
// touching the settings that were read. The label for the server is changed only when the settings
// ask for it; otherwise it keeps the shared-drive wording given in buildControls.
void TMainForm::showSettings()
{
    m_target = StoreTargetOf(m_web);
    m_regionCode = m_web.regionCode;
    m_account = {m_web.ftpServer, m_web.ftpUser, UnscrambleFtpPassword(m_web.ftpPasswordStored)};
    Lwebmode->setText(m_web.webModeText());
    LdataDRV->setText(m_web.dataDriveText);
    if (m_web.serverShownAsFtp) Lservertype->setText(QStringLiteral("FTPサーバー："));
    Ltiiki->setText(m_web.regionLabel);
    if (m_web.ftpMode) {
        LsubdomainNM->setText(m_web.subdomain);
        LsubdomainKM->show();
        LsubdomainNM->show();
    }
}

// A refused start goes straight to close(), and the user is told by FormCloseQuery. Otherwise the
// two administration lists are read. A list that cannot be read leaves its widget as it was.
void TMainForm::FormActivate()
{
    if (m_refused) {
        close();
        return;
    }
    if (ReadAdministrationList(QStringLiteral("C:\\LV41TMP\\syozou_server.txt"), m_accountLines)) {
        LBtiikiSVlist->clear();
        // Row i of the widget must stay line i of m_accountLines, because a click is resolved by
        // row number. Sorting or filtering one without the other would pick a wrong account. The
        // same holds for LBuser and m_schoolLines.
        for (const QString& line : m_accountLines)
            LBtiikiSVlist->addItem(StoreAccountListText(line)); // the stored password is not shown
    }
    if (ReadAdministrationList(QStringLiteral("C:\\LV41TMP\\syozou_user.txt"), m_schoolLines)) {
        LBuser->clear();
        LBuser->addItems(m_schoolLines);
    }
}

// Returns true on every path, so neither a declined nor a failed save keeps the window open. A
// refused start is dealt with first and returns before the question about saving, as the user had
// no chance to edit anything.
bool TMainForm::FormCloseQuery()
{
    // The window always closes; the steps below run once, after the close handler.
    if (!frame().close()) return true;
    foundation::Prompter& prompter = foundation::Prompter::current();
    if (m_refused) {
        prompter.showMessage(QStringLiteral(
            "Web運用の設定データが見つかりません！\n｛学校設定｝メニューから「Web設定」を行って下さい。"));
        // The window closes whether or not the settings program starts (one that does not is said).
        std::ignore = foundation::ReplaceWithProgram(QStringLiteral("lv41school.exe"), QStringLiteral("14 0"),
                                                     {0, QStringLiteral("108"), QStringLiteral("003"),
                                                      QStringLiteral("学校設定"), QStringLiteral("コール")});
        return true;
    }
    // Level changes and deletions set m_listChanged, and a successful save clears it, so a list
    // saved by hand is not asked about again.
    if (!m_listChanged) return true;
    if (!prompter.askYesNo(QStringLiteral("現在のデータを登録しますか?"), QStringLiteral("登録の確認")))
        return true;
    if (!SaveSendList(RowTexts(rows()))) {
        prompter.showMessage(QStringLiteral("未送信リストを保存できませんでした！"));
        return true;
    }
    m_listChanged = false;
    prompter.showMessage(QStringLiteral("更新しました！"));
    foundation::WriteOperationLog(0, QStringLiteral("109"), QStringLiteral("304"),
                                  QStringLiteral("所蔵データ更新"), QStringLiteral("成功"));
    return true;
}

// Gives a copy in display order. Changing it has no effect on the widget until setRows is called.
QList<CheckedRow> TMainForm::rows() const
{
    QList<CheckedRow> rows;
    for (int i = 0; i < CLBdata->count(); ++i) {
        const QListWidgetItem* item = CLBdata->item(i);
        rows << CheckedRow{item->text(), item->checkState() == Qt::Checked};
    }
    return rows;
}

// Replaces the whole content of the widget. Without the blocker each setCheckState would emit
// itemChanged, and CLBdataClickCheck would walk the entire list again for each row. As no signal
// comes out, the count in Lselnum stays as it was until showSelection is called.
void TMainForm::setRows(const QList<CheckedRow>& rows)
{
    const QSignalBlocker block(CLBdata);
    CLBdata->clear();
    for (const CheckedRow& r : rows) {
        // Creating the item with the list as its parent also appends it, and the list then owns
        // and deletes it. The checkable flag is needed for the user to change the mark.
        auto* item = new QListWidgetItem(r.text, CLBdata);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Keeps the count for BBsousinClick, which uses it as the total of a send. The label is shared:
// during a send it shows progress instead, and this call brings the plain count back.
void TMainForm::showSelection(int count)
{
    m_selectionCount = count;
    Lselnum->setText(QString::number(count) + QStringLiteral(" 件"));
}

void TMainForm::showListStatus()
{
    Lfileexist->setText(ListStatusText(CLBdata->count()));
}

// Checks the input, then extracts on the GUI thread while the progress panel shows the current
// number. ExtractHoldings works on plain texts, so the check marks are kept aside in `current` and
// joined with the new rows afterwards.
void TMainForm::BchagainClick()
{
    foundation::Prompter& prompter = foundation::Prompter::current();
    if (CBmisitei->currentIndex() < 0) {
        prompter.showMessage(QStringLiteral("公開レベルを指定して下さい。"));
        return;
    }
    ExtractionRequest request;
    request.level = CBmisitei->currentText().left(2);
    request.mode = RBall->isChecked() ? 1 : 0;
    // Two empty fields give 0 and 0, which passes the test below and stands for the whole range. A
    // first number of 100 with an empty last one gives 100 and 0 and is refused.
    request.first = rangeNumber(Estnum);
    request.last = rangeNumber(Eednum);
    request.clearList = CBtuikaList->isChecked();
    request.keepSetLevels = CBchangeSZ->isChecked();
    if (request.last < request.first) {
        prompter.showMessage(QStringLiteral("範囲の指定が不正です！"));
        return;
    }
    Psyorityuu->show();
    Psyorityuu->raise();
    // The extraction does not return to the event loop until it is done, so the panel has to be
    // painted at once or it would not appear in time.
    Psyorityuu->repaint();
    QList<CheckedRow> current = rows();
    QStringList texts = RowTexts(current);
    // Declared before `shown`, whose callback holds a reference to it, so that it outlives the
    // repainter.
    int number = 0;
    foundation::ThrottledRepaint shown([this, &number] {
        Lznum->setText(ExtractionNumberText(number));
        Lznum->repaint();
    });
    ExtractionHooks hooks;
    hooks.progress = [&number, &shown](int n) {
        number = n;
        shown.changed();
    };
    // A page request may take seconds: the number it is made for is on screen meanwhile.
    hooks.lookupCatalogue = [&shown](const QString& isbn) {
        if (!CataloguePageAddress(isbn).isEmpty()) shown.finish();
        return LookupCatalogueId(isbn);
    };
    const RowContext context{m_schoolCode, m_regionCode, m_target};
    const int count = ExtractHoldings(request, context, texts, hooks);
    // Shows the last number even if the throttling held its repaint back.
    shown.finish();
    // ExtractHoldings empties `texts` on this request, so `current` must be emptied too, or the
    // loop below would start at the wrong index. With 3 old rows and 5 new ones `texts` has 8, and
    // rows 3 to 7 are added unchecked; with clearing it has 5, and all of them are added.
    if (request.clearList) current.clear();
    for (qsizetype i = current.size(); i < texts.size(); ++i)
        current << CheckedRow{texts[i], false};
    setRows(current);
    Psyorityuu->hide();
    Lfileexist->setText(QString::number(count) + QStringLiteral(" 件のデータがあります。"));
}

// Empty fields count as 0, so this returns to the whole range. The focus goes to the first field,
// ready for typing.
void TMainForm::BnumresetClick()
{
    Estnum->clear();
    Eednum->clear();
    Estnum->setFocus();
}

// Check marks alone do not mark the list as changed, since a reload starts with unchecked rows
// anyway. The count is set by hand because setRows emits nothing.
void TMainForm::BallkaizyoClick()
{
    QList<CheckedRow> all = rows();
    for (CheckedRow& r : all)
        r.checked = false;
    setRows(all);
    showSelection(0);
}

void TMainForm::BaoosetClick()
{
    QList<CheckedRow> all = rows();
    for (CheckedRow& r : all)
        r.checked = true;
    setRows(all);
    showSelection(int(all.size()));
}

// Counts all rows afresh, because the signal does not tell whether a mark was set, removed or left
// alone.
void TMainForm::CLBdataClickCheck()
{
    showSelection(CheckedCount(rows()));
}

// The level buttons' work on the checked rows, kept in memory until the list is saved.
void TMainForm::SetLevelOfCheckedRows(const QString& level)
{
    QList<CheckedRow> all = rows();
    // The namespace must be written out: inside the class the plain name finds this method, which
    // takes a single argument, and not the function that changes the rows.
    webholdings::SetLevelOfCheckedRows(all, level);
    setRows(all);
    showSelection(0);
    m_listChanged = true;
}

// Removes rows from the list on screen only; the stored list follows with the next save, as the
// message tells the user. When nothing was checked, the widget and m_listChanged are left alone.
void TMainForm::BdelselClick()
{
    QList<CheckedRow> all = rows();
    const int deleted = DeleteCheckedRows(all);
    foundation::Prompter& prompter = foundation::Prompter::current();
    if (deleted > 0) {
        setRows(all);
        prompter.showMessage(
            QString::number(deleted) +
            QStringLiteral("件削除しました。\n＜未送信リストを更新＞をクリックすると削除が有効になります。"));
        m_listChanged = true;
        foundation::WriteOperationLog(2, QStringLiteral("105"), QStringLiteral("301"),
                                      QStringLiteral("所蔵データ削除"),
                                      QString::number(deleted) + QStringLiteral("件削除"));
    } else {
        prompter.showMessage(QStringLiteral("削除するデータが指定されていません。"));
    }
    showListStatus();
    showSelection(0);
}

// A failed save returns early with m_listChanged untouched, so closing the window still offers to
// save pending edits.
void TMainForm::BtourokuClick()
{
    foundation::Prompter& prompter = foundation::Prompter::current();
    if (!SaveSendList(RowTexts(rows()))) {
        prompter.showMessage(QStringLiteral("未送信リストを保存できませんでした！"));
        return;
    }
    m_listChanged = false;
    prompter.showMessage(QStringLiteral("保存しました！"));
    foundation::WriteOperationLog(2, QStringLiteral("106"), QStringLiteral("301"),
                                  QStringLiteral("所蔵データ保存"), QStringLiteral("保存"));
    showListStatus();
}

// Sends the checked rows on the GUI thread through the route for FTP or the shared drive, then
// stores what is left in the list. The hooks repaint their labels directly, as no events are
// handled during the send.
void TMainForm::BBsousinClick()
{
    Psyorityuu->show();
    Psyorityuu->raise();
    const int n = m_selectionCount;
    Lselnum->setText(SendProgressText(0, n));
    Pwebsousin->show();
    Pwebsousin->raise();
    Pwebsousin->repaint();

    QList<CheckedRow> all = rows();
    auto route = MakeStoreRoute(m_web.ftpMode, m_account);
    SendHooks hooks;
    hooks.progress = [this](int k, int of) {
        Lselnum->setText(SendProgressText(k, of));
        Lselnum->repaint();
        // Set at the first progress report and skipped while an override cursor exists, since each
        // further call would stack another one.
        if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    hooks.current = [this](int holding) {
        // The plain number is shown here: holding 123 appears as "123", while an extraction shows
        // "000123".
        Lznum->setText(QString::number(holding));
        Lznum->repaint();
    };
    const SendOutcome outcome = SendCheckedRows(all, n, *route, m_target, hooks);
    Pwebsousin->hide();
    // Without a connection the widget is not refilled, so the rows and their check marks stay
    // ready for another try.
    if (outcome.connected) setRows(all);
    showSelection(CheckedCount(rows()));
    // Empties the whole stack of override cursors, including one that was there before the send;
    // if no progress was reported, there may be nothing to remove.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Psyorityuu->hide();
    // Rows already sent that stay in an unsaved list send the same lines again.
    std::ignore = SaveSendList(RowTexts(rows()));
    showListStatus();
}

void TMainForm::LoptionDblClick()
{
    Poption->show();
    Poption->raise();
}

void TMainForm::LclosePopClick()
{
    Poption->hide();
}

// A line that cannot be read as an account leaves the earlier choice in force, and value() gives
// an empty string for a row outside the list. The new account applies from the next send. Only the
// subdomain of the target changes, and whether FTP is used still comes from m_web.
void TMainForm::LBtiikiSVlistClick(int row)
{
    const auto account = StoreAccountOfLine(m_accountLines.value(row));
    if (!account) return;
    m_account = {account->server, account->user, account->password};
    m_target.subdomain = account->subdomain;
    LdataDRV->setText(account->server);
    LsubdomainNM->setText(account->subdomain);
}

// The codes apply to the next extraction, which builds its RowContext when it starts. Rows already
// in the list are finished texts and keep the codes they were made with.
void TMainForm::LBuserClick(int row)
{
    const auto school = SchoolRegionOfLine(m_schoolLines.value(row));
    if (!school) return;
    m_schoolCode = school->schoolCode;
    m_regionCode = school->regionCode;
    Lschlnum->setText(school->schoolText);
    Ltiiki->setText(school->regionLabel);
}

void TMainForm::LverClick()
{
    foundation::ShowVersionInfo();
}

} // namespace webholdings

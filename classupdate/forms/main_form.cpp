/*
 * Runs the window that rewrites pupils' class entries from a bare class name to number and name.
 * The main panel stays disabled behind the start panel until the user has dealt with the backup
 * and goes on. Choosing a folder fills the file list, and choosing a file loads m_patronLines,
 * which the single check converts and the save writes back; the batch runs pass whole file lists
 * to ConvertPupilFiles() instead. Both ways add to m_failures, which the log box mirrors. Closing
 * leads through one more panel that offers to record completion.
 */
#include "classupdate/forms/main_form.h"

#include "classupdate/backup.h"
#include "classupdate/class_conversion.h"
#include "classupdate/forms/class_name_editor.h"
#include "classupdate/pupil_folders.h"
#include "foundation/features/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/web/web_links.h"
#include "patrons/patron_file.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <tuple>

namespace classupdate {

using foundation::button;
using foundation::ClickLabel;
using foundation::clickLink;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::topLabel;

namespace {

using foundation::Prompter;

// The client size for which the fixed panel coordinates below are laid out.
constexpr int kDesignWidth = 822;
constexpr int kDesignHeight = 578;

void setColour(QWidget* w, const QColor& colour)
{
    foundation::inDesignColour(w, colour);
}

// A host path in the Windows form of its drive ("D:\save\usBKUP201902251430"), as the user knows it.
QString shownPath(const QString& hostPath)
{
    const platform::DriveMap& map = platform::DriveMap::current();
    const QChar letter = map.driveOf(hostPath);
    const auto drive = map.drive(letter);
    // A path that belongs to no mapped drive is shown whole, only with native separators.
    if (letter.isNull() || !drive) return QDir::toNativeSeparators(hostPath);
    // Cuts the drive's root off the path. With D rooted at "/mnt/d", "/mnt/d/save/x" leaves
    // "/save/x" and ends as "D:\save\x". For the root "/" nothing is cut, since its slash becomes
    // the leading backslash.
    QString rest = hostPath.mid(drive->root == QLatin1String("/") ? 0 : drive->root.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A root that ends in a slash takes the separator away with it, so it is put back here. A path
    // equal to the root leaves nothing and becomes "D:\".
    if (!rest.startsWith(QLatin1Char('\\'))) rest.prepend(QLatin1Char('\\'));
    return QString(letter) + QLatin1Char(':') + rest;
}

// Gives the message for a backup that failed. Saved is no failure and BadFileName has its own
// message in BbackupClick(), so both return an empty text. All cases are named and there is no
// default, which lets a compiler warn when a status is added.
QString backupFailureText(const BackupOutcome& outcome)
{
    switch (outcome.status) {
    case BackupStatus::InsideSource:
        return QStringLiteral(
            "KASIDASI フォルダーの中にはバックアップできません！\n別の場所を指定して下さい。");
    case BackupStatus::SourceMissing:
        return QStringLiteral("バックアップするフォルダー（WDORVAGYO￥KASIDASI）が見つかりません！");
    case BackupStatus::FolderNotMade:
        return shownPath(outcome.folder) + QStringLiteral(" を作成できませんでした！");
    case BackupStatus::CopyFailed:
        return QStringLiteral("バックアップできませんでした！\n%1\nコピーできなかったファイル：%2 件")
            .arg(shownPath(outcome.folder))
            .arg(outcome.copy.failed);
    case BackupStatus::Saved:
    case BackupStatus::BadFileName:
        break;
    }
    return {};
}

} // namespace

// The widgets are built first, because FormCreate() writes into the labels, the lists and the
// editor. The resize comes before the centring, which needs the final frame size.
TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1　クラス名を使用する場合の生徒データのアップデート"));
    buildWindow();
    foundation::resizeClientArea(this, {kDesignWidth, kDesignHeight});
    // Centres the frame in the part of the screen that taskbars leave free. Without a primary
    // screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormCreate(arguments);
    // Its message waits until the window has the control again.
    frame().onActivation([this] { FormActivate(); }, foundation::ActivationKind::Queued);
}

TMainForm::~TMainForm() = default;

// ---- building the window ----

void TMainForm::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The main panel can be seen from the start but not used; BkeizokuClick() enables it when it
    // removes the start panel.
    m_mainPanel = buildMainPanel(central);
    m_mainPanel->setEnabled(false);

    auto* close = button(central, QStringLiteral("閉じる"), QRect(8, 520, 90, 28), QStringLiteral("BBclose"));
    connect(close, &QPushButton::clicked, this, &TMainForm::BBcloseClick);
    auto* version = place(clickLink(central, QStringLiteral("バージョン情報"), QStringLiteral("Lversion")),
                          716, 526, 96, 18);
    connect(version, &ClickLabel::clicked, this, &TMainForm::LversionClick);

    // Qt stacks later siblings above earlier ones, so the order of creation puts the editor over
    // the main panel, and the start, restore and close panels over both.
    m_editor = new ClassNameEditor(central);
    place(m_editor, 120, 40, 580, 420);
    // LoadClassNames() comes first, because showClassList() draws from the session's class list
    // and not from the editor. The editor then reads its lines again, so that it starts from the
    // file as written.
    connect(m_editor, &ClassNameEditor::saved, this, [this] {
        foundation::LoadClassNames();
        showClassList();
        m_editor->LoadLines();
    });
    m_startPanel = buildStartPanel(central);
    m_restorePanel = buildRestorePanel(central);
    m_closePanel = buildClosePanel(central);
}

// Unlike the restore and close panels, this one is not hidden at the end: it is the first thing
// the user has to deal with.
QFrame* TMainForm::buildStartPanel(QWidget* parent)
{
    QFrame* p = raisedPanel(parent, QStringLiteral("Pkidou"), QRect(40, 30, 742, 460));
    topLabel(p,
             QStringLiteral("WinDorvaの貸出処理で、生徒を「標準の組番号（数値）」で登録・運用している場合は、"
                            "このメニューを使用する必要はありません。"),
             QRect(30, 24, 680, 40), true, QStringLiteral("Label1"));
    topLabel(p,
             QStringLiteral("クラス名ファイルを利用してクラス名で運用する場合は、このメニューを使って"
                            "「生徒の利用者情報」をアップデートする必要があります。"),
             QRect(30, 74, 680, 40), true, QStringLiteral("Label2"));
    m_doneMark = topLabel(p, QStringLiteral("既にこの作業は完了しています。"), QRect(30, 124, 680, 18), false,
                          QStringLiteral("LkanryouSumi"));
    setColour(m_doneMark, Qt::red);
    // FormCreate() shows this mark again when completion has already been recorded.
    m_doneMark->hide();

    auto* backup = button(p, QStringLiteral("このメニューで処理するデータをバックアップする"),
                          QRect(180, 170, 380, 36), QStringLiteral("Bbackup"),
                          QStringLiteral("このメニューで確認・修正の対象とするファイルを、場所を指定して"
                                         "バックアップします。"));
    connect(backup, &QPushButton::clicked, this, &TMainForm::BbackupClick);
    topLabel(p, QStringLiteral("バックアップしなければ、作業を継続することはできません。"),
             QRect(180, 214, 380, 18), false, QStringLiteral("Label20"));
    m_continue = button(p, QStringLiteral("アップデートを実行する"), QRect(180, 246, 380, 36),
                        QStringLiteral("Bkeizoku"), QStringLiteral("作業を継続します。"));
    // Stays off until BbackupClick() has saved a backup or the user has left the file choice
    // empty.
    m_continue->setEnabled(false);
    connect(m_continue, &QPushButton::clicked, this, &TMainForm::BkeizokuClick);
    auto* close =
        button(p, QStringLiteral("このメニューを終了する"), QRect(180, 322, 380, 36),
               QStringLiteral("Bclose2"), QStringLiteral("何もしないで、このメニューを終了します。"));
    connect(close, &QPushButton::clicked, this, &TMainForm::Bclose2Click);
    auto* restore =
        place(clickLink(p, QStringLiteral("バックアップしたデータを復帰させる"), QStringLiteral("Lrestore")),
              30, 420, 300, 18);
    connect(restore, &ClickLabel::clicked, this, &TMainForm::LrestoreClick);
    return p;
}

// Lays out the work from left to right: folders, the files of one folder, the lines of one file,
// then the buttons that act on them. At the right stand the class names to compare with, and below
// them all the failure log.
QFrame* TMainForm::buildMainPanel(QWidget* parent)
{
    QFrame* p = raisedPanel(parent, QStringLiteral("Pmain"), QRect(0, 0, kDesignWidth, 512));
    topLabel(p, QStringLiteral("クラス名を利用するかどうかの設定："), QRect(8, 8, 230, 18), false,
             QStringLiteral("Label3"));
    auto* notice = topLabel(p, QStringLiteral("今回新しく追加された設定です。必ず設定して下さい。"),
                            QRect(240, 8, 360, 18), false, QStringLiteral("Label4"));
    setColour(notice, Qt::red);
    topLabel(p, QStringLiteral("現在の設定＝"), QRect(24, 32, 86, 18), false, QStringLiteral("Label5"));
    // A starting text only; FormCreate() replaces it with the setting from the session.
    m_useLabel =
        topLabel(p, QStringLiteral("利用しない"), QRect(112, 32, 80, 18), false, QStringLiteral("LuseCN"));
    auto* flip =
        button(p, QStringLiteral("設定を変更して保存"), QRect(200, 27, 160, 26), QStringLiteral("BchUseCN"),
               QStringLiteral("クリックする度に「利用する」「利用しない」に、交互に設定変更されます。"));
    connect(flip, &QPushButton::clicked, this, &TMainForm::BchUseCNClick);

    topLabel(p, QStringLiteral("学校番号："), QRect(8, 62, 70, 18), false, QStringLiteral("Label14"));
    m_schoolNumber = topLabel(p, QString(), QRect(78, 62, 50, 18), false, QStringLiteral("Lschoolnum"));
    topLabel(p, QStringLiteral("学校名："), QRect(136, 62, 56, 18), false, QStringLiteral("Label15"));
    m_schoolName = topLabel(p, QString(), QRect(192, 62, 250, 18), false, QStringLiteral("Lschoolname"));
    topLabel(p, QStringLiteral("学年数："), QRect(450, 62, 56, 18), false, QStringLiteral("Label16"));
    m_grades = topLabel(p, QString(), QRect(506, 62, 40, 18), false, QStringLiteral("Lmaxgr"));
    topLabel(p, QStringLiteral("組数："), QRect(552, 62, 44, 18), false, QStringLiteral("Label17"));
    m_classes = topLabel(p, QString(), QRect(596, 62, 40, 18), false, QStringLiteral("Lmaxcl"));

    m_folders =
        place(new QListWidget(p), 8, 88, 70, 262, QStringLiteral("LBusdir"),
              QStringLiteral("既作成の生徒登録フォルダーの一覧です。クリックすると、そのフォルダーに登録され"
                             "ている利用者IDリストが表示されます。"));
    // Only a mouse click sends itemClicked. When convertFolders() moves the highlight during a
    // batch run, LBusdirClick() is therefore not called and shows no message in the middle of the
    // run.
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBusdirClick(m_folders->row(item)); });
    m_files =
        place(new QListWidget(p), 84, 88, 110, 262, QStringLiteral("LBusfile"),
              QStringLiteral("選択した生徒登録フォルダーに登録されている生徒ID一覧です。クリックすると、選択"
                             "した生徒の登録情報を表示します。"));
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBusfileClick(m_files->row(item)); });
    m_filePath = topLabel(p, QStringLiteral("利用者ファイルのパス"), QRect(200, 88, 430, 18), false,
                          QStringLiteral("Luserfilepath"));
    m_patronList = place(new QListWidget(p), 200, 108, 250, 242, QStringLiteral("LBuserdata"),
                         QStringLiteral("選択した生徒の、登録情報です。"));

    m_check = button(
        p, QStringLiteral("この利用者を確認・修正"), QRect(458, 108, 172, 28), QStringLiteral("BkobetuCH"),
        QStringLiteral("現在表示中の生徒情報を検査し、組情報が旧形式の場合は、新形式に変換します。"));
    // The check needs a loaded file, so LBusfileClick() turns it on after a successful read.
    m_check->setEnabled(false);
    connect(m_check, &QPushButton::clicked, this, &TMainForm::BkobetuCHClick);
    m_saveFile =
        button(p, QStringLiteral("ファイルを更新"), QRect(458, 140, 172, 28), QStringLiteral("BsaveUSfile"),
               QStringLiteral("修正した生徒情報で、再登録(更新）します。"));
    // Turned on by BkobetuCHClick() once a line has really been converted, so an unchanged file is
    // not offered for saving.
    m_saveFile->setEnabled(false);
    connect(m_saveFile, &QPushButton::clicked, this, &TMainForm::BsaveUSfileClick);
    m_result = topLabel(p, QStringLiteral("ここに処理結果を表示します。"), QRect(458, 174, 172, 56), true,
                        QStringLiteral("Lusdata_exp"));
    setColour(m_result, QColor(0, 0, 160));
    auto* folderRun = button(
        p, QStringLiteral("表示の利用者を一括修正"), QRect(458, 240, 172, 28), QStringLiteral("BikkatuCH"),
        QStringLiteral("選択した生徒登録フォルダーに登録されている、全ての生徒の組情報を、一括"
                       "して検査・修正します。"));
    connect(folderRun, &QPushButton::clicked, this, &TMainForm::BikkatuCHClick);
    auto* allRun =
        button(p, QStringLiteral("全利用者を一括修正"), QRect(458, 272, 172, 28), QStringLiteral("BallCH"),
               QStringLiteral("現在登録されている全ての生徒の、組情報を一括して検査・修正します。"));
    connect(allRun, &QPushButton::clicked, this, &TMainForm::BallCHClick);

    topLabel(p, QStringLiteral("クラス名ファイルの内容："), QRect(640, 88, 174, 18), false,
             QStringLiteral("Label6"));
    m_classList = place(new QListWidget(p), 640, 108, 174, 170, QStringLiteral("LBclassname"));
    m_classFileError =
        topLabel(p,
                 QStringLiteral("WinDorvaV4.1では、クラス番号の最大値は 20 です。読み込んだクラス名データに"
                                "は、不適切な組番号が登録されています。（不適切なデータはリストには表示し"
                                "ません。)"),
                 QRect(640, 282, 174, 88), true, QStringLiteral("LclfileErr"));
    setColour(m_classFileError, Qt::red);
    // showClassList() decides on each refresh whether this warning is visible.
    m_classFileError->hide();
    auto* reset = button(p, QStringLiteral("再設定"), QRect(640, 374, 80, 26), QStringLiteral("Bsetclass"));
    connect(reset, &QPushButton::clicked, this, &TMainForm::BsetclassClick);

    topLabel(p, QStringLiteral("結果ログ"), QRect(8, 360, 80, 18), false, QStringLiteral("Label21"));
    topLabel(p, QStringLiteral("修正できなかった利用者ID："), QRect(8, 384, 176, 18), false,
             QStringLiteral("Label19"));
    // Shows m_failures in the same order; showFailures() relies on nothing else adding items here.
    m_failureList = place(new QComboBox(p), 184, 380, 200, 24, QStringLiteral("CBmikousin"));
    m_failureList->setStatusTip(
        QStringLiteral("新形式に変換が必要な組情報を変換できなかった利用者IDをリストします。"));
    auto* saveList =
        button(p, QStringLiteral("保存"), QRect(392, 378, 60, 26), QStringLiteral("BsaveMitouroku"),
               QStringLiteral("名前を付けてリストを保存します。後で、｛利用者管理｝メニューで、個別に修正し"
                              "て下さい。"));
    connect(saveList, &QPushButton::clicked, this, &TMainForm::BsaveMitourokuClick);

    topLabel(p, QStringLiteral("各行のデータは、「タグ数字，設定値」の形式です。"), QRect(8, 414, 330, 18),
             false);
    topLabel(p, QStringLiteral("組データは、タグ＝5 の行です。"), QRect(8, 432, 330, 18), false);
    topLabel(
        p,
        QStringLiteral(
            "組データが、「組番号：クラス名」の形式になっていれば新形式ですが、「クラス名」のみの場合は、"
            "変換が必要です。"),
        QRect(8, 450, 330, 36), true);
    topLabel(p, QStringLiteral("クラス名を使わない場合は「組番号」（数字）のみです。"),
             QRect(8, 488, 330, 18), false);
    // The samples show one class, number 3 with the name Ａ, as a tag 5 line: "5,3" by number
    // alone, "5,Ａ" in the old form and "5,3:Ａ" after conversion.
    topLabel(p, QStringLiteral("組番号 3　クラス名 Ａ の例"), QRect(350, 414, 200, 18), false);
    topLabel(p, QStringLiteral("組番号のみの場合；"), QRect(350, 432, 170, 18), false);
    topLabel(p, QStringLiteral("５，３"), QRect(524, 432, 80, 18), false);
    topLabel(p, QStringLiteral("旧形式クラス名利用の場合："), QRect(350, 450, 170, 18), false);
    topLabel(p, QStringLiteral("５，Ａ"), QRect(524, 450, 80, 18), false);
    topLabel(p, QStringLiteral("新形式クラス名利用の場合："), QRect(350, 468, 170, 18), false);
    topLabel(p, QStringLiteral("５，３：Ａ"), QRect(524, 468, 80, 18), false);
    topLabel(
        p,
        QStringLiteral("一括修正を実行する前に、個別の利用者ファイルを選択して、＜この利用者を確認･修正＞、"
                       "＜ファイルを更新＞で動作を確認して下さい。"),
        QRect(610, 414, 204, 90), true);
    return p;
}

// Holds instructions and a closing link only. Copying the saved folder back is left to the user;
// no code here does it.
QFrame* TMainForm::buildRestorePanel(QWidget* parent)
{
    QFrame* p = raisedPanel(parent, QStringLiteral("Prestore"), QRect(100, 60, 622, 380));
    topLabel(p, QStringLiteral("バックアップしたデータの復帰手順"), QRect(20, 16, 580, 18), false);
    topLabel(p,
             QStringLiteral(
                 "このメニューでバックアップしたデータは、バックアップ時に指定した場所に，　KASIDASI　という"
                 "フォルダー名で保存されています。このフォルダー(KASIDASI)を、次の場所に保存する（戻す）こと"
                 "で、バックアップ直前の状態に復帰できます。"),
             QRect(20, 46, 580, 72), true);
    topLabel(p, QStringLiteral("［Dorvaセットアップドライブ］の ＷＤＯＲＶＡＧＹＯ￥"),
             QRect(60, 128, 520, 18), false);
    topLabel(p,
             QStringLiteral("この場所には、既に KASIDASI フォルダーが存在するので、上書き保存になります。"),
             QRect(20, 160, 580, 36), true);
    auto* caution = topLabel(p, QStringLiteral("注意："), QRect(20, 210, 60, 18), false);
    setColour(caution, Qt::red);
    topLabel(
        p,
        QStringLiteral(
            "既存の KASIDASI フォルダーの中に、バックアップした KASIDASI を保存しないようにして下さい。"),
        QRect(80, 210, 520, 36), true);
    auto* close = place(clickLink(p, QStringLiteral("このパネルを閉じる"), QStringLiteral("LclosePres")), 20,
                        340, 200, 18);
    connect(close, &ClickLabel::clicked, this, &TMainForm::LclosePresClick);
    p->hide();
    return p;
}

// Starts hidden. FormCloseQuery() shows it at the first request to close, and its being shown is
// what lets the next request through.
QFrame* TMainForm::buildClosePanel(QWidget* parent)
{
    QFrame* p = raisedPanel(parent, QStringLiteral("Pclose"), QRect(140, 110, 542, 300));
    topLabel(p, QStringLiteral("生徒データのアップデートを終了します。"), QRect(24, 20, 494, 18), false);
    topLabel(p, QStringLiteral("アップデートが完了した場合は、次のボタンをクリックして下さい。"),
             QRect(24, 50, 494, 18), false);
    auto* record = button(p, QStringLiteral("システムに完了を記録"), QRect(150, 82, 240, 36),
                          QStringLiteral("Bkanryou"));
    connect(record, &QPushButton::clicked, this, &TMainForm::BkanryouClick);
    topLabel(
        p,
        QStringLiteral(
            "ボタンをクリックしないで終了すると、「生徒データアップデートは未完了の状態」となり、"
            "｛カウンター｝や｛利用者管理｝などのメニューを起動する際に、警告メッセージが表示されます。"),
        QRect(24, 136, 494, 72), true);
    auto* leave = place(clickLink(p, QStringLiteral("完了を記録せずに終了"), QStringLiteral("Label38")), 24,
                        256, 200, 18);
    connect(leave, &ClickLabel::clicked, this, &TMainForm::Label38Click);
    p->hide();
    return p;
}

// ---- start-up and closing ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    // With any other outcome the fields stay as they were built, because the session is read only
    // for a running start.
    if (frame().start(arguments) != foundation::StartOutcome::Running) return;
    const foundation::Session& s = foundation::session();
    m_systemPath = s.systemPath;
    // Made once at start and kept: BkanryouClick() writes this stored date, not one taken when the
    // window closes.
    m_dates = MakeDateTexts();
    m_schoolNumber->setText(s.school.numberText);
    m_schoolName->setText(s.school.name);
    m_grades->setText(s.school.highestGradeText);
    m_classes->setText(s.school.classesText);
    // Must follow start(), as it reads the class list from the session.
    showClassList();
    m_editor->LoadLines();
    m_useLabel->setText(s.lending.classNamesInUse ? QStringLiteral("利用する")
                                                  : QStringLiteral("利用しない"));
    m_doneMark->setVisible(foundation::ClassUpdateCompleted());
    frame().loadLayout();
}

// Fills the folder list on the first activation only. addItems() appends, so a second pass would
// list each folder twice; the flag is cleared before the message box, whose closing can activate
// the window again.
void TMainForm::FormActivate()
{
    if (!m_firstActivation) return;
    m_firstActivation = false;
    const QStringList folders = ListPupilFolders();
    m_folders->addItems(folders);
    if (folders.isEmpty())
        Prompter::current().showMessage(QStringLiteral("生徒登録フォルダーは未作成です！"));
}

// Makes closing a matter of two requests. The first shows the close panel and is refused by
// returning false; the second finds the panel shown, closes the frame and returns true.
bool TMainForm::FormCloseQuery()
{
    // isVisibleTo() asks whether the panel has been shown inside the window, whatever the state of
    // the window itself.
    if (!m_closePanel->isVisibleTo(this)) {
        m_closePanel->show();
        m_closePanel->raise();
        return false;
    }
    frame().close();
    return true;
}

void TMainForm::Bclose2Click()
{
    // From the start panel this is normally the first request, so it brings up the close panel
    // rather than ending the program.
    close();
}

void TMainForm::BBcloseClick()
{
    close();
}

// Its button sits on the close panel, so that panel is already shown when close() is called and
// the request goes through.
void TMainForm::BkanryouClick()
{
    // The window closes whether or not the record could be written.
    std::ignore = WriteCompletionRecord(m_dates.slashed);
    close();
}

// The same way out as BkanryouClick(), but without writing the record.
void TMainForm::Label38Click()
{
    close();
}

void TMainForm::LversionClick()
{
    foundation::ShowVersionInfo();
}

// ---- start panel ----

void TMainForm::BbackupClick()
{
    // Ends in one of three ways: an empty file choice and a saved backup both enable the continue
    // button, while a failed backup shows its reason and leaves the button as it was.
    Prompter& p = Prompter::current();
    p.showMessage(QStringLiteral("保存場所を指定して下さい。ファイル名を変更してはいけません。"));
    const QString file =
        p.chooseSaveFile(QString(), BackupFileName, QStringLiteral("テキストファイル (*.txt)"));
    if (file.isEmpty()) {
        m_continue->setEnabled(true); // the work may go on without a backup
        return;
    }
    const BackupOutcome outcome = BackupPatronFolders(file, platform::Clock::current().now());
    // Handled apart from the other failures, because backupFailureText() returns an empty text for
    // this status.
    if (outcome.status == BackupStatus::BadFileName) {
        p.showMessage(QStringLiteral("ファイル名が不正です！"));
        return;
    }
    if (outcome.status != BackupStatus::Saved) {
        p.showMessage(backupFailureText(outcome));
        return;
    }
    p.showMessage(shownPath(outcome.folder) + QStringLiteral(" に保存しました。"));
    m_continue->setEnabled(true);
}

// A one-way step: nothing shows the start panel again while the window lives, so the main panel
// stays enabled.
void TMainForm::BkeizokuClick()
{
    m_mainPanel->setEnabled(true);
    m_startPanel->hide();
}

void TMainForm::LrestoreClick()
{
    m_restorePanel->show();
    m_restorePanel->raise();
}

void TMainForm::LclosePresClick()
{
    m_restorePanel->hide();
}

// ---- main panel ----

void TMainForm::BchUseCNClick()
{
    // The new value is the opposite of the session's flag, not of the label: names in use give 0,
    // names not in use give 1.
    const int value = foundation::session().lending.classNamesInUse ? 0 : 1;
    const ClassSwitchWrite result = WriteClassNameSwitch(value);
    // A failed write returns before the label changes, so the label does not claim a setting that
    // was not stored. The message carries the numeric value of the result.
    if (result != ClassSwitchWrite::Written) {
        Prompter::current().showMessage(QStringLiteral("変更できませんでした！ err=") +
                                        QString::number(int(result)));
        return;
    }
    m_useLabel->setText(value == 1 ? QStringLiteral("利用する") : QStringLiteral("利用しない"));
}

// Shows the session's class names. The warning is set on every call, so it also disappears once a
// corrected file has been loaded.
void TMainForm::showClassList()
{
    const foundation::ClassNameList& classes = foundation::session().classes;
    m_classList->clear();
    m_classList->addItems(classes.entries);
    m_classFileError->setVisible(classes.fileError);
}

// Adds only what the box does not have yet: with 3 items shown and 5 failures, entries 3 and 4 are
// appended. This works because m_failures only grows; if it were ever cleared or reordered, the
// box would have to be cleared too.
void TMainForm::showFailures()
{
    for (int i = m_failureList->count(); i < m_failures.size(); ++i)
        m_failureList->addItem(m_failures[i]);
}

void TMainForm::showPatronLines()
{
    m_patronList->clear();
    m_patronList->addItems(m_patronLines.texts());
}

// Makes folder the current one and lists its files. The lines of the file shown before are dropped
// and the check is turned off, since no file of the new folder is chosen yet. m_folder is what
// LBusfileClick() and BikkatuCHClick() work with afterwards.
void TMainForm::listFolderFiles(const QString& folder)
{
    m_patronLines.clear();
    showPatronLines();
    m_check->setEnabled(false);
    m_folder = folder;
    m_files->clear();
    // The school number is read from its label, so FormCreate() must have filled that first.
    m_files->addItems(ListPupilFiles(folder, m_schoolNumber->text()));
}

// Counts the link refusals among the failures added since failuresBefore. If that was 4 and there
// are now 7, entries 4 to 6 are checked. With no such entry the text is empty, so callers can
// append it without a test.
QString TMainForm::linkRefusalText(qsizetype failuresBefore) const
{
    qsizetype links = 0;
    for (qsizetype i = failuresBefore; i < m_failures.size(); ++i)
        if (m_failures[i].endsWith(ReasonLink)) ++links;
    if (links == 0) return {};
    return QStringLiteral("\nリンクのフォルダー・ファイル %1 件は、読み書きせずに結果ログに記録しました。")
        .arg(links);
}

// Lists the folder before it tests for a link, so a linked folder also becomes the current one and
// the message appears over its listing.
void TMainForm::LBusdirClick(int row)
{
    if (row < 0 || row >= m_folders->count()) return;
    m_folders->setCurrentRow(row);
    const QString folder = m_folders->item(row)->text();
    listFolderFiles(folder);
    if (isLinkedPupilFolder(folder))
        Prompter::current().showMessage(QStringLiteral("フォルダー %1 はリンクのため、処理しません。")
                                            .arg(patrons::patronFolderPath(folder)));
}

// Loads one file for the single check. m_patronPath is kept from here, as both the conversion and
// the save use it later.
void TMainForm::LBusfileClick(int row)
{
    if (row < 0 || row >= m_files->count()) return;
    m_files->setCurrentRow(row);
    m_patron = m_files->item(row)->text();
    m_patronPath = PupilFilePath(m_folder, m_patron);
    m_filePath->setText(m_patronPath);
    // Emptied and redrawn before the read, so that a refused or missing file leaves a blank list
    // and not the lines of the pupil shown before.
    m_patronLines.clear();
    showPatronLines();
    // The lines a save would write are gone with the choice of another file.
    m_saveFile->setEnabled(false);
    const PupilFileRead read = LoadPupilFile(m_folder, m_patron, m_patronLines);
    if (read == PupilFileRead::Ok) {
        showPatronLines();
        m_check->setEnabled(true);
    } else if (read == PupilFileRead::Linked) {
        // Drops whatever the read left in the lines; the list on screen is already empty.
        m_patronLines.clear();
        Prompter::current().showMessage(QStringLiteral("指定した利用者データはリンクのため、開きません！"));
    } else {
        m_patronLines.clear();
        Prompter::current().showMessage(QStringLiteral("指定した利用者データは不在です！"));
    }
}

// Converts the loaded lines in memory only; the file changes when BsaveUSfileClick() writes them.
void TMainForm::BkobetuCHClick()
{
    // The label's present text goes in as the starting value, so it stays on screen if the
    // conversion sets none.
    QString result = m_result->text();
    const ConversionResult r = ConvertClassLine(SingleCheck, m_patronPath, m_patron, m_patronLines,
                                                ConversionContext{&m_failures, &result});
    m_result->setText(result);
    showPatronLines();
    // The conversion may have added to m_failures through the pointer it was given.
    showFailures();
    // Other results leave the button as it stood, so checking again after a conversion does not
    // take the pending save away.
    if (r == ConversionResult::Converted) m_saveFile->setEnabled(true);
}

// Writes the lines to the file they were read from. If that fails, the lines and buttons stay as
// they are and the save can be tried again; after a success the lines are dropped.
void TMainForm::BsaveUSfileClick()
{
    if (SavePupilFile(m_patronPath, m_patronLines) != TextLines::Status::Ok) {
        Prompter::current().showMessage(QStringLiteral("ファイルを更新できませんでした！"));
        return;
    }
    m_saveFile->setEnabled(false);
    m_check->setEnabled(true);
    m_patronLines.clear();
    showPatronLines();
}

// Used after a batch run, which may have rewritten the file on display. Without it, a later save
// could put the old lines back over a converted file.
void TMainForm::forgetShownFile()
{
    m_patronLines.clear();
    showPatronLines();
    m_check->setEnabled(false);
    m_saveFile->setEnabled(false);
}

// Converts the files of each folder and returns the total, so folders with 2, 0 and 5 conversions
// give 7. The file names come from the m_files widget: with listEach every folder is listed there
// first, and without it the widget must already show the one folder passed in.
int TMainForm::convertFolders(const QStringList& folders, bool listEach)
{
    int converted = 0;
    for (const QString& folder : folders) {
        if (listEach) {
            // The folder list's highlight follows the folder whose IDs are listed.
            const QList<QListWidgetItem*> shown = m_folders->findItems(folder, Qt::MatchExactly);
            if (!shown.isEmpty()) m_folders->setCurrentItem(shown.first());
            listFolderFiles(folder);
        }
        // Copied out of the widget, so the conversion works on plain names.
        QStringList files;
        for (int i = 0; i < m_files->count(); ++i)
            files << m_files->item(i)->text();
        converted += ConvertPupilFiles(folder, files, m_failures);
    }
    forgetShownFile();
    showFailures();
    return converted;
}

void TMainForm::BikkatuCHClick()
{
    Prompter& p = Prompter::current();
    // Declining ends the run before any file is touched.
    if (!p.askYesNo(
            QStringLiteral("選択した入学年度フォルダー内の生徒データを、一括して検査・修正を行います。\n"
                           "実行の確認はありませんので、ご注意下さい。"),
            QStringLiteral("一括処理実行の確認"), Prompter::Icon::Question)) {
        p.showMessage(QStringLiteral("一括処理を中止しました。"));
        return;
    }
    // Marks where the entries of this run begin, as m_failures still holds those of earlier runs.
    const qsizetype before = m_failures.size();
    // If no folder has been chosen, nothing is converted and the message reports 0. Listing again
    // is not needed, because m_files already shows the files of m_folder.
    const int converted = m_folder.isEmpty() ? 0 : convertFolders({m_folder}, false);
    p.showMessage(QString::number(converted) +
                  QStringLiteral(" 件の生徒の組データを修正しました。\n"
                                 "修正できなかった生徒のIDは、結果ログを参照して下さい。") +
                  linkRefusalText(before));
}

void TMainForm::BallCHClick()
{
    Prompter& p = Prompter::current();
    if (!p.askYesNo(QStringLiteral("登録されている全ての生徒データを、一括して検査・修正を行います。\n"
                                   "実行の確認はありませんので、ご注意下さい。"),
                    QStringLiteral("一括処理実行の確認"), Prompter::Icon::Question)) {
        p.showMessage(QStringLiteral("一括処理を中止しました。"));
        return;
    }
    // Takes the folders in the order of the list that FormActivate() filled.
    QStringList folders;
    for (int i = 0; i < m_folders->count(); ++i)
        folders << m_folders->item(i)->text();
    const qsizetype before = m_failures.size();
    // Each folder is listed as its turn comes, so m_folder and the file list stand on the last
    // folder afterwards.
    const int converted = convertFolders(folders, true);
    p.showMessage(QString::number(converted) +
                  QStringLiteral(" 件の生徒の組データを修正しました。\n"
                                 "修正できなかった生徒のIDは、結果ログを参照して下さい。") +
                  linkRefusalText(before));
}

// Writes the whole failure log, with the entries of all checks and batch runs since the window was
// opened.
void TMainForm::BsaveMitourokuClick()
{
    Prompter& p = Prompter::current();
    QString file = p.chooseSaveFile(QString(), QString(), QStringLiteral("テキストファイル (*.txt)"));
    if (file.isEmpty()) return;
    // A name without a suffix gets one: "list" becomes "list.txt", while "list.csv" stays as
    // typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
    if (!SaveListFile(file, m_failures)) {
        p.showMessage(QStringLiteral("保存できませんでした！"));
        return;
    }
    p.showMessage(file + QStringLiteral(" に保存しました。"));
}

void TMainForm::BsetclassClick()
{
    // The editor does not reload when it is shown, so edits left unsaved earlier are still in its
    // list.
    m_editor->ShowEditor();
}

} // namespace classupdate

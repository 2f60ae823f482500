#include "classupdate/forms/main_form.h"

#include "classupdate/backup.h"
#include "classupdate/class_conversion.h"
#include "classupdate/forms/class_name_editor.h"
#include "classupdate/pupil_folders.h"
#include "foundation/features/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/system_path.h"
#include "foundation/web/web_links.h"
#include "patrons/patron_file.h"
#include "platform/clock.h"
#include "platform/files.h"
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

namespace classupdate {

using foundation::ClickLabel;
using foundation::clickLink;
using foundation::place;

namespace {

using foundation::Prompter;

constexpr int kDesignWidth = 822;
constexpr int kDesignHeight = 578;

QLabel* text(QWidget* parent, const QString& caption, int x, int y, int width, int height = 18,
             const QString& name = QString())
{
    auto* label = place(new QLabel(caption, parent), x, y, width, height, name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(height > 18);
    return label;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& hint, int x, int y, int width,
                    const char* name, int height = 28)
{
    auto* b = place(new QPushButton(caption, parent), x, y, width, height, QString::fromLatin1(name));
    b->setStatusTip(hint);
    return b;
}

QListWidget* list(QWidget* parent, const QString& hint, int x, int y, int width, int height, const char* name)
{
    auto* l = place(new QListWidget(parent), x, y, width, height, QString::fromLatin1(name));
    l->setStatusTip(hint);
    return l;
}

QFrame* panel(QWidget* parent, int x, int y, int width, int height, const char* name)
{
    auto* p = place(new QFrame(parent), x, y, width, height, QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    return p;
}

void setColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A host path in the Windows form of its drive ("D:\save\usBKUP201902251430"), as the user knows it.
QString shownPath(const QString& hostPath)
{
    const platform::DriveMap& map = platform::DriveMap::current();
    const QChar letter = map.driveOf(hostPath);
    const auto drive = map.drive(letter);
    if (letter.isNull() || !drive) return QDir::toNativeSeparators(hostPath);
    QString rest = hostPath.mid(drive->root == QLatin1String("/") ? 0 : drive->root.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!rest.startsWith(QLatin1Char('\\'))) rest.prepend(QLatin1Char('\\'));
    return QString(letter) + QLatin1Char(':') + rest;
}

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

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent) : foundation::MainFormBase(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("WinDorvaV4.1　クラス名を使用する場合の生徒データのアップデート"));
    buildWindow();
    resize(kDesignWidth, kDesignHeight);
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

    m_mainPanel = buildMainPanel(central);
    m_mainPanel->setEnabled(false);

    auto* close = button(central, QStringLiteral("閉じる"), QString(), 8, 520, 90, "BBclose");
    connect(close, &QPushButton::clicked, this, &TMainForm::BBcloseClick);
    auto* version = place(clickLink(central, QStringLiteral("バージョン情報"), QStringLiteral("Lversion")),
                          716, 526, 96, 18);
    connect(version, &ClickLabel::clicked, this, &TMainForm::LversionClick);

    m_editor = new ClassNameEditor(central);
    place(m_editor, 120, 40, 580, 420);
    connect(m_editor, &ClassNameEditor::saved, this, [this] {
        foundation::LoadClassNames();
        showClassList();
        m_editor->LoadLines();
    });
    m_startPanel = buildStartPanel(central);
    m_restorePanel = buildRestorePanel(central);
    m_closePanel = buildClosePanel(central);
}

QFrame* TMainForm::buildStartPanel(QWidget* parent)
{
    QFrame* p = panel(parent, 40, 30, 742, 460, "Pkidou");
    text(p,
         QStringLiteral("WinDorvaの貸出処理で、生徒を「標準の組番号（数値）」で登録・運用している場合は、"
                        "このメニューを使用する必要はありません。"),
         30, 24, 680, 40, QStringLiteral("Label1"));
    text(p,
         QStringLiteral("クラス名ファイルを利用してクラス名で運用する場合は、このメニューを使って"
                        "「生徒の利用者情報」をアップデートする必要があります。"),
         30, 74, 680, 40, QStringLiteral("Label2"));
    m_doneMark = text(p, QStringLiteral("既にこの作業は完了しています。"), 30, 124, 680, 18,
                      QStringLiteral("LkanryouSumi"));
    setColour(m_doneMark, Qt::red);
    m_doneMark->hide();

    auto* backup = button(p, QStringLiteral("このメニューで処理するデータをバックアップする"),
                          QStringLiteral("このメニューで確認・修正の対象とするファイルを、場所を指定して"
                                         "バックアップします。"),
                          180, 170, 380, "Bbackup", 36);
    connect(backup, &QPushButton::clicked, this, &TMainForm::BbackupClick);
    text(p, QStringLiteral("バックアップしなければ、作業を継続することはできません。"), 180, 214, 380, 18,
         QStringLiteral("Label20"));
    m_continue = button(p, QStringLiteral("アップデートを実行する"), QStringLiteral("作業を継続します。"),
                        180, 246, 380, "Bkeizoku", 36);
    m_continue->setEnabled(false);
    connect(m_continue, &QPushButton::clicked, this, &TMainForm::BkeizokuClick);
    auto* close =
        button(p, QStringLiteral("このメニューを終了する"),
               QStringLiteral("何もしないで、このメニューを終了します。"), 180, 322, 380, "Bclose2", 36);
    connect(close, &QPushButton::clicked, this, &TMainForm::Bclose2Click);
    auto* restore =
        place(clickLink(p, QStringLiteral("バックアップしたデータを復帰させる"), QStringLiteral("Lrestore")),
              30, 420, 300, 18);
    connect(restore, &ClickLabel::clicked, this, &TMainForm::LrestoreClick);
    return p;
}

QFrame* TMainForm::buildMainPanel(QWidget* parent)
{
    QFrame* p = panel(parent, 0, 0, kDesignWidth, 512, "Pmain");
    text(p, QStringLiteral("クラス名を利用するかどうかの設定："), 8, 8, 230, 18, QStringLiteral("Label3"));
    auto* notice = text(p, QStringLiteral("今回新しく追加された設定です。必ず設定して下さい。"), 240, 8, 360,
                        18, QStringLiteral("Label4"));
    setColour(notice, Qt::red);
    text(p, QStringLiteral("現在の設定＝"), 24, 32, 86, 18, QStringLiteral("Label5"));
    m_useLabel = text(p, QStringLiteral("利用しない"), 112, 32, 80, 18, QStringLiteral("LuseCN"));
    auto* flip =
        button(p, QStringLiteral("設定を変更して保存"),
               QStringLiteral("クリックする度に「利用する」「利用しない」に、交互に設定変更されます。"), 200,
               27, 160, "BchUseCN", 26);
    connect(flip, &QPushButton::clicked, this, &TMainForm::BchUseCNClick);

    text(p, QStringLiteral("学校番号："), 8, 62, 70, 18, QStringLiteral("Label14"));
    m_schoolNumber = text(p, QString(), 78, 62, 50, 18, QStringLiteral("Lschoolnum"));
    text(p, QStringLiteral("学校名："), 136, 62, 56, 18, QStringLiteral("Label15"));
    m_schoolName = text(p, QString(), 192, 62, 250, 18, QStringLiteral("Lschoolname"));
    text(p, QStringLiteral("学年数："), 450, 62, 56, 18, QStringLiteral("Label16"));
    m_grades = text(p, QString(), 506, 62, 40, 18, QStringLiteral("Lmaxgr"));
    text(p, QStringLiteral("組数："), 552, 62, 44, 18, QStringLiteral("Label17"));
    m_classes = text(p, QString(), 596, 62, 40, 18, QStringLiteral("Lmaxcl"));

    m_folders =
        list(p,
             QStringLiteral("既作成の生徒登録フォルダーの一覧です。クリックすると、そのフォルダーに登録され"
                            "ている利用者IDリストが表示されます。"),
             8, 88, 70, 262, "LBusdir");
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBusdirClick(m_folders->row(item)); });
    m_files =
        list(p,
             QStringLiteral("選択した生徒登録フォルダーに登録されている生徒ID一覧です。クリックすると、選択"
                            "した生徒の登録情報を表示します。"),
             84, 88, 110, 262, "LBusfile");
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBusfileClick(m_files->row(item)); });
    m_filePath =
        text(p, QStringLiteral("利用者ファイルのパス"), 200, 88, 430, 18, QStringLiteral("Luserfilepath"));
    m_patronList =
        list(p, QStringLiteral("選択した生徒の、登録情報です。"), 200, 108, 250, 242, "LBuserdata");

    m_check =
        button(p, QStringLiteral("この利用者を確認・修正"),
               QStringLiteral("現在表示中の生徒情報を検査し、組情報が旧形式の場合は、新形式に変換します。"),
               458, 108, 172, "BkobetuCH");
    m_check->setEnabled(false);
    connect(m_check, &QPushButton::clicked, this, &TMainForm::BkobetuCHClick);
    m_saveFile =
        button(p, QStringLiteral("ファイルを更新"),
               QStringLiteral("修正した生徒情報で、再登録(更新）します。"), 458, 140, 172, "BsaveUSfile");
    m_saveFile->setEnabled(false);
    connect(m_saveFile, &QPushButton::clicked, this, &TMainForm::BsaveUSfileClick);
    m_result = text(p, QStringLiteral("ここに処理結果を表示します。"), 458, 174, 172, 56,
                    QStringLiteral("Lusdata_exp"));
    setColour(m_result, QColor(0, 0, 160));
    auto* folderRun =
        button(p, QStringLiteral("表示の利用者を一括修正"),
               QStringLiteral("選択した生徒登録フォルダーに登録されている、全ての生徒の組情報を、一括"
                              "して検査・修正します。"),
               458, 240, 172, "BikkatuCH");
    connect(folderRun, &QPushButton::clicked, this, &TMainForm::BikkatuCHClick);
    auto* allRun =
        button(p, QStringLiteral("全利用者を一括修正"),
               QStringLiteral("現在登録されている全ての生徒の、組情報を一括して検査・修正します。"), 458, 272,
               172, "BallCH");
    connect(allRun, &QPushButton::clicked, this, &TMainForm::BallCHClick);

    text(p, QStringLiteral("クラス名ファイルの内容："), 640, 88, 174, 18, QStringLiteral("Label6"));
    m_classList = list(p, QString(), 640, 108, 174, 170, "LBclassname");
    m_classFileError =
        text(p,
             QStringLiteral("WinDorvaV4.1では、クラス番号の最大値は 20 です。読み込んだクラス名データに"
                            "は、不適切な組番号が登録されています。（不適切なデータはリストには表示し"
                            "ません。)"),
             640, 282, 174, 88, QStringLiteral("LclfileErr"));
    setColour(m_classFileError, Qt::red);
    m_classFileError->hide();
    auto* reset = button(p, QStringLiteral("再設定"), QString(), 640, 374, 80, "Bsetclass", 26);
    connect(reset, &QPushButton::clicked, this, &TMainForm::BsetclassClick);

    text(p, QStringLiteral("結果ログ"), 8, 360, 80, 18, QStringLiteral("Label21"));
    text(p, QStringLiteral("修正できなかった利用者ID："), 8, 384, 176, 18, QStringLiteral("Label19"));
    m_failureList = place(new QComboBox(p), 184, 380, 200, 24, QStringLiteral("CBmikousin"));
    m_failureList->setStatusTip(
        QStringLiteral("新形式に変換が必要な組情報を変換できなかった利用者IDをリストします。"));
    auto* saveList =
        button(p, QStringLiteral("保存"),
               QStringLiteral("名前を付けてリストを保存します。後で、｛利用者管理｝メニューで、個別に修正し"
                              "て下さい。"),
               392, 378, 60, "BsaveMitouroku", 26);
    connect(saveList, &QPushButton::clicked, this, &TMainForm::BsaveMitourokuClick);

    text(p, QStringLiteral("各行のデータは、「タグ数字，設定値」の形式です。"), 8, 414, 330, 18);
    text(p, QStringLiteral("組データは、タグ＝5 の行です。"), 8, 432, 330, 18);
    text(p,
         QStringLiteral(
             "組データが、「組番号：クラス名」の形式になっていれば新形式ですが、「クラス名」のみの場合は、"
             "変換が必要です。"),
         8, 450, 330, 36);
    text(p, QStringLiteral("クラス名を使わない場合は「組番号」（数字）のみです。"), 8, 488, 330, 18);
    text(p, QStringLiteral("組番号 3　クラス名 Ａ の例"), 350, 414, 200, 18);
    text(p, QStringLiteral("組番号のみの場合；"), 350, 432, 170, 18);
    text(p, QStringLiteral("５，３"), 524, 432, 80, 18);
    text(p, QStringLiteral("旧形式クラス名利用の場合："), 350, 450, 170, 18);
    text(p, QStringLiteral("５，Ａ"), 524, 450, 80, 18);
    text(p, QStringLiteral("新形式クラス名利用の場合："), 350, 468, 170, 18);
    text(p, QStringLiteral("５，３：Ａ"), 524, 468, 80, 18);
    text(p,
         QStringLiteral("一括修正を実行する前に、個別の利用者ファイルを選択して、＜この利用者を確認･修正＞、"
                        "＜ファイルを更新＞で動作を確認して下さい。"),
         610, 414, 204, 90);
    return p;
}

QFrame* TMainForm::buildRestorePanel(QWidget* parent)
{
    QFrame* p = panel(parent, 100, 60, 622, 380, "Prestore");
    text(p, QStringLiteral("バックアップしたデータの復帰手順"), 20, 16, 580, 18);
    text(p,
         QStringLiteral(
             "このメニューでバックアップしたデータは、バックアップ時に指定した場所に，　KASIDASI　という"
             "フォルダー名で保存されています。このフォルダー(KASIDASI)を、次の場所に保存する（戻す）こと"
             "で、バックアップ直前の状態に復帰できます。"),
         20, 46, 580, 72);
    text(p, QStringLiteral("［Dorvaセットアップドライブ］の ＷＤＯＲＶＡＧＹＯ￥"), 60, 128, 520, 18);
    text(p, QStringLiteral("この場所には、既に KASIDASI フォルダーが存在するので、上書き保存になります。"),
         20, 160, 580, 36);
    auto* caution = text(p, QStringLiteral("注意："), 20, 210, 60, 18);
    setColour(caution, Qt::red);
    text(p,
         QStringLiteral(
             "既存の KASIDASI フォルダーの中に、バックアップした KASIDASI を保存しないようにして下さい。"),
         80, 210, 520, 36);
    auto* close = place(clickLink(p, QStringLiteral("このパネルを閉じる"), QStringLiteral("LclosePres")), 20,
                        340, 200, 18);
    connect(close, &ClickLabel::clicked, this, &TMainForm::LclosePresClick);
    p->hide();
    return p;
}

QFrame* TMainForm::buildClosePanel(QWidget* parent)
{
    QFrame* p = panel(parent, 140, 110, 542, 300, "Pclose");
    text(p, QStringLiteral("生徒データのアップデートを終了します。"), 24, 20, 494, 18);
    text(p, QStringLiteral("アップデートが完了した場合は、次のボタンをクリックして下さい。"), 24, 50, 494,
         18);
    auto* record = button(p, QStringLiteral("システムに完了を記録"), QString(), 150, 82, 240, "Bkanryou", 36);
    connect(record, &QPushButton::clicked, this, &TMainForm::BkanryouClick);
    text(p,
         QStringLiteral(
             "ボタンをクリックしないで終了すると、「生徒データアップデートは未完了の状態」となり、"
             "｛カウンター｝や｛利用者管理｝などのメニューを起動する際に、警告メッセージが表示されます。"),
         24, 136, 494, 72);
    auto* leave = place(clickLink(p, QStringLiteral("完了を記録せずに終了"), QStringLiteral("Label38")), 24,
                        256, 200, 18);
    connect(leave, &ClickLabel::clicked, this, &TMainForm::Label38Click);
    p->hide();
    return p;
}

// ---- start-up and closing ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    if (frame().start(arguments) != foundation::StartOutcome::Running) return;
    const foundation::Session& s = foundation::session();
    m_systemPath = s.systemPath;
    m_dates = MakeDateTexts();
    m_schoolNumber->setText(s.school.numberText);
    m_schoolName->setText(s.school.name);
    m_grades->setText(s.school.highestGradeText);
    m_classes->setText(s.school.classesText);
    showClassList();
    m_editor->LoadLines();
    m_useLabel->setText(s.lending.classNamesInUse ? QStringLiteral("利用する")
                                                  : QStringLiteral("利用しない"));
    m_doneMark->setVisible(foundation::ClassUpdateCompleted());
    frame().loadLayout();
}

void TMainForm::FormActivate()
{
    if (!m_firstActivation) return;
    m_firstActivation = false;
    const QStringList folders = ListPupilFolders();
    m_folders->addItems(folders);
    if (folders.isEmpty())
        Prompter::current().showMessage(QStringLiteral("生徒登録フォルダーは未作成です！"));
}

bool TMainForm::FormCloseQuery()
{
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
    close();
}

void TMainForm::BBcloseClick()
{
    close();
}

void TMainForm::BkanryouClick()
{
    WriteCompletionRecord(m_dates.slashed);
    close();
}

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
    Prompter& p = Prompter::current();
    p.showMessage(QStringLiteral("保存場所を指定して下さい。ファイル名を変更してはいけません。"));
    const QString file =
        p.chooseSaveFile(QString(), BackupFileName, QStringLiteral("テキストファイル (*.txt)"));
    if (file.isEmpty()) {
        m_continue->setEnabled(true); // the work may go on without a backup
        return;
    }
    foundation::enterSystemPath(m_systemPath);
    const BackupOutcome outcome = BackupPatronFolders(file, platform::Clock::current().now());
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
    const int value = foundation::session().lending.classNamesInUse ? 0 : 1;
    const int result = WriteClassNameSwitch(value);
    if (result < 0) {
        Prompter::current().showMessage(QStringLiteral("変更できませんでした！ err=") +
                                        QString::number(result));
        return;
    }
    m_useLabel->setText(value == 1 ? QStringLiteral("利用する") : QStringLiteral("利用しない"));
}

void TMainForm::showClassList()
{
    const foundation::ClassNameList& classes = foundation::session().classes;
    m_classList->clear();
    m_classList->addItems(classes.entries);
    m_classFileError->setVisible(classes.fileError);
}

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

void TMainForm::listFolderFiles(const QString& folder)
{
    m_patronLines.clear();
    showPatronLines();
    m_check->setEnabled(false);
    m_folder = folder;
    m_files->clear();
    m_files->addItems(ListPupilFiles(folder, m_schoolNumber->text()));
}

QString TMainForm::linkRefusalText(qsizetype failuresBefore) const
{
    qsizetype links = 0;
    for (qsizetype i = failuresBefore; i < m_failures.size(); ++i)
        if (m_failures[i].endsWith(ReasonLink)) ++links;
    if (links == 0) return {};
    return QStringLiteral("\nリンクのフォルダー・ファイル %1 件は、読み書きせずに結果ログに記録しました。")
        .arg(links);
}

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

void TMainForm::LBusfileClick(int row)
{
    if (row < 0 || row >= m_files->count()) return;
    m_files->setCurrentRow(row);
    m_patron = m_files->item(row)->text();
    m_patronPath = PupilFilePath(m_folder, m_patron);
    m_filePath->setText(m_patronPath);
    m_patronLines.clear();
    showPatronLines();
    // The lines a save would write are gone with the choice of another file.
    m_saveFile->setEnabled(false);
    const int read = LoadPupilFile(m_folder, m_patron, m_patronLines);
    if (read == TextLines::Ok) {
        showPatronLines();
        m_check->setEnabled(true);
    } else if (read == PupilFileLinked) {
        m_patronLines.clear();
        Prompter::current().showMessage(QStringLiteral("指定した利用者データはリンクのため、開きません！"));
    } else {
        m_patronLines.clear();
        Prompter::current().showMessage(QStringLiteral("指定した利用者データは不在です！"));
    }
}

void TMainForm::BkobetuCHClick()
{
    QString result = m_result->text();
    const int r = ConvertClassLine(SingleCheck, m_patronPath, m_patron, m_patronLines,
                                   ConversionContext{&m_failures, &result});
    m_result->setText(result);
    showPatronLines();
    showFailures();
    if (r == Converted) m_saveFile->setEnabled(true);
}

void TMainForm::BsaveUSfileClick()
{
    if (m_patronLines.save(platform::resolvePath(m_patronPath)) != TextLines::Ok) {
        Prompter::current().showMessage(QStringLiteral("ファイルを更新できませんでした！"));
        return;
    }
    m_saveFile->setEnabled(false);
    m_check->setEnabled(true);
    m_patronLines.clear();
    showPatronLines();
}

void TMainForm::forgetShownFile()
{
    m_patronLines.clear();
    showPatronLines();
    m_check->setEnabled(false);
    m_saveFile->setEnabled(false);
}

int TMainForm::convertFolders(const QStringList& folders, bool listEach)
{
    int converted = 0;
    for (const QString& folder : folders) {
        if (listEach) listFolderFiles(folder);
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
    if (!p.askYesNo(
            QStringLiteral("選択した入学年度フォルダー内の生徒データを、一括して検査・修正を行います。\n"
                           "実行の確認はありませんので、ご注意下さい。"),
            QStringLiteral("一括処理実行の確認"), Prompter::Icon::Question)) {
        p.showMessage(QStringLiteral("一括処理を中止しました。"));
        return;
    }
    const qsizetype before = m_failures.size();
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
    QStringList folders;
    for (int i = 0; i < m_folders->count(); ++i)
        folders << m_folders->item(i)->text();
    const qsizetype before = m_failures.size();
    const int converted = convertFolders(folders, true);
    p.showMessage(QString::number(converted) +
                  QStringLiteral(" 件の生徒の組データを修正しました。\n"
                                 "修正できなかった生徒のIDは、結果ログを参照して下さい。") +
                  linkRefusalText(before));
}

void TMainForm::BsaveMitourokuClick()
{
    Prompter& p = Prompter::current();
    QString file = p.chooseSaveFile(QString(), QString(), QStringLiteral("テキストファイル (*.txt)"));
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
    foundation::enterSystemPath(m_systemPath);
    if (SaveListFile(file, m_failures) != 0) {
        p.showMessage(QStringLiteral("保存できませんでした！"));
        return;
    }
    p.showMessage(file + QStringLiteral(" に保存しました。"));
}

void TMainForm::BsetclassClick()
{
    m_editor->ShowEditor();
}

} // namespace classupdate

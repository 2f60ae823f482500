/*
 * Builds the window's menu bar and carries out the list output and the choice of variant mode.
 * Entries that concern other parts only send a signal, and the window decides what follows. The
 * choices for names, classes and variants are kept nowhere but in the check marks of their
 * exclusive groups; listOutput reads them afresh, together with the shared window state, for each
 * file or print run. A change of variant mode is announced and put into the session at once, but
 * written to the settings only by the save entry.
 */
#include "patrons/forms/menus.h"

#include "foundation/forms/window_layout_form.h"
#include "foundation/log/operation_log.h"
#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/web/web_links.h"
#include "patrons/forms/window_state.h"
#include "platform/paths.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

#include <tuple>

namespace patrons {

using foundation::Prompter;
using foundation::session;

namespace {

// The object name is the stable handle of an entry, since captions are display text. The action
// belongs to the menu, so the members of PatronMenus that point to actions do not own them.
QAction* item(QMenu* menu, const QString& text, const QString& name)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

} // namespace

// The order of the build calls is the order of the menus on screen. The state is held by reference
// and must outlive this object; keeper is used without a test and must not be null. The window is
// the QObject parent and deletes this object with its other children.
PatronMenus::PatronMenus(QMainWindow& window, PatronWindowState& state,
                         foundation::WindowLayoutKeeper* keeper)
    : QObject(&window), m_state(state)
{
    buildFileMenu(window);
    buildOutputMenu(window);
    buildVariantMenu(window);
    QMenu* screen = window.menuBar()->addMenu(QStringLiteral("画面"));
    keeper->addMenuItems(screen);
    buildHelpMenu(window);
}

// Most entries here are wired signal to signal: the click is passed on as a signal of this class,
// and the window connects it to the part concerned. Only the entries whose state changes later are
// kept in members.
void PatronMenus::buildFileMenu(QMainWindow& window)
{
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("メニュー"));
    N3 = item(file, QStringLiteral("ファイルを利用して登録"), QStringLiteral("N3"));
    N9 = item(file, QStringLiteral("ファイルを利用して更新"), QStringLiteral("N9"));
    QAction* v321 = item(file, QStringLiteral("DorvaV3.2の利用者データをインポート"), QStringLiteral("V321"));
    v321->setStatusTip(
        QStringLiteral("DorvaV3.2で登録されている利用者データを利用してV4利用者データを登録します。"
                       "（貸出情報はインポートされません。）"));
    file->addSeparator();
    QAction* n27 = item(file, QStringLiteral("利用者の検索"), QStringLiteral("N27"));
    QAction* n29 = item(file, QStringLiteral("利用者検索データ作成"), QStringLiteral("N29"));
    file->addSeparator();
    N12 = item(file, QStringLiteral("マイアカウントの管理"), QStringLiteral("N12"));
    N44 = item(file, QStringLiteral("表示のクラス名データを一括適正化"), QStringLiteral("N44"));
    file->addSeparator();
    QAction* n2 = item(file, QStringLiteral("このメニューを終了する"), QStringLiteral("N2"));
    // The dialogs of these items come with their own work; until then the items stay disabled.
    N3->setEnabled(false);
    // enableImports sets this entry and N3 later, and enableMypage switches on N12.
    N9->setEnabled(false);
    N12->setEnabled(false);
    // Kept out of sight until showClassRepair is called.
    N44->setVisible(false);
    // The bool that triggered carries is dropped, since the signals of this class take no
    // argument.
    connect(N3, &QAction::triggered, this, &PatronMenus::registrationChosen);
    connect(N9, &QAction::triggered, this, &PatronMenus::updateChosen);
    connect(v321, &QAction::triggered, this, &PatronMenus::v32ImportChosen);
    connect(n27, &QAction::triggered, this, &PatronMenus::searchChosen);
    connect(n29, &QAction::triggered, this, &PatronMenus::indexChosen);
    connect(N44, &QAction::triggered, this, &PatronMenus::classRepairChosen);
    connect(N12, &QAction::triggered, this, &PatronMenus::mypageChosen);
    connect(n2, &QAction::triggered, this, &PatronMenus::endChosen);
}

// Offers the two ways out for the list, a file and the print route, and beneath them the choices
// that shape both. Those choices do nothing at the click except mark themselves; they take effect
// when the next output reads them.
void PatronMenus::buildOutputMenu(QMainWindow& window)
{
    QMenu* out = window.menuBar()->addMenu(QStringLiteral("一覧の出力"));
    QAction* n14 = item(out, QStringLiteral("ファイル出力"), QStringLiteral("N14"));
    connect(n14, &QAction::triggered, this, &PatronMenus::N14Click);
    QMenu* print = out->addMenu(QStringLiteral("印刷"));
    // Plain char literals, so the execution character set has to be UTF-8 for fromUtf8 below to
    // read them correctly.
    const char* prints[4] = {"印刷（バーコードなし）", "印刷プレビュー（バーコードなし）",
                             "印刷（バーコードあり）", "印刷プレビュー（バーコードあり）"};
    // The mode is the text's place in the array plus one: the second text, the preview without
    // barcodes, becomes Nprint2 and mode 2. Mode 0 is left free because N14Click uses it for the
    // file output.
    for (int mode = 1; mode <= 4; ++mode) {
        QAction* a = item(print, QString::fromUtf8(prints[mode - 1]), QStringLiteral("Nprint%1").arg(mode));
        // Captures a copy of the mode; all four handlers would otherwise share one variable that
        // no longer exists.
        connect(a, &QAction::triggered, this, [this, mode] { PrintClick(mode); });
    }
    out->addSeparator();
    N36 = out->addMenu(QStringLiteral("氏名の出力・氏名漢字"));
    N36->setObjectName(QStringLiteral("N36"));
    // Exclusive by default, so one mark at most is set; listOutput relies on that when it tests
    // only two of the three actions.
    auto* names = new QActionGroup(this);
    N37 = item(N36, QStringLiteral("氏名漢字"), QStringLiteral("N37"));
    N38 = item(N36, QStringLiteral("氏名ヨミ"), QStringLiteral("N38"));
    N39 = item(N36, QStringLiteral("漢字ヨミ両方"), QStringLiteral("N39"));
    for (QAction* a : {N37, N38, N39}) {
        a->setCheckable(true);
        names->addAction(a);
        // N37Click to N39Click: the mark and the group's caption.
        connect(a, &QAction::triggered, this, [this, a] {
            // Keeps the entry marked also when it was already the chosen one. The caption then
            // repeats the choice, so it can be read without opening the submenu: N39 gives
            // "氏名の出力・漢字ヨミ両方".
            a->setChecked(true);
            N36->setTitle(QStringLiteral("氏名の出力・") + a->text());
        });
    }
    // Does not send triggered, so the caption is not rebuilt here; it was created with the
    // matching text. A different start choice would need a different caption above.
    N37->setChecked(true);
    QMenu* n40 = out->addMenu(QStringLiteral("組の出力・クラス名"));
    n40->setObjectName(QStringLiteral("N40"));
    auto* classes = new QActionGroup(this);
    N41 = item(n40, QStringLiteral("クラス名"), QStringLiteral("N41"));
    N42 = item(n40, QStringLiteral("クラス番号"), QStringLiteral("N42"));
    N43 = item(n40, QStringLiteral("両方"), QStringLiteral("N43"));
    // No handler is connected to these three; their marks are simply read by listOutput.
    for (QAction* a : {N41, N42, N43}) {
        a->setCheckable(true);
        classes->addAction(a);
    }
    N41->setChecked(true);
}

void PatronMenus::buildVariantMenu(QMainWindow& window)
{
    QMenu* variants = window.menuBar()->addMenu(QStringLiteral("異字体の使用"));
    N32 = item(variants, QStringLiteral("使用しない"), QStringLiteral("N32"));
    N33 = item(variants, QStringLiteral("使用する"), QStringLiteral("N33"));
    auto* variantGroup = new QActionGroup(this);
    for (QAction* a : {N32, N33}) {
        a->setCheckable(true);
        variantGroup->addAction(a);
    }
    // Marks the start choice without running N32Click, so neither the signal nor the session's
    // mode is touched while the menu is built.
    N32->setChecked(true);
    variants->addSeparator();
    QAction* n28 = item(variants, QStringLiteral("・異字体辞書の編集"), QStringLiteral("N28"));
    QAction* saveVariant = item(variants, QStringLiteral("設定を保存する"), QStringLiteral("Nsavevariant"));
    connect(saveVariant, &QAction::triggered, this, &PatronMenus::NsavevariantClick);
    connect(N32, &QAction::triggered, this, &PatronMenus::N32Click);
    connect(N33, &QAction::triggered, this, &PatronMenus::N33Click);
    connect(n28, &QAction::triggered, this, &PatronMenus::dictionaryChosen);
}

// The explanations, the barcode mode and the help dialog belong to other parts and go out as
// signals; the manual, the download and the version need nothing of the window and are called
// directly.
void PatronMenus::buildHelpMenu(QMainWindow& window)
{
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("ヘルプ"));
    QAction* n10 = item(help, QStringLiteral("利用者バーコードについて"), QStringLiteral("N10"));
    QAction* n19 = item(help, QStringLiteral("現在のバーコードモード"), QStringLiteral("N19"));
    help->addSeparator();
    QAction* about = item(help, QStringLiteral("このメニューについて"), QStringLiteral("Nhelp"));
    QAction* manual = item(help, QStringLiteral("マニュアル"), QStringLiteral("Nmanual"));
    QAction* latest =
        item(help, QStringLiteral("このメニューの最新版をダウンロードする"), QStringLiteral("Ndownload"));
    QAction* version = item(help, QStringLiteral("バージョン情報"), QStringLiteral("Nversion"));
    connect(n10, &QAction::triggered, this, &PatronMenus::explanationChosen);
    connect(n19, &QAction::triggered, this, &PatronMenus::barcodeModeChosen);
    connect(about, &QAction::triggered, this, &PatronMenus::aboutChosen);
    connect(manual, &QAction::triggered, this, [] { foundation::OpenManual(); });
    // The download's callback sends the same signal as the entry N2, so the program ends by the
    // same path in both cases.
    connect(latest, &QAction::triggered, this,
            [this] { foundation::DownloadLatestVersion([this] { Q_EMIT endChosen(); }); });
    connect(version, &QAction::triggered, this, [] { foundation::ShowVersionInfo(); });
}

// Sets both entries to the given values, so a call with false also switches an entry off again.
void PatronMenus::enableImports(bool registration, bool update)
{
    N3->setEnabled(registration);
    N9->setEnabled(update);
}

void PatronMenus::enableMypage()
{
    N12->setEnabled(true);
}

void PatronMenus::showClassRepair()
{
    N44->setVisible(true);
}

// ---- the list output ----

ListOutput PatronMenus::listOutput() const
{
    // Collected anew on each call, so an output always reflects the folder and marks of that
    // moment.
    ListOutput o;
    o.folderName = m_state.folderName;
    o.kind = static_cast<int>(m_state.kind);
    o.startDate = m_state.year.startDate;
    // With N38 unmarked and N39 marked the result is Both. Kanji is what remains when neither is
    // marked, which covers N37 without testing it; the class choice below works the same way with
    // Name.
    o.name = N38->isChecked() ? NameOutput::Reading : N39->isChecked() ? NameOutput::Both : NameOutput::Kanji;
    o.classes = N42->isChecked()   ? ClassOutput::Number
                : N43->isChecked() ? ClassOutput::Both
                                   : ClassOutput::Name;
    return o;
}

void PatronMenus::N14Click()
{
    QString file = Prompter::current().chooseSaveFile(
        QString(), QString(), QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt)"));
    // An empty name means that no file was chosen; nothing is written and no message appears.
    if (file.isEmpty()) return;
    // A name typed without an ending becomes a CSV file: "list" turns into "list.csv", while
    // "list.txt" stays as it is.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    // Mode 0 stands for the file output; the print entries use 1 to 4 with the same writer. Every
    // result other than Written is treated as a failure, shown to the user and logged with the
    // file name.
    if (WritePatronListReport(m_state.list, 0, file, listOutput()) != ListReport::Written) {
        Prompter::current().showMessage(QStringLiteral("保存できませんでした！"));
        foundation::WriteOperationLog(7, QStringLiteral("111"), QStringLiteral("709"),
                                      QStringLiteral("ファイル出力失敗！"), file);
    } else {
        Prompter::current().showMessage(file + QStringLiteral(" に保存しました。"));
    }
}

void PatronMenus::PrintClick(int mode)
{
    // Every failure of the print route is shown to the user.
    std::ignore = foundation::PrintThroughSpreadsheet(foundation::ProgramPrintRequest(
        QStringLiteral("user"), QStringLiteral("LV4fpuser"), [this, mode](const QString& dataFile) {
            // The print route calls this back with the data file it wants filled. The list and the
            // marks are read at that point, and the writer's result goes back to the route as a
            // plain int.
            return int(
                WritePatronListReport(m_state.list, mode, platform::resolvePath(dataFile), listOutput()));
        }));
}

// ---- the variant mode ----

void PatronMenus::N32Click()
{
    N32->setChecked(true);
    // The signal goes out before the session changes. A directly connected slot therefore still
    // finds the old mode in the session and has to go by the argument; N33Click keeps the same
    // order.
    Q_EMIT variantModeChanged(false);
    session().lending.variantMode = false;
}

void PatronMenus::N33Click()
{
    N33->setChecked(true);
    Q_EMIT variantModeChanged(true);
    session().lending.variantMode = true;
}

void PatronMenus::NsavevariantClick()
{
    // Saves what is marked, not what the session holds. N32Click and N33Click do not write the
    // settings, so a choice that is not saved here reaches only the session.
    const bool saved = foundation::SaveVariantMode(N33->isChecked());
    Prompter::current().inform(saved ? QStringLiteral("設定を保存しました。")
                                     : QStringLiteral("保存できませんでした！"),
                               session().profile.title);
}

} // namespace patrons

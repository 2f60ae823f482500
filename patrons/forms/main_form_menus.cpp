// The menus of the patron window.
#include "patrons/forms/main_form.h"

#include "foundation/forms/help_dialog.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/web/web_links.h"

#include <QActionGroup>
#include <QMenuBar>

namespace patrons {

namespace {

// Adds one entry and names it, so that findChild can reach it by that name. The menu owns the
// action; callers keep the pointer only to connect it or change its state.
QAction* item(QMenu* menu, const QString& text, const QString& name)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
}

} // namespace

// Builds the whole menu bar in one pass; the menus stand in the order of their addMenu calls. The
// menu bar is appended to, not cleared, so a second call would double every menu. The layout
// keeper and m_help must exist before the call, because both are used here directly.
void TMainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("メニュー"));
    N3 = item(file, QStringLiteral("ファイルを利用して登録"), QStringLiteral("N3"));
    N9 = item(file, QStringLiteral("ファイルを利用して更新"), QStringLiteral("N9"));
    V321 = item(file, QStringLiteral("DorvaV3.2の利用者データをインポート"), QStringLiteral("V321"));
    V321->setStatusTip(
        QStringLiteral("DorvaV3.2で登録されている利用者データを利用してV4利用者データを登録します。"
                       "（貸出情報はインポートされません。）"));
    file->addSeparator();
    N27 = item(file, QStringLiteral("利用者の検索"), QStringLiteral("N27"));
    N29 = item(file, QStringLiteral("利用者検索データ作成"), QStringLiteral("N29"));
    file->addSeparator();
    N12 = item(file, QStringLiteral("マイアカウントの管理"), QStringLiteral("N12"));
    N44 = item(file, QStringLiteral("表示のクラス名データを一括適正化"), QStringLiteral("N44"));
    file->addSeparator();
    // A local is enough here: the action is only connected below, while entries kept in members
    // can have their state changed later.
    QAction* n2 = item(file, QStringLiteral("このメニューを終了する"), QStringLiteral("N2"));
    // The dialogs of these items come with their own work; until then the items stay disabled.
    N3->setEnabled(false);
    N9->setEnabled(false);
    N12->setEnabled(false);
    // Hidden instead of greyed out, so the user sees no trace of the entry until something makes
    // it visible.
    N44->setVisible(false);
    // The connections are made even for disabled entries. A disabled action sends no triggered
    // signal, so enabling it later is all that is needed to bring it to life.
    connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
    connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
    connect(V321, &QAction::triggered, this, &TMainForm::V321Click);
    connect(N27, &QAction::triggered, this, &TMainForm::N27Click);
    connect(N29, &QAction::triggered, this, &TMainForm::N29Click);
    connect(N44, &QAction::triggered, this, &TMainForm::N44Click);
    connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
    connect(n2, &QAction::triggered, this, &TMainForm::N2Click);

    QMenu* out = menuBar()->addMenu(QStringLiteral("一覧の出力"));
    QAction* n14 = item(out, QStringLiteral("ファイル出力"), QStringLiteral("N14"));
    connect(n14, &QAction::triggered, this, &TMainForm::N14Click);
    QMenu* print = out->addMenu(QStringLiteral("印刷"));
    // The order of these texts fixes the mode numbers: 1 prints and 2 previews without barcodes, 3
    // prints and 4 previews with them. Reordering the texts without the modes would make an entry
    // do another entry's job.
    const char* prints[4] = {"印刷（バーコードなし）", "印刷プレビュー（バーコードなし）",
                             "印刷（バーコードあり）", "印刷プレビュー（バーコードあり）"};
    // Modes count from 1 and the array from 0. Mode 3 takes prints[2], "印刷（バーコードあり）", gets the
    // name Nprint3 and calls PrintClick(3).
    for (int mode = 1; mode <= 4; ++mode) {
        QAction* a = item(print, QString::fromUtf8(prints[mode - 1]), QStringLiteral("Nprint%1").arg(mode));
        // The mode is captured by value, so each entry keeps its own number; a reference would
        // point to a loop variable that is gone by the time of the click.
        connect(a, &QAction::triggered, this, [this, mode] { PrintClick(mode); });
    }
    out->addSeparator();
    N36 = out->addMenu(QStringLiteral("氏名の出力・氏名漢字"));
    N36->setObjectName(QStringLiteral("N36"));
    // A QActionGroup is exclusive by default: checking one of its actions unchecks the others, so
    // exactly one name form stays marked.
    auto* names = new QActionGroup(this);
    N37 = item(N36, QStringLiteral("氏名漢字"), QStringLiteral("N37"));
    N38 = item(N36, QStringLiteral("氏名ヨミ"), QStringLiteral("N38"));
    N39 = item(N36, QStringLiteral("漢字ヨミ両方"), QStringLiteral("N39"));
    for (QAction* a : {N37, N38, N39}) {
        a->setCheckable(true);
        names->addAction(a);
        // N37Click to N39Click: the mark and the group's caption.
        connect(a, &QAction::triggered, this, [this, a] {
            // setChecked sends toggled but not triggered, so this handler does not call itself.
            // Choosing N38 marks it and turns the submenu's caption into "氏名の出力・氏名ヨミ".
            a->setChecked(true);
            N36->setTitle(QStringLiteral("氏名の出力・") + a->text());
        });
    }
    // Setting the start choice in code does not run the handler above; the caption given when N36
    // was made therefore already has to name 氏名漢字.
    N37->setChecked(true);
    QMenu* n40 = out->addMenu(QStringLiteral("組の出力・クラス名"));
    n40->setObjectName(QStringLiteral("N40"));
    // A group of its own, so that the choice of class form does not disturb the choice of name
    // form.
    auto* classes = new QActionGroup(this);
    N41 = item(n40, QStringLiteral("クラス名"), QStringLiteral("N41"));
    N42 = item(n40, QStringLiteral("クラス番号"), QStringLiteral("N42"));
    N43 = item(n40, QStringLiteral("両方"), QStringLiteral("N43"));
    for (QAction* a : {N41, N42, N43}) {
        a->setCheckable(true);
        classes->addAction(a);
    }
    N41->setChecked(true);

    QMenu* variants = menuBar()->addMenu(QStringLiteral("異字体の使用"));
    N32 = item(variants, QStringLiteral("使用しない"), QStringLiteral("N32"));
    N33 = item(variants, QStringLiteral("使用する"), QStringLiteral("N33"));
    auto* variantGroup = new QActionGroup(this);
    for (QAction* a : {N32, N33}) {
        a->setCheckable(true);
        variantGroup->addAction(a);
    }
    // This only sets the mark. N32Click hangs on triggered, which setChecked does not send, so
    // building the menu leaves the variant mode itself untouched.
    N32->setChecked(true);
    variants->addSeparator();
    N28 = item(variants, QStringLiteral("・異字体辞書の編集"), QStringLiteral("N28"));
    // Stays outside the group and is not checkable: it is a command on the choice above, not a
    // third choice.
    QAction* saveVariant = item(variants, QStringLiteral("設定を保存する"), QStringLiteral("Nsavevariant"));
    connect(saveVariant, &QAction::triggered, this, &TMainForm::NsavevariantClick);
    connect(N32, &QAction::triggered, this, &TMainForm::N32Click);
    connect(N33, &QAction::triggered, this, &TMainForm::N33Click);
    connect(N28, &QAction::triggered, this, &TMainForm::N28Click);

    QMenu* window = menuBar()->addMenu(QStringLiteral("画面"));
    frame().keeper()->addMenuItems(window);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    QAction* n10 = item(help, QStringLiteral("利用者バーコードについて"), QStringLiteral("N10"));
    QAction* n19 = item(help, QStringLiteral("現在のバーコードモード"), QStringLiteral("N19"));
    help->addSeparator();
    QAction* about = item(help, QStringLiteral("このメニューについて"), QStringLiteral("Nhelp"));
    QAction* manual = item(help, QStringLiteral("マニュアル"), QStringLiteral("Nmanual"));
    QAction* latest =
        item(help, QStringLiteral("このメニューの最新版をダウンロードする"), QStringLiteral("Ndownload"));
    QAction* version = item(help, QStringLiteral("バージョン情報"), QStringLiteral("Nversion"));
    connect(n10, &QAction::triggered, this, &TMainForm::N10Click);
    connect(n19, &QAction::triggered, this, &TMainForm::N19Click);
    // Connected straight to the dialog's exec, so m_help must already point to the dialog here.
    // With a null receiver Qt would only print a warning and the entry would do nothing.
    connect(about, &QAction::triggered, m_help, &QDialog::exec);
    connect(manual, &QAction::triggered, this, [] { foundation::OpenManual(); });
    // The download gets a callback that closes this window. It goes through close(), so the
    // window's close event still runs as on any other way out.
    connect(latest, &QAction::triggered, this,
            [this] { foundation::DownloadLatestVersion([this] { close(); }); });
    connect(version, &QAction::triggered, this, [] { foundation::ShowVersionInfo(); });
    frame().setWebMark(Lidhttp);
}

} // namespace patrons

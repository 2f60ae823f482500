/*
 * Builds a small help window from two constant texts, each wrapped in a read-only text page and
 * put on its own tab. The constructor does all the work, and the button only closes the window.
 */
#include "stocktaking/forms/help_dialog.h"

#include "stocktaking_run/forms/placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace stocktaking {

using stocktaking_run::place;

namespace {

const char kSteps[] =
    "１．＜作業メディアの作成準備＞で蔵書を調べ、点検する範囲を決めます。\n"
    "２．USBメモリーなどの作業ドライブを選び、＜作業データ作成＞で点検作業メディアを作ります。\n"
    "３．作業メディアをノートパソコンに差し込み、点検実行メニュー（ztenkenrun）で\n"
    "　　書架の資料のバーコードを読み取ります。この画面で点検することもできます。\n"
    "４．複数の作業メディアで点検した時は、＜点検結果の処理＞でメディアを統合します。\n"
    "５．＜点検結果の処理＞で集計し、不明資料の一覧を出力します。前回の作業メディアと\n"
    "　　照合すると、連続不明・今回不明・今回発見の資料が分かります。\n"
    "６．確認が終わったら、不明・発見の状態を書誌に記録します。\n";

const char kUses[] = "・不明資料の一覧は、書架の再確認や除籍の検討に使います。\n"
                     "・連続不明の資料は、除籍の候補になります。\n"
                     "・今回発見の資料は、書誌の不明の記録を元に戻します。\n"
                     "・＜点検データの詳細＞では、作業メディアの１ブロックを項目ごとに調べ、\n"
                     "　条件で抽出してファイルや印刷に出力できます。\n";

// The text must be UTF-8, since fromUtf8() decodes it. The page has no parent here; addTab() in
// the constructor hands it to the tab widget, which then deletes it.
QPlainTextEdit* page(const char* text)
{
    auto* memo = new QPlainTextEdit(QString::fromUtf8(text));
    memo->setReadOnly(true);
    return memo;
}

} // namespace

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("THelpDialog"));
    setWindowTitle(QStringLiteral("蔵書点検　ヘルプ"));
    // Takes effect with show(); exec() would make the dialog modal all the same.
    setModal(false);
    resize(600, 400);
    auto* pages = place(new QTabWidget(this), 8, 8, 584, 340, QStringLiteral("PageControl1"));
    pages->addTab(page(kSteps), QStringLiteral("蔵書点検のすすめ方"));
    pages->addTab(page(kUses), QStringLiteral("点検データの活用"));
    auto* close = place(new QPushButton(QStringLiteral("このパネルを閉じる"), this), 440, 356, 150, 32,
                        QStringLiteral("BBclose"));
    connect(close, &QPushButton::clicked, this, &THelpDialog::BBcloseClick);
}

void THelpDialog::BBcloseClick()
{
    // Hides the dialog without deleting it, as no delete-on-close attribute is set here.
    close();
}

} // namespace stocktaking

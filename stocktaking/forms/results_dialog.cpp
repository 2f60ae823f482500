/*
 * Shows the results of a stock check and passes clicks on to a ResultsSession, which holds the
 * tallies, the current grid page and the button and panel states. A handler typically calls the
 * session and then refresh(), which copies that state back into the widgets, so a widget changed
 * elsewhere lasts only until the next refresh. The constructor builds the widgets before
 * FormCreate() uses them. A show made by the program, and the return from the details dialog, run
 * FormActivate(), which empties the drive choices and activates the session. While a comparison
 * list is made, m_busy keeps the controls disabled.
 */
#include "stocktaking/forms/results_dialog.h"

#include "foundation/features/program_features.h"
#include "foundation/forms/dialog_frame.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/throttled_progress.h"
#include "foundation/print/print_route.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/web/web_links.h"
#include "platform/drives.h"
#include "stocktaking/forms/details_dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>

#include <cmath>
#include <tuple>

namespace stocktaking {

using foundation::BusyCursor;
using foundation::button;
using foundation::fixedLabel;
using foundation::place;
using foundation::raisedPanel;
using foundation::richLink;

namespace {

// The model reports this row count whatever the page holds, so the vertical scroll range stays the
// same from page to page and the rows past the page's end read as blank.
constexpr int kGridRows = 1010;
// The grid's width, height and row height are design sizes. ResizeKit1ExitResize() multiplies
// these same constants by the window's scale, so changing one here changes both the first layout
// and every later one.
constexpr int kGridWidth = 549;
constexpr int kGridHeight = 401;
constexpr int kRowHeight = 18;
// The state column holds "除籍" or "不明" whole; the grid scrolls across its columns.
constexpr std::array<int, 10> kColumnWidths = {40, 60, 190, 44, 80, 60, 50, 28, 0, 0};

// The order is a contract with buildCountPanel() and showCounts(). Entries 0 to 3 are the totals,
// then come four groups of three and a last group of two. Moving a name without moving its value
// in showCounts() would put a number under the wrong label.
const char* const kCountNames[18] = {"Lztotal",          "Lkasi",         "Lttotal",
                                     "Lhumeitotal",      "Lkaikasuu",     "Lkaikatenkensuu",
                                     "Lkaikahumeisuu",   "Lheikasuu",     "Lheikatenkensuu",
                                     "Lheikahumeisuu",   "Lkyoukasuu",    "Lkyoukatenkensuu",
                                     "Lkyoukahumeisuu",  "Lzyosekisuu",   "Lzyosekitenkensuu",
                                     "Lzyosekihumeisuu", "Lmitourokusuu", "Lmitourokutenkensuu"};

// Halves go up, towards positive infinity: 22.5 gives 23 and 22.4 gives 22. A plain cast to int
// would cut 22.5 down to 22.
int roundHalfUp(double x)
{
    return int(std::floor(x + 0.5));
}

} // namespace

// SGdata: ten columns, 1010 rows, the shown page in rows 0 to 999.
class ResultGridModel : public QAbstractTableModel
{
public:
    explicit ResultGridModel(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return kGridRows; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 10; }
    // Answers the display role alone, so fonts, colours and alignment stay the view's defaults.
    // The row is checked against the page because rowCount() promises more rows than the page has.
    // The column is not checked, as the view asks within the ten columns.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= m_rows.size()) return QVariant();
        return m_rows[index.row()][size_t(index.column())];
    }
    // The reset pair must enclose the assignment so that the view drops its old indexes and reads
    // the new page. A reset also clears the selection, and since refresh() comes through here, a
    // selection in the grid does not outlast a refresh.
    void setRows(const QList<GridRow>& rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    // Unlike data(), this takes plain numbers from callers, so both ends of both ranges are
    // checked. A position outside the page gives an empty string, including grid rows that are
    // visible but blank.
    QString cell(int column, int row) const
    {
        return row >= 0 && row < m_rows.size() && column >= 0 && column < 10 ? m_rows[row][size_t(column)]
                                                                             : QString();
    }

private:
    // Holds just the page on show, not the whole result. Each refresh() replaces it with the
    // session's current page.
    QList<GridRow> m_rows;
};

// The session works on the same ManagementState the dialog keeps. build() has to run before
// FormCreate(), which already uses the start button and the frame created there.
TKekkaDialog::TKekkaDialog(ManagementState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_session(state)
{
    setObjectName(QStringLiteral("TKekkaDialog"));
    setWindowTitle(QStringLiteral("蔵書点検・点検結果の処理"));
    build();
    FormCreate();
}

TKekkaDialog::~TKekkaDialog() = default;

QString TKekkaDialog::cell(int column, int row) const
{
    return m_model->cell(column, row);
}

// ---- building ----

void TKekkaDialog::build()
{
    // The design size the fixed positions below add up to: the status bar starts at 549 and is 20
    // high, which ends exactly at 569.
    resize(982, 569);
    const QString refillHint = QStringLiteral("接続ドライブを検査してドライブリストを更新します。");

    // Drive panel.
    QFrame* drive = raisedPanel(this, QStringLiteral("Pdrive"), QRect(110, 4, 868, 40));
    fixedLabel(drive, QStringLiteral("作業ドライブ："), QRect(8, 9, 90, 22));
    auto* refill = button(
        drive, QStringLiteral("更新"), QRect(96, 8, 44, 24), QStringLiteral("Bchdrive"),
        refillHint + QStringLiteral("メニュー起動後にUSBメモリーを差し込んだ時などにクリックしてください。"));
    connect(refill, &QPushButton::clicked, this, &TKekkaDialog::BchdriveClick);
    m_drive = place(new QComboBox(drive), 146, 8, 64, 24, QStringLiteral("CBdrive"));
    // The box is editable, so a drive can be typed as well as picked. That is why the handlers
    // read currentText() and not the current index.
    m_drive->setEditable(true);
    m_drive->setMaxVisibleItems(15);
    connect(m_drive, &QComboBox::activated, this, &TKekkaDialog::CBdriveClick);
    m_start = button(drive, QStringLiteral("開始"), QRect(216, 8, 60, 24), QStringLiteral("Bstart"),
                     QStringLiteral("指定したドライブから、点検データを読み込みます。"));
    connect(m_start, &QPushButton::clicked, this, &TKekkaDialog::BstartClick);
    fixedLabel(drive, QStringLiteral("作業ドライブを指定して＜開始＞ボタンをクリックして下さい。"),
               QRect(286, 9, 380, 22));
    m_progress = place(new QProgressBar(drive), 670, 14, 190, 12, QStringLiteral("PBdata"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    fixedLabel(this, QStringLiteral("点検作業ファイル作成年月日："), QRect(114, 50, 170, 20));
    m_first =
        fixedLabel(this, QStringLiteral("0/0/0"), QRect(284, 50, 90, 20), QStringLiteral("Lfirsttenken"));
    fixedLabel(this, QStringLiteral("最終点検日時："), QRect(380, 50, 90, 20));
    m_last =
        fixedLabel(this, QStringLiteral("0/0/0-0:0"), QRect(470, 50, 140, 20), QStringLiteral("Llasttenken"));
    m_exclusionNotice =
        fixedLabel(this, QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。"),
                   QRect(620, 50, 358, 20), QStringLiteral("Lhaitaexp"));
    foundation::inDesignColour(m_exclusionNotice, QStringLiteral("color: #c00000; font-weight: bold;"));
    m_exclusionNotice->hide();

    // Tally panel.
    m_tallyPanel = buildCountPanel(this, QStringLiteral("Psyuukei"), QString(), m_counts);
    // buildCountPanel() places its panel at 0,0, so the caller moves it to its place.
    m_tallyPanel->move(110, 74);
    m_openLink = richLink(m_tallyPanel, QStringLiteral("照合パネルを表示に"), QRect(8, 410, 160, 20),
                          QStringLiteral("LopenPsyougou"));
    connect(m_openLink, &QLabel::linkActivated, this, &TKekkaDialog::LopenPsyougouClick);
    m_openLink->hide();

    // Data panel with the results grid.
    QFrame* data = raisedPanel(this, QStringLiteral("Pdata"), QRect(418, 74, 560, 470));
    // Running left edge of the headings. The grid's own header is hidden, so these labels stand in
    // for it: the widths 40, 60, 190 and so on put them at 6, 46, 106, 296, 340, 420 and 480. The
    // three columns after them get no heading; the eighth is 28 wide and the last two have width
    // 0.
    int x = 6;
    const char* headings[7] = {"番号", "登録番号", "書名", "出版年", "受入年月日", "費目", "分類"};
    for (int c = 0; c < 7; ++c) {
        fixedLabel(data, QString::fromUtf8(headings[c]), QRect(x, 6, kColumnWidths[size_t(c)], 18));
        x += kColumnWidths[size_t(c)];
    }
    m_grid = place(new QTableView(data), 4, 26, kGridWidth, kGridHeight, QStringLiteral("SGdata"));
    // A view does not take ownership of its model, so the grid is made its parent and deletes it.
    m_model = new ResultGridModel(m_grid);
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Setting the default size also resizes the sections that exist, so this must stay ahead of
    // the loop that sets the single column widths; after it, the columns would all become 32 wide.
    m_grid->horizontalHeader()->setDefaultSectionSize(32);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 10; ++c) {
        // The unscaled width is kept for ResizeKit1ExitResize(). Columns 8 and 9 have width 0, so
        // they stay out of sight while their text is still reachable through cell().
        m_designWidths[size_t(c)] = kColumnWidths[size_t(c)];
        m_grid->setColumnWidth(c, kColumnWidths[size_t(c)]);
    }
    auto* up = button(data, QStringLiteral("∧"), QRect(4, 434, 40, 28), QStringLiteral("Bup"),
                      QStringLiteral("1000件毎のデータブロックを前のブロックに戻します。"));
    connect(up, &QPushButton::clicked, this, &TKekkaDialog::BupClick);
    auto* down = button(data, QStringLiteral("∨"), QRect(48, 434, 40, 28), QStringLiteral("Bdown"),
                        QStringLiteral("1000件毎のデータブロックを次のブロックに移動します。"));
    connect(down, &QPushButton::clicked, this, &TKekkaDialog::BdownClick);

    // Previous medium's panel over the data panel.
    m_previousPanel = buildCountPanel(this, QStringLiteral("Psyuukei2"), QStringLiteral("2"), m_counts2);
    m_previousPanel->move(430, 74);
    // Grows the common count panel from 440 to 474 high to make room for the list and write-back
    // controls, which start at 324, below the table and its note.
    m_previousPanel->resize(300, 474);
    fixedLabel(m_previousPanel, QStringLiteral("照合データの情報："), QRect(8, 4, 200, 18),
               QStringLiteral("Label68"));
    // Room for a run's date with its time.
    m_first2 = fixedLabel(m_previousPanel, QStringLiteral("0/0/0"), QRect(194, 24, 100, 18),
                          QStringLiteral("Lfirsttenken2"));
    m_last2 = fixedLabel(m_previousPanel, QStringLiteral("0/0/0-0:0"), QRect(194, 42, 100, 18),
                         QStringLiteral("Llasttenken2"));
    fixedLabel(m_previousPanel, QStringLiteral("リスト作成"), QRect(8, 324, 80, 20),
               QStringLiteral("Label34"));
    const char* listNames[3] = {"Brenzoku", "Bkonkai", "Bzenkai"};
    const char* listCaptions[3] = {"連続不明", "今回のみ不明", "前回のみ不明"};
    const char* listHints[3] = {
        "前回点検、今回点検共に不明の資料です。書誌に「不明」を記録することをお勧めします。",
        "前回は点検できたが、今回の点検で不明となった資料です。不明は記録せず、しばらく様子を見て下さい。",
        "前回の点検では不明でしたが、今回見つかった資料です。書誌の「不明」を解除して下さい。"};
    // The position k ties name, caption and hint to the connections below, so the three arrays
    // must keep one order. The buttons land at x 8, 102 and 196, each 90 wide with a gap of 4.
    for (int k = 0; k < 3; ++k) {
        m_lists[size_t(k)] =
            button(m_previousPanel, QString::fromUtf8(listCaptions[k]), QRect(8 + 94 * k, 346, 90, 26),
                   QString::fromLatin1(listNames[k]), QString::fromUtf8(listHints[k]));
    }
    connect(m_lists[0], &QPushButton::clicked, this, &TKekkaDialog::BrenzokuClick);
    connect(m_lists[1], &QPushButton::clicked, this, &TKekkaDialog::BkonkaiClick);
    connect(m_lists[2], &QPushButton::clicked, this, &TKekkaDialog::BzenkaiClick);
    fixedLabel(m_previousPanel, QStringLiteral("今回発見資料"), QRect(196, 374, 90, 18));
    fixedLabel(m_previousPanel, QStringLiteral("照合抽出数："), QRect(8, 374, 80, 18));
    m_listCount =
        fixedLabel(m_previousPanel, QString(), QRect(90, 374, 60, 18), QStringLiteral("Lsyougouhumei"));
    // The write-back of the shown list; one of the two buttons shows with the option after a list.
    m_recordMissing =
        button(m_previousPanel, QStringLiteral("書誌に不明を記録"), QRect(8, 396, 130, 26),
               QStringLiteral("Bhumeikiroku"),
               QStringLiteral("書誌情報の「資料の状態」を、「不明」に変更します。不明に設定しても、書誌"
                              "が無効になる訳ではありません。"));
    connect(m_recordMissing, &QPushButton::clicked, this, &TKekkaDialog::BhumeikirokuClick);
    m_recordFound = button(m_previousPanel, QStringLiteral("書誌に発見を記録"), QRect(8, 396, 130, 26),
                           QStringLiteral("Bhakkenkiroku"),
                           QStringLiteral("書誌情報の「資料の状態」を、「通常」に戻します。"));
    connect(m_recordFound, &QPushButton::clicked, this, &TKekkaDialog::BhakkenkirokuClick);
    m_excludePanel = raisedPanel(m_previousPanel, QStringLiteral("PzyosekiNO"), QRect(8, 424, 284, 28));
    const QString excludeHint = QStringLiteral("不明や発見を、記録する対象から、除籍資料を除きます。");
    m_excludePanel->setStatusTip(excludeHint);
    m_exclude = place(new QCheckBox(QStringLiteral("除籍は不明・発見を記録しない"), m_excludePanel), 4, 3,
                      276, 22, QStringLiteral("CBzyosekiNO"));
    m_exclude->setStatusTip(excludeHint);
    m_recordMissing->hide();
    m_recordFound->hide();
    m_excludePanel->hide();
    auto* closePrevious = richLink(m_previousPanel, QStringLiteral("照合パネルを非表示に"),
                                   QRect(150, 454, 140, 18), QStringLiteral("LclosePsyougou"));
    closePrevious->setStatusTip(
        QStringLiteral("「照合でーたの情報パネル」（このパネル）を非表示にすることで、資料一覧リ"
                       "スとの全体が見えるようにします。"));
    connect(closePrevious, &QLabel::linkActivated, this, &TKekkaDialog::LclosePsyougouClick);
    m_previousPanel->hide();
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(m_previousPanel);

    // Menu panel with its buttons and side panels, over the others.
    m_menu = raisedPanel(this, QStringLiteral("Pmenu"), QRect(0, 0, kMenuNarrow, 548));
    m_sum = button(m_menu, QStringLiteral("集計"), QRect(15, 8, 75, 75), QStringLiteral("BBsum"),
                   QStringLiteral("指定したドライブの点検データを集計します。"));
    connect(m_sum, &QPushButton::clicked, this, &TKekkaDialog::BBsumClick);
    m_compare = button(
        m_menu, QStringLiteral("照合"), QRect(15, 90, 75, 75), QStringLiteral("BBsyougou"),
        QStringLiteral("今回の点検結果と、過去の点検データを照合し、連続不明や発見資料を抽出します。"));
    connect(m_compare, &QPushButton::clicked, this, &TKekkaDialog::BBsyougouClick);
    m_select =
        button(m_menu, QStringLiteral("抽出"), QRect(15, 172, 75, 75), QStringLiteral("BBselect"),
               QStringLiteral("点検データに記録されているデータ項目について、詳細な抽出と集計を行います。"));
    connect(m_select, &QPushButton::clicked, this, &TKekkaDialog::BBselectClick);
    m_output = button(m_menu, QStringLiteral("印刷・出力"), QRect(15, 254, 75, 75),
                      QStringLiteral("BBoutput"), QStringLiteral("点検結果を、印刷･ファイル出力します。"));
    connect(m_output, &QPushButton::clicked, this, &TKekkaDialog::BBoutputClick);
    m_merge = button(
        m_menu, QStringLiteral("マージ"), QRect(15, 336, 75, 75), QStringLiteral("BBmerge"),
        QStringLiteral("最初に読み込んだ作業ファイルに、２つ目以降の作業ファイルのデータをマージします。"));
    connect(m_merge, &QPushButton::clicked, this, &TKekkaDialog::BBmergeClick);
    auto* close = button(m_menu, QStringLiteral("閉じる"), QRect(15, 480, 75, 40), QStringLiteral("BBclose"));
    // accept() ends in done(), so closing with this button also goes through the layout saving
    // there.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buildSidePanels(m_menu);

    m_status = place(new QStatusBar(this), 0, 549, 982, 20, QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    // Created when the widgets are already in place. FormCreate(), showEvent(), FormActivate() and
    // done() rely on this frame, so it must exist before build() returns.
    m_frame = new foundation::DialogFrame(this, 2);
    connect(m_frame->enableResizeKit(), &foundation::ResizeKit::exitResize, this,
            &TKekkaDialog::ResizeKit1ExitResize);
}

// Builds the count table used for both the current and the previous medium. The suffix keeps the
// object names of the two copies apart: "Lkasi" in the first becomes "Lkasi2" in the second. The
// value labels are handed back through the array, in the order of kCountNames, for showCounts() to
// fill.
QFrame* TKekkaDialog::buildCountPanel(QWidget* parent, const QString& name, const QString& suffix,
                                      std::array<QLabel*, 18>& labels)
{
    QFrame* p = raisedPanel(parent, name, QRect(0, 0, 304, 440));
    // The copy with a suffix starts lower, at 66, because its caller puts a caption and two date
    // lines above the counts, the last of them ending at 60.
    const int top = suffix.isEmpty() ? 8 : 66;
    auto named = [&suffix](const char* n) { return QString::fromLatin1(n) + suffix; };
    const char* rows[4] = {"蔵書総数：", "貸出中：", "点検総数：", "総不明数："};
    for (int i = 0; i < 4; ++i) {
        fixedLabel(p, QString::fromUtf8(rows[i]), QRect(10, top + 22 * i, 90, 20));
        labels[size_t(i)] = fixedLabel(p, QString(), QRect(110, top + 22 * i, 70, 20), named(kCountNames[i]));
    }
    fixedLabel(p, QStringLiteral("(点検対象数)"), QRect(180, top, 90, 20));
    const int table = top + 100;
    fixedLabel(p, QStringLiteral("総数："), QRect(90, table, 60, 20));
    fixedLabel(p, QStringLiteral("点検数："), QRect(150, table, 60, 20));
    fixedLabel(p, QStringLiteral("不明数："), QRect(220, table, 60, 20));
    const char* kinds[5] = {"開架：", "閉架：", "教科：", "除籍：", "未登録："};
    for (int r = 0; r < 5; ++r) {
        const int y = table + 22 * (r + 1);
        fixedLabel(p, QString::fromUtf8(kinds[r]), QRect(10, y, 70, 20));
        // The fifth row, for unregistered items, has two values where the others have three, which
        // brings the table to 4 + 12 + 2 = 18 labels.
        for (int c = 0; c < (r == 4 ? 2 : 3); ++c) {
            // Turns row and column into the flat index after the four totals. Row 2, column 1
            // gives 4 + 6 + 1 = 11, "Lkyoukatenkensuu"; the last row gives 16 and 17.
            const int i = 4 + 3 * r + c;
            labels[size_t(i)] =
                fixedLabel(p, QString(), QRect(90 + 66 * c, y, 60, 20), named(kCountNames[i]));
        }
    }
    // Fills the table's empty corner, third column of the last row, with a label that stays
    // hidden. It is not in the array, so showCounts() never writes to it.
    fixedLabel(p, QString(), QRect(222, table + 110, 60, 20), named("Lmitourokuhumeisuu"))->hide();
    fixedLabel(p, QStringLiteral("（除籍は上記集計と重複します。）"), QRect(10, table + 136, 280, 20));
    // Relies on the loops above having filled all 18 places; a gap in the index calculation would
    // leave a pointer here that does not lead to a label.
    for (QLabel* l : labels)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return p;
}

// The three side panels share one rectangle just right of the narrow menu. As children of the menu
// they are cut off until it is widened, and they are disabled together with it while a list is
// being made.
void TKekkaDialog::buildSidePanels(QWidget* menu)
{
    const QString refillHint = QStringLiteral("接続ドライブを検査してドライブリストを更新します。");
    // Comparison.
    m_comparisonPanel =
        raisedPanel(menu, QStringLiteral("Psyougou"), QRect(kMenuNarrow, 0, kMenuWide - kMenuNarrow, 548));
    m_comparisonPanel->setStatusTip(
        QStringLiteral("このパネルを閉じるには、左のボタン＜照合＞をクリックして下さい。"));
    fixedLabel(m_comparisonPanel, QStringLiteral("点検データ照合："), QRect(8, 8, 200, 20),
               QStringLiteral("Label25"));
    fixedLabel(
        m_comparisonPanel,
        QStringLiteral("今回の点検データと、前回の点検データを、比較照合し、連続不明の資料や発見された資料を"
                       "抽出します。"),
        QRect(8, 30, 235, 60), QStringLiteral("Label26"))
        ->setWordWrap(true);
    fixedLabel(m_comparisonPanel, QStringLiteral("前回点検データの作業ドライブ："), QRect(8, 100, 235, 20),
               QStringLiteral("Label28"));
    auto* refill2 = button(m_comparisonPanel, QStringLiteral("更新"), QRect(8, 124, 44, 24),
                           QStringLiteral("Bchdrive2"), refillHint);
    connect(refill2, &QPushButton::clicked, this, &TKekkaDialog::Bchdrive2Click);
    m_drive2 = place(new QComboBox(m_comparisonPanel), 58, 124, 64, 24, QStringLiteral("CBdrive2"));
    m_drive2->setEditable(true);
    // The activated signal comes from a choice by the user, not from a change made in code, so
    // refilling the box does not look like a choice of drive.
    connect(m_drive2, &QComboBox::activated, this, &TKekkaDialog::CBdrive2Click);
    m_compareStart =
        button(m_comparisonPanel, QStringLiteral("照合開始"), QRect(128, 122, 100, 28),
               QStringLiteral("Bsyougoukaisi"), QStringLiteral("前回点検の点検データを読み込みます。"));
    connect(m_compareStart, &QPushButton::clicked, this, &TKekkaDialog::BsyougoukaisiClick);
    fixedLabel(m_comparisonPanel,
               QStringLiteral("照合集計の後、「リスト作成」を行う場合、処理時間は、不明数に比例します。"
                              "不明数が多い場合は、リス"
                              "ト作成に時間がかかりますのでご注意下さい。"),
               QRect(8, 160, 235, 90), QStringLiteral("Label54"))
        ->setWordWrap(true);
    auto* show = richLink(m_comparisonPanel, QStringLiteral("照合パネルを表示"), QRect(8, 260, 150, 20),
                          QStringLiteral("Label44"));
    show->setStatusTip(QStringLiteral("照合パネルを表示します。"));
    connect(show, &QLabel::linkActivated, this, &TKekkaDialog::Label44Click);
    m_comparisonPanel->hide();

    // Merge.
    m_mergePanel =
        raisedPanel(menu, QStringLiteral("Pmerge"), QRect(kMenuNarrow, 0, kMenuWide - kMenuNarrow, 548));
    m_mergePanel->setStatusTip(
        QStringLiteral("このパネルを閉じるには、左のボタン＜設定＞をクリックして下さい。"));
    fixedLabel(m_mergePanel, QStringLiteral("点検データのマージ："), QRect(8, 8, 200, 20),
               QStringLiteral("Label24"));
    fixedLabel(
        m_mergePanel,
        QStringLiteral("最初に読み込んだ作業データファイルに、２つ目以降の作業データファイルの点検データをマ"
                       "ージします。"),
        QRect(8, 30, 235, 60), QStringLiteral("Label45"))
        ->setWordWrap(true);
    auto* warning = fixedLabel(m_mergePanel,
                               QStringLiteral("最初に読み込んだデータファイルは、そのままにして下さい。"
                                              "（取り出すと、書き込みができません。）"),
                               QRect(8, 92, 235, 50), QStringLiteral("Label47"));
    warning->setWordWrap(true);
    foundation::inDesignColour(warning, QStringLiteral("color: #c00000;"));
    fixedLabel(m_mergePanel, QStringLiteral("次の点検データの作業ドライブ："), QRect(8, 146, 235, 20),
               QStringLiteral("Label46"));
    m_drive3 = place(new QComboBox(m_mergePanel), 8, 170, 64, 24, QStringLiteral("CBdrive3"));
    m_drive3->setEditable(true);
    connect(m_drive3, &QComboBox::activated, this, &TKekkaDialog::CBdrive3Click);
    auto* refill3 = button(m_mergePanel, QStringLiteral("更新"), QRect(78, 170, 44, 24),
                           QStringLiteral("Bchdrive3"), refillHint);
    connect(refill3, &QPushButton::clicked, this, &TKekkaDialog::Bchdrive3Click);
    m_mergeCheck =
        button(m_mergePanel, QStringLiteral("確　認"), QRect(128, 168, 100, 28), QStringLiteral("BmergeOK"));
    connect(m_mergeCheck, &QPushButton::clicked, this, &TKekkaDialog::BmergeOKClick);
    fixedLabel(m_mergePanel, QStringLiteral("点検作業ファイル作成年月日："), QRect(8, 206, 170, 20));
    m_firstM = fixedLabel(m_mergePanel, QStringLiteral("0/0/0"), QRect(176, 206, 70, 20),
                          QStringLiteral("LfirsttenkenM"));
    fixedLabel(m_mergePanel, QStringLiteral("最終点検日時："), QRect(8, 228, 100, 20));
    m_lastM = fixedLabel(m_mergePanel, QStringLiteral("0/0/0-0:0"), QRect(110, 228, 136, 20),
                         QStringLiteral("LlasttenkenM"));
    m_mergeStart =
        button(m_mergePanel, QStringLiteral("マージ開始"), QRect(8, 260, 120, 32), QStringLiteral("Bmerge"));
    connect(m_mergeStart, &QPushButton::clicked, this, &TKekkaDialog::BmergeClick);
    auto* end = richLink(m_mergePanel, QStringLiteral("マージを終了する"), QRect(8, 304, 150, 20),
                         QStringLiteral("Lendmerge"));
    connect(end, &QLabel::linkActivated, this, &TKekkaDialog::LendmergeClick);
    m_mergePanel->hide();

    // Output.
    m_printPanel =
        raisedPanel(menu, QStringLiteral("Pprint"), QRect(kMenuNarrow, 0, kMenuWide - kMenuNarrow, 548));
    m_printPanel->setStatusTip(
        QStringLiteral("このパネルを閉じるには、左のボタン＜印刷・出力＞をクリックして下さい。"));
    fixedLabel(m_printPanel, QStringLiteral("出力設定："), QRect(8, 8, 200, 20), QStringLiteral("Label23"));
    fixedLabel(m_printPanel,
               QStringLiteral("現在の点検結果を出力します。出力される内容は、作業内容により異なります。"),
               QRect(8, 30, 235, 50), QStringLiteral("Label51"))
        ->setWordWrap(true);
    m_page = fixedLabel(m_printPanel, resultModeCaption(0), QRect(8, 86, 235, 22), QStringLiteral("Lpage"));
    m_page->setAlignment(Qt::AlignCenter);
    // The two radio buttons exclude each other because they share a parent. Reading this one is
    // therefore enough for the file output and the print to tell tally from list.
    m_tallyReport = place(new QRadioButton(QStringLiteral("点検結果集計を出力"), m_printPanel), 8, 116, 235,
                          22, QStringLiteral("RBtoukei"));
    m_tallyReport->setChecked(true);
    m_listReport = place(new QRadioButton(QStringLiteral("抽出一覧を出力"), m_printPanel), 8, 140, 235, 22,
                         QStringLiteral("RBlist"));
    auto* print =
        button(m_printPanel, QStringLiteral("印　刷"), QRect(8, 176, 100, 32), QStringLiteral("Bprint"),
               QStringLiteral("現在の処理結果を印刷します。クリック後、Excelマクロを実行して下さい。"));
    connect(print, &QPushButton::clicked, this, &TKekkaDialog::BprintClick);
    m_preview = place(new QCheckBox(QStringLiteral("プレビューを表示"), m_printPanel), 116, 181, 130, 22,
                      QStringLiteral("CBpre"));
    auto* macro = richLink(m_printPanel, QStringLiteral("印刷用マクロのダウンロード"), QRect(8, 214, 200, 20),
                           QStringLiteral("Ldownmacro"));
    // The features are looked up at the click, not when the panel is built, and the first macro
    // stem picks the page.
    connect(macro, &QLabel::linkActivated, this,
            [] { foundation::OpenMacroDownloadPage(foundation::currentFeatures().macroStems.value(0)); });
    auto* file = button(m_printPanel, QStringLiteral("ファイル出力"), QRect(8, 244, 100, 32),
                        QStringLiteral("Bfile"), QStringLiteral("現在の処理結果をファイル出力します。"));
    connect(file, &QPushButton::clicked, this, &TKekkaDialog::BfileClick);
    m_printPanel->hide();
}

// ---- events ----

void TKekkaDialog::FormCreate()
{
    // Start is off until a refresh() finds that the session allows it.
    m_start->setEnabled(false);
    // The layout is only loaded here. FormActivate() applies it once the dialog is being shown.
    m_frame->loadLayout();
}

void TKekkaDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Activating then would empty the drive boxes and activate the session again in the
    // middle of the user's work.
    if (event->spontaneous()) return;
    // Comes before the activation and is the counterpart of closeOnce() in done(), as the same
    // dialog object can be shown and closed repeatedly.
    m_frame->reopen();
    FormActivate();
}

void TKekkaDialog::fillDrives(QComboBox* box)
{
    // Clearing and refilling change the current index several times; the blocker keeps those steps
    // from reaching slots as signals.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(platform::driveListTexts());
    // The first item added to an empty box becomes current by itself. Taking the index back to -1
    // leaves the box blank, so a drive counts as chosen only after the user picks or types one.
    box->setCurrentIndex(-1);
}

// Runs at each show by the program and after the details dialog closes. The boxes are emptied
// before the session is activated, and refresh() comes last so that the menu width and panels
// follow the session even where the loaded layout differs.
void TKekkaDialog::FormActivate()
{
    fillDrives(m_drive);
    fillDrives(m_drive2);
    fillDrives(m_drive3);
    m_session.FormActivate();
    // The notice to work at one terminal appears for an exclusive level of 1 or more and stays
    // hidden at 0.
    m_exclusionNotice->setVisible(foundation::session().system.exclusiveLevel > 0);
    m_frame->applyLoadedLayout();
    refresh();
}

void TKekkaDialog::BchdriveClick()
{
    fillDrives(m_drive);
}

void TKekkaDialog::CBdriveClick()
{
    m_session.CBdriveClick(m_drive->currentText());
    refresh();
}

void TKekkaDialog::BstartClick()
{
    // The text is read again here and not taken from CBdriveClick(), so what stands in the
    // editable box at the click is what counts.
    m_session.BstartClick(m_drive->currentText());
    refresh();
}

void TKekkaDialog::BBsumClick()
{
    {
        // The inner block ends the busy cursor before the widgets are refreshed.
        BusyCursor busy;
        m_session.BBsumClick();
    }
    refresh();
    // After the refresh the grid holds other rows, so the old scroll position would point into the
    // middle of them.
    m_grid->scrollToTop();
}

void TKekkaDialog::BupClick()
{
    m_session.BupClick();
    refresh();
    m_grid->scrollToTop();
}

void TKekkaDialog::BdownClick()
{
    m_session.BdownClick();
    refresh();
    m_grid->scrollToTop();
}

void TKekkaDialog::BBselectClick()
{
    // The details dialog is optional here; without one the button does nothing.
    if (!m_details) return;
    // Must come before exec(), which does not return until the dialog is closed. It hands over the
    // drive letter of the results slot so that the dialog opens on the same medium.
    m_details->showMediumAtActivation(m_state.slots.letter(ResultsSlot));
    m_details->exec();
    // The return from the details dialog is an activation of this one.
    FormActivate();
}

// Scales from the design sizes, not from the current ones, so rounding does not build up over
// repeated resizes. With h and v at 1.25 the grid becomes 686 by 501, the 190 column 238 and the
// rows 23 high; columns of width 0 stay at 0.
void TKekkaDialog::ResizeKit1ExitResize(double h, double v)
{
    m_grid->resize(roundHalfUp(kGridWidth * h), roundHalfUp(kGridHeight * v));
    for (int c = 0; c < 10; ++c)
        m_grid->setColumnWidth(c, roundHalfUp(m_designWidths[size_t(c)] * h));
    m_grid->verticalHeader()->setDefaultSectionSize(roundHalfUp(kRowHeight * v));
}

void TKekkaDialog::BBsyougouClick()
{
    m_session.BBsyougouClick();
    refresh();
}

void TKekkaDialog::Bchdrive2Click()
{
    fillDrives(m_drive2);
}

void TKekkaDialog::CBdrive2Click()
{
    // No drive is passed here. The text of this box reaches the session in BsyougoukaisiClick().
    m_session.CBdrive2Click();
    refresh();
}

void TKekkaDialog::BsyougoukaisiClick()
{
    {
        BusyCursor busy;
        m_session.BsyougoukaisiClick(m_drive2->currentText());
    }
    refresh();
}

void TKekkaDialog::Label44Click()
{
    m_session.Label44Click();
    refresh();
}

void TKekkaDialog::LclosePsyougouClick()
{
    m_session.LclosePsyougouClick();
    refresh();
}

void TKekkaDialog::LopenPsyougouClick()
{
    m_session.LopenPsyougouClick();
    refresh();
}

// Makes one of the three comparison lists with a progress bar. Events are processed during the
// pass, so the dialog can be re-entered; m_busy turns a second call away and makes refresh()
// disable the controls until the list is complete.
void TKekkaDialog::comparisonList(ComparisonKind kind)
{
    if (m_busy) return;
    // While the list is made, the window repaints but nothing else can start on the half-made list.
    m_busy = true;
    // Needed at once: the flag alone changes no widget, and the buttons must be disabled before
    // events are processed below.
    refresh();
    // The bar's length is the number of items the pass goes through: the previous medium's missing
    // items for the found list, the current medium's for the other two kinds.
    const int walked =
        int(kind == Found ? m_session.previousMissing().size() : m_session.currentMissing().size());
    // A range of 0 to 0 would turn the bar into an endless busy animation, so an empty list still
    // gets a maximum of 1.
    m_progress->setRange(0, std::max(walked, 1));
    m_progress->setValue(0);
    m_progress->show();
    int steps = 0;
    {
        BusyCursor busy;
        // The bar moves, and pending window events are processed, at most every few hundredths of a
        // second of the pass.
        foundation::ThrottledRepaint shown([this, &steps] {
            m_progress->setValue(steps);
            // Painting and other window events get through, while clicks and keys wait in the
            // queue and do not start anything during the pass.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Every step is counted, but the bar moves only when the throttle lets it. It then shows
        // the count reached by that time, so skipped repaints lose nothing.
        m_session.MakeComparisonList(kind, [&steps, &shown] {
            ++steps;
            shown.changed();
        });
    }
    // The last steps may have fallen between two repaints, so the end value is set directly.
    m_progress->setValue(walked);
    m_progress->hide();
    // Has to be cleared before the refresh, which would otherwise leave the buttons and the menu
    // disabled.
    m_busy = false;
    refresh();
    m_grid->scrollToTop();
}

void TKekkaDialog::BhumeikirokuClick()
{
    // Hiding here is not final: the refresh() at the end sets the visibility of the button and the
    // option again from what the session reports after the write-back.
    m_recordMissing->hide();
    m_excludePanel->hide();
    {
        BusyCursor busy;
        m_session.BhumeikirokuClick(m_exclude->isChecked());
    }
    refresh();
}

void TKekkaDialog::BhakkenkirokuClick()
{
    m_recordFound->hide();
    m_excludePanel->hide();
    {
        BusyCursor busy;
        m_session.BhakkenkirokuClick(m_exclude->isChecked());
    }
    refresh();
}

void TKekkaDialog::BBmergeClick()
{
    m_session.BBmergeClick();
    refresh();
}

void TKekkaDialog::Bchdrive3Click()
{
    fillDrives(m_drive3);
}

void TKekkaDialog::CBdrive3Click()
{
    m_session.CBdrive3Click();
    refresh();
}

void TKekkaDialog::BmergeOKClick()
{
    // The drive text goes to the session here, and the refresh then shows the two run dates the
    // session holds for the merge medium.
    m_session.BmergeOKClick(m_drive3->currentText());
    refresh();
}

void TKekkaDialog::BmergeClick()
{
    {
        BusyCursor busy;
        // Takes no drive text; the session merges with what it holds from the earlier steps.
        m_session.BmergeClick();
    }
    refresh();
}

void TKekkaDialog::LendmergeClick()
{
    m_session.LendmergeClick();
    refresh();
}

void TKekkaDialog::BBoutputClick()
{
    m_session.BBoutputClick();
    refresh();
}

void TKekkaDialog::BfileClick()
{
    QString file = foundation::Prompter::current().chooseSaveFile(
        QStringLiteral("名前を付けて保存"), QString(),
        QStringLiteral("CSVファイル (*.csv);;テキストファイル (*.txt)"));
    // An empty name means the user cancelled the choice.
    if (file.isEmpty()) return;
    // A name without an ending gets ".csv", so "list" becomes "list.csv", while "list.txt" and
    // "list.old" stay as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    // The session says whether the file was saved.
    std::ignore = m_session.BfileClick(file, m_tallyReport->isChecked());
}

void TKekkaDialog::BprintClick()
{
    // Both options are read once at the click and captured by value, so the print data follows the
    // state at that moment.
    const bool tally = m_tallyReport->isChecked();
    const bool preview = m_preview->isChecked();
    // The request carries a callback that writes the data file when given its path. The count the
    // session returns is converted to int for the print route.
    foundation::PrintRequest request =
        foundation::ProgramPrintRequest(QStringLiteral("tenken"), QStringLiteral("LV4fptenken"),
                                        [this, tally, preview](const QString& dataFile) {
                                            return int(m_session.writePrintData(dataFile, tally, preview));
                                        });
    std::ignore = foundation::PrintThroughSpreadsheet(request); // every failure was shown
}

void TKekkaDialog::done(int result)
{
    // Accepting, rejecting and the window's close button all lead to done(). closeOnce() guards
    // the saving, so a second pass through here in the same showing does not write the layout
    // again.
    if (m_frame->closeOnce()) m_frame->saveLoadedLayout();
    QDialog::done(result);
}

bool TKekkaDialog::event(QEvent* event)
{
    // Qt sends a hovered widget's status tip up to its window, but a QDialog has no status bar of
    // its own to show it, so the dialog does this itself. The empty tip sent when the pointer
    // leaves clears the bar.
    if (event->type() == QEvent::StatusTip) {
        m_status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// ---- showing the session's state ----

void TKekkaDialog::showCounts(const std::array<QLabel*, 18>& labels, const TallyLabels& v)
{
    // Must follow the order of kCountNames position by position. Position 11, for instance, is
    // subject[1] and belongs to "Lkyoukatenkensuu"; 16 and 17 are the two unregistered values.
    const QString values[18] = {
        v.total,      v.onLoan,       v.scanned,      v.missing,      v.open[0],      v.open[1],
        v.open[2],    v.closed[0],    v.closed[1],    v.closed[2],    v.subject[0],   v.subject[1],
        v.subject[2], v.withdrawn[0], v.withdrawn[1], v.withdrawn[2], v.unregistered, v.unregisteredScanned};
    for (int i = 0; i < 18; ++i)
        labels[size_t(i)]->setText(values[i]);
}

// Brings the widgets in line with the session and changes nothing in the session itself, so it can
// be called after any step. Enabling needs both the session's permission and an idle dialog.
void TKekkaDialog::refresh()
{
    const ResultsSession::Buttons b = m_session.buttons();
    const bool idle = !m_busy;
    m_start->setEnabled(b.start && idle);
    m_sum->setEnabled(b.sum && idle);
    m_compare->setEnabled(b.compare && idle);
    m_select->setEnabled(b.select && idle);
    m_output->setEnabled(b.output && idle);
    m_merge->setEnabled(b.merge && idle);
    m_compareStart->setEnabled(b.compareStart && idle);
    for (QPushButton* list : m_lists)
        list->setEnabled(b.lists && idle);
    m_mergeCheck->setEnabled(b.mergeCheck && idle);
    m_mergeStart->setEnabled(b.mergeStart && idle);
    m_recordMissing->setVisible(b.recordMissing);
    m_recordFound->setVisible(b.recordFound);
    // The option to leave out withdrawn items applies to both write-backs, so it shows with either
    // button.
    m_excludePanel->setVisible(b.recordMissing || b.recordFound);
    m_recordMissing->setEnabled(idle);
    m_recordFound->setEnabled(idle);
    // Disabling the menu also covers its close button and the side panels inside it while a list
    // is being made.
    m_menu->setEnabled(idle);

    const ResultsSession::Panels& p = m_session.panels();
    // The session chooses the width, narrow or with a side panel, and the height is kept. Both are
    // design units, so the call works at any window scale.
    foundation::resizeInDesign(m_menu, {p.menuWidth, foundation::designGeometry(m_menu).height()});
    m_comparisonPanel->setVisible(p.comparison);
    m_mergePanel->setVisible(p.merge);
    m_printPanel->setVisible(p.output);
    m_printPanel->raise();
    m_previousPanel->setVisible(p.previousInfo);
    m_openLink->setVisible(p.openLink);
    m_tallyPanel->setVisible(p.tallyPanel);
    // Raised last among the panels, so that the widened menu covers the tally and data panels and
    // is not hidden behind them.
    m_menu->raise();

    const TallyLabels& c = m_session.current();
    m_first->setText(c.firstRun);
    m_last->setText(c.lastRun);
    showCounts(m_counts, c);
    const TallyLabels& prev = m_session.previous();
    m_first2->setText(prev.firstRun);
    m_last2->setText(prev.lastRun);
    showCounts(m_counts2, prev);
    m_firstM->setText(m_session.mergeFirstRun());
    m_lastM->setText(m_session.mergeLastRun());
    m_listCount->setText(m_session.comparisonCountText());
    m_page->setText(resultModeCaption(m_session.mode()));
    m_model->setRows(m_session.page());
}

} // namespace stocktaking

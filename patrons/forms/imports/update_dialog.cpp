/*
 * Builds the window that updates pupils from a comma-separated file and gathers the settings for
 * one run. ImportDialog supplies the loaded lines, the mapping grid and the result list; the slots
 * here add the update mode, the name option and the ID format. Control runs from loading a file,
 * through choosing the lines and pairing items with columns, to BtourokuClick, which packs the
 * choices into a PupilUpdateRequest and runs it on m_lines. m_layout, m_barcodeMode and
 * m_addedNumber carry the ID settings into that request, so changes in the ID panel count only if
 * made before the run.
 */
#include "patrons/forms/imports/update_dialog.h"

#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/atoi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace patrons {

namespace {

const ImportDialog::Names KousinDialogNames{
    "TKousinDialog",
    "〈利用者管理〉　ファイルを利用して在校生を更新する",
    "LBfiledata",
    "CBerrlist",
    "取り消し",
    "ファイルを利用して更新",
    3,
};

// Entry 0 is blank so that an index here is both the update item number and the column of SGtaiou;
// buildSteps writes entries 1 to UpdateItemCount as the titles in row 0.
const char* const ItemNames[UpdateItemCount + 1] = {"", "利用者ID", "氏名", "氏名ヨミ", "学年", "組", "席"};
// The order must match the start and length pairs that copyLayout writes, because buildIdPanel
// sets label pair p under name p.
const char* const PartNames[5] = {"種別", "識別", "図書館", "年度", "番号"};

QString markOf(LineStatus status)
{
    switch (status) {
    case LineStatus::Updated:
        return QStringLiteral("o ,");
    case LineStatus::Failed:
        return QStringLiteral("x ,");
    // Other states give an empty prefix, so the caller can prepend the result without testing it.
    default:
        return {};
    }
}

} // namespace

// FormCreate comes last because it fills the folder box and writes to the labels of Pid, which the
// two build calls create. The dragger also needs Pid to exist.
TKousinDialog::TKousinDialog(const ImportHost& host, QWidget* parent)
    : ImportDialog(KousinDialogNames, host, parent)
{
    buildSteps();
    buildIdPanel();
    m_dragger = new foundation::PanelDragger(this);
    m_dragger->addPanel(Pid);
    FormCreate();
}

void TKousinDialog::buildSteps()
{
    foundation::fittedLabel(this, QStringLiteral("①更新方法を指定して下さい。"), 12, 12);
    CBinnendo = foundation::place(new QComboBox(this), QRect(12, 34, 140, 24), QStringLiteral("CBinnendo"));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the box in FillEntranceYearFolders does not run this handler.
    connect(CBinnendo, &QComboBox::activated, this, [this] { CBinnendoClick(); });
    Lopsion =
        foundation::clickLink(this, QStringLiteral("オプション設定"), 170, 38, QStringLiteral("Lopsion"));
    connect(Lopsion, &ClickLabel::clicked, this, &TKousinDialog::LopsionClick);
    CBnameTikan = foundation::place(new QCheckBox(QStringLiteral("氏名を置換"), this),
                                    QRect(270, 34, 110, 22), QStringLiteral("CBnameTikan"));
    // The check box and its hint start hidden; LopsionClick brings them out, and BtourokuClick
    // reads the box as unchecked until then.
    CBnameTikan->hide();
    connect(CBnameTikan, &QCheckBox::clicked, this, &TKousinDialog::CBnameTikanClick);
    Lnametikanexp = foundation::fittedLabel(this, QStringLiteral("氏名の対応が必要です。"), 380, 38,
                                            QStringLiteral("Lnametikanexp"));
    Lnametikanexp->hide();

    foundation::fittedLabel(this, QStringLiteral("②更新用のファイルを読み込みます。"), 12, 72);
    Bfile = foundation::button(this, QStringLiteral("ファイルを選択"), QRect(12, 92, 120, 28),
                               QStringLiteral("Bfile"));
    connect(Bfile, &QPushButton::clicked, this, &TKousinDialog::BfileClick);
    foundation::fittedLabel(
        this,
        QStringLiteral("③次のリストボックスから、更新に使用する先頭データと最終データをクリックして下さい。"),
        12, 126);

    foundation::fittedLabel(this, QStringLiteral("④更新に使用するデータ項目の対応を指定します。"), 12, 354);
    foundation::fittedLabel(
        this,
        QStringLiteral("１行目の項目名をクリックした直後に、３行目のデータからその項目に対応するデー"
                       "タをクリックして下さい。"),
        12, 372);
    // Row 0 of the grid holds the item titles and row 1 the column number paired with each item.
    // The cells are written through item(), so they must have been made before this constructor
    // body runs.
    for (int c = 1; c <= UpdateItemCount; ++c)
        SGtaiou->item(0, c)->setText(QString::fromUtf8(ItemNames[c]));
    connect(SGtaiou, &QTableWidget::cellClicked, this, &TKousinDialog::SGtaiouClick);
    Lsavetaiou =
        foundation::clickLink(this, QStringLiteral("対応設定を保存"), 240, 480, QStringLiteral("Lsavetaiou"));
    connect(Lsavetaiou, &ClickLabel::clicked, this, &TKousinDialog::LsavetaiouClick);
    Lloadtaiou = foundation::clickLink(this, QStringLiteral("対応設定を呼び出す"), 340, 480,
                                       QStringLiteral("Lloadtaiou"));
    connect(Lloadtaiou, &ClickLabel::clicked, this, &TKousinDialog::LloadtaiouClick);
    foundation::fittedLabel(this, QStringLiteral("ファイルのID："), 480, 480);
    Lgetid = foundation::fittedLabel(this, QString(), 570, 480, QStringLiteral("Lgetid"));
    Bidopen = foundation::button(this, QStringLiteral("ＩＤ形式表示とオプション"), QRect(640, 474, 180, 26),
                                 QStringLiteral("Bidopen"));
    connect(Bidopen, &QPushButton::clicked, this, &TKousinDialog::BidopenClick);

    foundation::fittedLabel(this, QStringLiteral("⑤＜更新ボタン＞をクリックすると、作業を開始します。"), 12,
                            540);
    Btouroku = foundation::button(this, QStringLiteral("更　　新"), QRect(380, 534, 100, 30),
                                  QStringLiteral("Btouroku"));
    connect(Btouroku, &QPushButton::clicked, this, &TKousinDialog::BtourokuClick);
    m_resultList->setEditable(true);
}

// The ID-format panel.
void TKousinDialog::buildIdPanel()
{
    // Made after the widgets of the numbered steps, so it lies above them when shown; BidopenClick
    // raises it as well.
    Pid = foundation::place(new QWidget(this), QRect(420, 60, 400, 280), QStringLiteral("Pid"));
    Pid->setAutoFillBackground(true);
    foundation::fittedLabel(Pid, QStringLiteral("ＩＤフォーマット："), 8, 8);
    foundation::fittedLabel(Pid, QStringLiteral("読み込んだファイルのID番号："), 8, 30);
    Lpidid = foundation::fittedLabel(Pid, QString(), 200, 30, QStringLiteral("Lpidid"));
    foundation::fittedLabel(Pid, QStringLiteral("現在のＩＤバーコード設定:"), 8, 54);
    Lusbarmode = foundation::fittedLabel(Pid, QString(), 200, 54, QStringLiteral("Lusbarmode"));
    foundation::fittedLabel(Pid, QStringLiteral("全桁数："), 8, 76);
    Luszenketa = foundation::fittedLabel(Pid, QString(), 200, 76, QStringLiteral("Luszenketa"));
    for (int p = 0; p < 5; ++p) {
        foundation::fittedLabel(Pid, QString::fromUtf8(PartNames[p]), 8 + p * 76, 100);
        // Part p uses label 2p for its start and 2p + 1 for its length, 32 pixels apart. The year,
        // p = 3, gets labels 6 and 7 at x = 236 and 268.
        m_partLabels[2 * p] =
            foundation::fittedLabel(Pid, QString(), 8 + p * 76, 120, QStringLiteral("Lusstart%1").arg(p + 1));
        m_partLabels[2 * p + 1] =
            foundation::fittedLabel(Pid, QString(), 40 + p * 76, 120, QStringLiteral("Luslen%1").arg(p + 1));
    }
    foundation::fittedLabel(Pid, QStringLiteral("付加番号："), 8, 152);
    Eaddid = foundation::edit(Pid, QStringLiteral("Eaddid"), QRect(90, 148, 80, 22));
    Baddid =
        foundation::button(Pid, QStringLiteral("付加"), QRect(176, 148, 50, 24), QStringLiteral("Baddid"));
    connect(Baddid, &QPushButton::clicked, this, &TKousinDialog::BaddidClick);
    Bchbarmode = foundation::button(Pid, QStringLiteral("10桁標準バーコードで処理する"),
                                    QRect(8, 190, 240, 28), QStringLiteral("Bchbarmode"));
    connect(Bchbarmode, &QPushButton::clicked, this, &TKousinDialog::BchbarmodeClick);
    Lpidclose = foundation::clickLink(Pid, QStringLiteral("閉じる"), 350, 8, QStringLiteral("Lpidclose"));
    connect(Lpidclose, &ClickLabel::clicked, this, &TKousinDialog::LpidcloseClick);
    Pid->hide();
}

// The starting barcode mode is copied from the layout, so copyLayout must run before that
// assignment. Afterwards m_barcodeMode can differ from m_layout.mode, since BchbarmodeClick
// changes it alone.
void TKousinDialog::FormCreate()
{
    FillEntranceYearFolders();
    copyLayout();
    m_barcodeMode = m_layout.mode;
    finishCreate();
}

void TKousinDialog::FillEntranceYearFolders()
{
    CBinnendo->clear();
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one. A host without a folderList callback gives an empty list.
    CBinnendo->addItems(
        patrons::FillEntranceYearFolders(m_host.folderList ? m_host.folderList() : QStringList{}));
    // Entry 0 stands for the update by ID; a later entry is the folder for an update by name.
    CBinnendo->setCurrentIndex(0);
}

void TKousinDialog::copyLayout()
{
    const foundation::Session& s = foundation::session();
    m_layout = BarcodeLayout::fromValues(s.system.patronBarcodeFormat);
    // The total digit count is the second value of the format, as BchbarmodeClick also assumes. A
    // shorter list has none, so ten digits are used.
    if (s.system.patronBarcodeFormat.size() < 2) m_layout.totalDigits = 10;
    Lusbarmode->setText(s.profile.barcodeModeNames.value(m_layout.mode));
    Luszenketa->setText(QString::number(m_layout.totalDigits));
    // Start and length alternate in the order of PartNames, matching the label indexes given out
    // in buildIdPanel. A part added here needs a place in all three.
    const int values[10] = {m_layout.kindStart,        m_layout.kindLength,   m_layout.identifierStart,
                            m_layout.identifierLength, m_layout.libraryStart, m_layout.libraryLength,
                            m_layout.yearStart,        m_layout.yearLength,   m_layout.numberStart,
                            m_layout.numberLength};
    for (int i = 0; i < 10; ++i) {
        m_partLabels[i]->setText(QString::number(values[i]));
        foundation::fitToText(m_partLabels[i]);
    }
    foundation::fitToText(Lusbarmode);
    foundation::fitToText(Luszenketa);
}

// Index 0, or -1 when nothing is selected, means the update by ID, where name replacement may be
// chosen. Picking a folder locks the option link and clears the check, so a choice made earlier in
// ID mode is not carried into a run by name.
void TKousinDialog::CBinnendoClick()
{
    const bool byId = CBinnendo->currentIndex() <= 0;
    Lopsion->setEnabled(byId);
    if (!byId) {
        CBnameTikan->setChecked(false);
        Lnametikanexp->hide();
    }
}

// Works as a switch on the visibility of the check box. Hiding it also clears it, so that a hidden
// option cannot stay in force for the next run. isVisible is false while the dialog itself is
// hidden, in which case the showing branch is taken.
void TKousinDialog::LopsionClick()
{
    if (CBnameTikan->isVisible()) {
        CBnameTikan->setChecked(false);
        CBnameTikan->hide();
        Lnametikanexp->hide();
    } else {
        CBnameTikan->show();
        Lnametikanexp->show();
    }
}

void TKousinDialog::CBnameTikanClick()
{
    // Replacing names needs a source column, so the name item must be paired before the box may
    // stay checked. setChecked does not send clicked, so taking the check back does not call this
    // slot again.
    if (CBnameTikan->isChecked() && mappingNumber(UpdateItemName) <= 0) {
        foundation::Prompter::current().showMessage(
            QStringLiteral("氏名の置換を行う場合は、氏名の対応を指定する必要があります！"));
        CBnameTikan->setChecked(false);
    }
}

void TKousinDialog::BfileClick()
{
    if (!loadFile()) return;
    setHint(QStringLiteral("開始データをクリックして下さい。"));
}

void TKousinDialog::LBfiledataClick(int row)
{
    // The base handling of the clicked line comes first, and the ID is then looked up through the
    // mapping. Without a paired ID column the label keeps its text.
    LinesClick(row);
    const int idField = mappingNumber(UpdateItemId);
    if (idField <= 0) return;
    Lgetid->setText(fieldCell(idField));
    foundation::fitToText(Lgetid);
}

void TKousinDialog::SGtaiouClick(int row, int column)
{
    // The ID checks below follow only when the click completed a pairing and the item being paired
    // is the patron ID; pairing a name or a grade ends here.
    if (!mappingClick(row, column) || m_selectedItem != UpdateItemId) return;
    const QString id = fieldCell(column);
    Lgetid->setText(id);
    foundation::fitToText(Lgetid);
    Lpidid->setText(id);
    foundation::fitToText(Lpidid);
    // A result other than 0 means that the sample ID does not fit the expected digit count. The
    // pairing is kept: the user is told, the ID is logged, and the panel opens where ten-digit
    // handling can be chosen.
    if (CheckPatronIdLength(id, m_layout.totalDigits) != 0) {
        foundation::Prompter::current().showMessage(
            QStringLiteral("ファイルのIDデータの形式が、システム設定の形式と異なります！"));
        foundation::WriteOperationLog(7, QStringLiteral("201"), QStringLiteral("711"),
                                      QStringLiteral("更新：ID形式不正"), id);
        BidopenClick();
    }
}

void TKousinDialog::LsavetaiouClick()
{
    // The cells are saved as text in item order without item names, so LloadtaiouClick has to put
    // them back by position.
    QStringList cells;
    for (int c = 1; c <= UpdateItemCount; ++c)
        cells << SGtaiou->item(1, c)->text();
    if (SaveUpdateMapping(cells))
        foundation::Prompter::current().showMessage(QStringLiteral("設定を保存しました。"));
    else
        foundation::Prompter::current().showMessage(QStringLiteral("設定を保存できませんでした！"));
}

void TKousinDialog::LloadtaiouClick()
{
    QStringList lines;
    if (!LoadUpdateMapping(lines)) {
        foundation::Prompter::current().showMessage(QStringLiteral("設定は保存されていません！"));
        return;
    }
    // The old pairings are cleared first, so a saved list shorter than the grid leaves no earlier
    // number behind in these columns.
    for (int c = 1; c <= 10; ++c)
        setMappingNumber(c, 0);
    // Line n goes to column n + 1, as column 0 holds no item. Saved lines "3" and "1" pair item 1
    // with field 3 and item 2 with field 1; lines beyond the grid are ignored.
    for (int n = 0; n < lines.size() && n + 1 < GridColumns; ++n)
        setMappingNumber(n + 1, platform::cAtoi(lines[n]));
}

void TKousinDialog::BidopenClick()
{
    Pid->show();
    Pid->raise();
}

void TKousinDialog::LpidcloseClick()
{
    Pid->hide();
}

// The typed number counts only once this button is pressed. It then stays in m_addedNumber for
// later runs until the button is pressed again.
void TKousinDialog::BaddidClick()
{
    m_addedNumber = platform::cAtoll(Eaddid->text());
}

void TKousinDialog::BchbarmodeClick()
{
    // The main window's layout too: its length test expects ten digits from now on.
    QList<int>& format = foundation::session().system.patronBarcodeFormat;
    // Pads the list so that index 1 exists: an empty format becomes 0, 10. The reference points
    // into the session, so the change outlives this dialog.
    while (format.size() < 2)
        format << 0;
    format[1] = 10;
    m_layout.totalDigits = 10;
    Luszenketa->setText(QStringLiteral("10"));
    Lusbarmode->setText(QStringLiteral("10桁標準に仮設定"));
    foundation::fitToText(Lusbarmode);
    // Only the run's barcode mode and the digit count change; the part positions and the mode
    // within m_layout stay as copyLayout read them, and both mode values go into the request.
    m_barcodeMode = 0;
    foundation::WriteOperationLog(2, QStringLiteral("207"), QStringLiteral("220"),
                                  QStringLiteral("更新：ID形式を標準10桁で強制処理"), QString());
    Pid->hide();
    foundation::Prompter::current().showMessage(
        QStringLiteral("更新に使用するデータのID情報を、標準10桁として処理します。"));
}

void TKousinDialog::BtourokuClick()
{
    // Cleared before the run, so that a run which does not start leaves no log of the previous one
    // on show.
    setResultLines({});
    PupilUpdateRequest r;
    // An empty folder name selects the update by ID, and the marking loop below tests the same
    // thing.
    if (CBinnendo->currentIndex() > 0) r.folderName = CBinnendo->currentText();
    r.startLine = platform::cAtoi(Estartnum->text());
    r.endLine = platform::cAtoi(Eendnum->text());
    for (int item = 1; item <= UpdateItemCount; ++item)
        r.mapping[item] = mappingNumber(item);
    r.nameReplacement = CBnameTikan->isChecked();
    r.separator = m_separator;
    r.addedNumber = m_addedNumber;
    r.barcodeMode = m_barcodeMode;
    r.layout = m_layout;
    r.variantMode = foundation::session().lending.variantMode;
    r.variants = m_host.variants;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lastRun = RunPupilUpdate(m_lines, r);
    // The run blocks the window, and the cursor is restored before the early return and the
    // prompt, so neither leaves the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!m_lastRun.ran) return;
    // The marks are shown in the list only; the loaded lines stay as they were. The name mode marks
    // the updated lines only.
    QStringList shown = m_lines;
    // Both lengths are tested because the status list may be shorter than the lines. In ID mode a
    // failed line "12,A" is shown as "x ,12,A", while m_lines keeps "12,A" for another run.
    for (int i = 0; i < shown.size() && i < m_lastRun.status.size(); ++i)
        if (r.folderName.isEmpty() || m_lastRun.status[i] == LineStatus::Updated)
            shown[i].prepend(markOf(m_lastRun.status[i]));
    showLines(shown);
    // In the patron window this closes the list for editing and fills it with the updated patrons,
    // which is why the closing message asks the user to choose a folder again.
    if (m_host.showRunFiles) m_host.showRunFiles(m_lastRun.run.runFiles);
    setResultLines(m_lastRun.run.resultList);
    m_resultList->setEditText(QString::number(m_lastRun.run.resultList.size()) +
                              QStringLiteral(" 件の処理ログ"));
    foundation::Prompter::current().showMessage(
        QString::number(m_lastRun.run.updated) +
        QStringLiteral(" 件処理しました。\n\n利用者一覧画面に更新結果を表示しました。確認して下さい。\n追加や"
                       "修正する場合は、再度「利"
                       "用者フォルダー」を指定して利用者を再表示させて下さい。"));
}

} // namespace patrons

/*
 * Gathers the settings for registering patrons from a file and hands them to
 * RegisterPatronsFromFile. The base class supplies the loaded lines, the start and end line and
 * the mapping grid; this code adds the patron kind, entrance year, start number and options around
 * them. Loading a file comes first, because it fills the lines and proposes the start number for
 * the kind and year chosen by then. The register button reads the controls afresh into one
 * request, and the log of the run goes to the result list. The start number is kept in
 * m_startNumber, which follows its field through textChanged.
 */
#include "patrons/forms/imports/file_dialog.h"

#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/atoi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace patrons {

namespace {

// Filled by position, so the order must stay that of ImportDialog::Names. The form, line-list and
// result-list names are read as Latin-1 and must stay ASCII; the Japanese texts are read as UTF-8.
const ImportDialog::Names FileDialogNames{
    "TFileDialog",
    "〈利用者管理〉　ファイルを利用して利用者を登録する",
    "LBkari",
    "CBkekka",
    "解除",
    "ファイルを利用して登録",
    2,
};

constexpr int MypageColumnWidth = 128;

// The index is the item number and also the item's column in SGtaiou. Entry 0 is a blank for the
// heading column, so reordering the entries would put headings over the wrong mapping numbers.
const char* const ItemNames[RegistrationItemCount + 1] = {
    "", "利用者ID", "氏名", "氏名ヨミ", "学年・所属", "組", "席", "住所", "連絡先", "マイページアカウント"};

} // namespace

// The base constructor has already made the line list, grid, Bcan and Bsavelog that these steps
// adjust. FormCreate comes last because it ends in finishCreate, which records the grid's column
// widths, including the wider last column.
TFileDialog::TFileDialog(const ImportHost& host, QWidget* parent)
    : ImportDialog(FileDialogNames, host, parent)
{
    buildKindAndFile();
    buildLineAndItemHints();
    buildOptionsAndStart();
    FormCreate();
}

void TFileDialog::buildKindAndFile()
{
    foundation::fittedLabel(this, QStringLiteral("①登録する利用者種別を指定して下さい。"), 12, 12);
    CBusersyubetu =
        foundation::place(new QComboBox(this), QRect(12, 34, 140, 24), QStringLiteral("CBusersyubetu"));
    // kind() casts the index to RegistrationKind, so the order of these four entries must match
    // the enum's values 0 to 3.
    CBusersyubetu->addItems({QStringLiteral("生徒"), QStringLiteral("職員"), QStringLiteral("一般"),
                             QStringLiteral("ファイルで指定")});
    CBusersyubetu->setToolTip(QStringLiteral("利用者種別は、「生徒」「職員」「一般」の３区分があります。"));
    connect(CBusersyubetu, &QComboBox::activated, this, [this] { CBusersyubetuClick(); });

    // Grade and year sit in one container, so that CBusersyubetuClick can show or hide them
    // together.
    Pgakunen = foundation::place(new QWidget(this), QRect(160, 30, 300, 34), QStringLiteral("Pgakunen"));
    foundation::fittedLabel(Pgakunen, QStringLiteral("登録する：学年"), 0, 8);
    CBgakunen = foundation::place(new QComboBox(Pgakunen), QRect(90, 4, 70, 24), QStringLiteral("CBgakunen"));
    foundation::fittedLabel(Pgakunen, QStringLiteral("入学年度："), 170, 8);
    Enendo = foundation::edit(Pgakunen, QStringLiteral("Enendo"), QRect(236, 4, 56, 22));
    for (QWidget* w : {static_cast<QWidget*>(CBgakunen), static_cast<QWidget*>(Enendo)})
        w->setToolTip(QStringLiteral("登録する学年と入学年度の対応を確認して下さい。"));
    connect(CBgakunen, &QComboBox::activated, this, [this] { CBgakunenClick(); });

    foundation::fittedLabel(this, QStringLiteral("②利用者ファイルを読み込みます。"), 12, 72);
    Bfile = foundation::button(this, QStringLiteral("ファイルを選択"), QRect(12, 92, 120, 28),
                               QStringLiteral("Bfile"));
    Bfile->setToolTip(
        QStringLiteral("名前データを含むファイルをドライブにセットして、このボタンをクリックして下さい。"));
    connect(Bfile, &QPushButton::clicked, this, &TFileDialog::BfileClick);
}

void TFileDialog::buildLineAndItemHints()
{
    foundation::fittedLabel(
        this, QStringLiteral("③次のリストボックスから、登録に使用する先頭データをクリックして下さい。"), 12,
        126);
    foundation::fittedLabel(
        this,
        QStringLiteral("同様に、次のリストボックスから、登録に使用する最終データをクリックして下さい。"), 420,
        240);
    foundation::fittedLabel(
        this, QStringLiteral("※自動的に取得した最終データが正しければ、最終データの指定は必要ありません。"),
        420, 260);
    m_lineList->setToolTip(QStringLiteral("ファイルから読み込んだデータを表示します。更新対象の開始データと終"
                                          "了データを指定します。終了データが最終データの場合"
                                          "は、終了データを指定する必要はありません。"));

    foundation::fittedLabel(this, QStringLiteral("④登録に使用するデータ項目の対応を指定します。"), 12, 354);
    foundation::fittedLabel(
        this,
        QStringLiteral("１行目の項目名をクリックした直後に、３行目のデータからその項目に対応するデー"
                       "タをクリックして下さい。"),
        12, 372);
    foundation::fittedLabel(
        this, QStringLiteral("IDを指定して登録しない場合は、IDの対応を設定しないで下さい。"), 240, 478);
    for (int c = 1; c <= RegistrationItemCount; ++c)
        SGtaiou->item(0, c)->setText(QString::fromUtf8(ItemNames[c]));
    // The last item's heading is ten full-width characters, more than a column of the default width.
    SGtaiou->setColumnWidth(RegistrationItemCount, MypageColumnWidth);
    connect(SGtaiou, &QTableWidget::cellClicked, this, &TFileDialog::SGtaiouClick);
    Bcan->setToolTip(QStringLiteral(
        "設定した対応を取り消す場合は、左の設定グリッド２行目の、取り消したい「対応番号」をクリックし"
        "てから、このボタンをクリックします。"));
}

void TFileDialog::buildOptionsAndStart()
{
    CBv3 = foundation::place(new QCheckBox(QStringLiteral("V3形式利用者インポート"), this),
                             QRect(12, 506, 200, 22), QStringLiteral("CBv3"));
    connect(CBv3, &QCheckBox::clicked, this, &TFileDialog::CBv3Click);
    Lv3exp = foundation::fittedLabel(
        this,
        QStringLiteral(
            "DorvaV3."
            "2以前の利用者エクスポートデータを使用する場合は、③の作業の後に、チェックを付けて下さい。"),
        220, 508, QStringLiteral("Lv3exp"));

    foundation::fittedLabel(this, QStringLiteral("⑤登録する利用者に割り当てるIDの開始番号を指定してます。"),
                            12, 536);
    Estartid = foundation::edit(this, QStringLiteral("Estartid"), QRect(360, 532, 60, 22));
    Estartid->setToolTip(QStringLiteral("IDの末尾4桁の利用者番号を指定して下さい。（１～1999）"));
    // textChanged also fires for setText, so a number proposed by BfileClick reaches m_startNumber
    // as a typed one does. Until the first change the field is blank and m_startNumber is 1.
    connect(Estartid, &QLineEdit::textChanged, this, [this] { EstartidChange(); });
    foundation::fittedLabel(this, QStringLiteral("※現在の最終登録ID："), 430, 536);
    Llastid = foundation::fittedLabel(this, QStringLiteral("---"), 560, 536, QStringLiteral("Llastid"));

    CBuwagaki = foundation::place(new QCheckBox(QStringLiteral("既登録IDは上書きする"), this),
                                  QRect(12, 556, 180, 22), QStringLiteral("CBuwagaki"));
    CBuwagaki->setToolTip(QStringLiteral(
        "現在の登録ＩＤを無視して、今回の登録で上書きする場合にチェックを付けて下さい。（上書きするＩＤ"
        "に対する貸出し情報は残ります。)"));
    connect(CBuwagaki, &QCheckBox::clicked, this, &TFileDialog::CBuwagakiClick);
    foundation::fittedLabel(
        this,
        QStringLiteral("注意：チェックを付けると、登録開始IDから連番で上書き登録します。チェックを付"
                       "けないと、既登録IDを飛ばし"
                       "て登録します。"),
        200, 558);
    // Wider than the update dialog: the note above ends at 896, the hints right of the line list at
    // 888, with the margin of the left edge after them.
    resize(908, height());

    foundation::fittedLabel(this, QStringLiteral("⑥＜登録ボタン＞をクリックすると、作業を開始します。"), 12,
                            610);
    Btouroku = foundation::button(this, QStringLiteral("登　録"), QRect(380, 604, 100, 30),
                                  QStringLiteral("Btouroku"));
    Btouroku->setToolTip(QStringLiteral("現在の設定条件で、自動登録を開始します。"));
    connect(Btouroku, &QPushButton::clicked, this, &TFileDialog::BtourokuClick);
    // The base puts this button beside the result list; here it moves down to the row of the
    // register button.
    Bsavelog->move(660, 604);
}

void TFileDialog::FormCreate()
{
    const foundation::Session& s = foundation::session();
    // The grades end at the school's highest grade or MaxGrade, whichever is lower. Entry 0 is the
    // first grade, so the combo index is one less than the grade shown.
    for (int g = 1; g <= s.school.highestGrade && g <= MaxGrade; ++g)
        CBgakunen->addItem(QString::number(g) + QStringLiteral("年"));
    finishCreate();
}

// A combo box without a selection has index -1, which is bounded to 0 and so counts as the first
// kind.
RegistrationKind TFileDialog::kind() const
{
    return static_cast<RegistrationKind>(qBound(0, CBusersyubetu->currentIndex(), 3));
}

// Each activation goes back to the first kind and grade, while the loaded lines and the mapping
// stay. setCurrentIndex does not emit activated, so both handlers are called by hand; otherwise
// the year and the visible controls would not follow the reset.
void TFileDialog::FormActivate()
{
    CBusersyubetu->setCurrentIndex(0);
    CBgakunen->setCurrentIndex(0);
    CBgakunenClick();
    CBusersyubetuClick();
    ImportDialog::FormActivate();
}

// Only pupils need a grade and entrance year. The V3 choice is hidden when the file itself gives
// the kind.
void TFileDialog::CBusersyubetuClick()
{
    const RegistrationKind k = kind();
    Pgakunen->setVisible(k == RegistrationKind::Pupil);
    CBv3->setVisible(k != RegistrationKind::FromFile);
    Lv3exp->setVisible(k != RegistrationKind::FromFile);
}

// The year values hold two digits: 24 becomes "2024" in the field. Without a host function, or
// with an index outside the list (-1 in an empty combo included), the year field keeps its text.
void TFileDialog::CBgakunenClick()
{
    const int grade = CBgakunen->currentIndex();
    const SchoolYearValues year = m_host.schoolYear ? m_host.schoolYear() : SchoolYearValues{};
    if (grade < 0 || grade >= year.entranceYearOfGrade.size()) return;
    Enendo->setText(QString::number(2000 + year.entranceYearOfGrade[grade]));
}

void TFileDialog::BfileClick()
{
    if (!loadFile()) return;
    // The ID mapping of an earlier file must not carry over, since a mapped ID column can switch
    // the run to IDs from the file. The other items keep their mapping.
    setMappingNumber(ItemId, 0);
    setHint(QStringLiteral("開始データをクリック"));
    // With the kind given in the file there is no single kind to look up a last ID for, so
    // numbering is proposed from 1.
    if (kind() == RegistrationKind::FromFile) {
        Llastid->setText(QStringLiteral("---"));
        Estartid->setText(QStringLiteral("1"));
    } else {
        // The lookup takes the last two digits of a four-digit year: "2024" gives "24". The result
        // supplies both the ID shown and the start number proposed.
        const LastPatronNumber last = FindLastPatronNumber(
            kind(), Enendo->text().mid(2, 2), m_host.context ? m_host.context() : PatronContext{});
        Llastid->setText(last.shownId);
        Estartid->setText(QString::number(last.startNumber));
    }
    foundation::fitToText(Llastid);
}

void TFileDialog::SGtaiouClick(int row, int column)
{
    mappingClick(row, column);
}

// Each value is the file column, counted from 1, that feeds the item; 0 means that the item is not
// mapped.
RegistrationMapping TFileDialog::mapping() const
{
    RegistrationMapping m;
    for (int item = 1; item <= RegistrationItemCount; ++item)
        m[item] = mappingNumber(item);
    return m;
}

// The old mapping is emptied in both directions, so clearing the check leaves an empty mapping and
// does not bring back the one before. The preset is the one for the kind chosen at the moment of
// the click; a later change of kind does not apply another.
void TFileDialog::CBv3Click()
{
    for (int c = 1; c <= 10; ++c)
        setMappingNumber(c, 0);
    if (!CBv3->isChecked()) return;
    const RegistrationMapping preset = V3PresetMapping(kind());
    for (int item = 1; item <= RegistrationItemCount; ++item)
        setMappingNumber(item, preset[item]);
}

void TFileDialog::EstartidChange()
{
    m_startNumber = platform::cAtoi(Estartid->text());
}

// Shown on checking and on unchecking alike, because the choice changes which IDs the start number
// leads to.
void TFileDialog::CBuwagakiClick()
{
    foundation::Prompter::current().showMessage(
        QStringLiteral("⑤のID開始番号を確認して下さい。表示の番号以降のIDが割り当てられます。"));
}

void TFileDialog::BtourokuClick()
{
    RegistrationRequest r;
    r.kind = kind();
    r.yearText = Enendo->text();
    r.startNumber = m_startNumber;
    r.overwrite = CBuwagaki->isChecked();
    r.mapping = mapping();
    // IDs come from the file only if the ID item is mapped and the line last clicked has text in
    // that column. With the ID mapped to column 3, an empty cell in row 2, column 3 makes this
    // false.
    r.idsFromFile = r.mapping[ItemId] > 0 && !fieldCell(r.mapping[ItemId]).isEmpty();
    // Line numbers are the list's rows counted from 0, as LinesClick writes them.
    r.startLine = platform::cAtoi(Estartnum->text());
    r.endLine = platform::cAtoi(Eendnum->text());
    r.separator = m_separator;
    RegistrationSettings settings;
    if (m_host.context) settings.context = m_host.context();
    settings.variants = m_host.variants;
    // The whole result is kept for lastRun(); the list receives only its log, which replaces that
    // of the run before.
    m_lastRun = RegisterPatronsFromFile(m_lines, r, settings);
    setResultLines(m_lastRun.resultLog);
}

} // namespace patrons

/*
 * Builds the search panel's widgets and answers its clicks and Enter keys. Enter in the name field
 * fills the hit list, and a click on a hit fills the detail labels; Enter in the ID field goes
 * straight to the details. The kind boxes narrow the name search alone, and the first one also
 * decides whether a clicked hit gets its grade history. Key presses reach the handlers through the
 * event filter set on both fields.
 */
#include "patrons/forms/search/search_panel.h"

#include "foundation/forms/placement.h"
#include "foundation/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <tuple>

namespace patrons {

namespace {

// The hit list takes this width less 16, so 404, which leaves a margin of 8 on both sides.
constexpr int PanelWidth = 420;
// The last detail row starts at 438 and is 18 high, so it ends at 456; another row needs a taller
// panel.
constexpr int PanelHeight = 458;

// Qt gives Return and the keypad's Enter codes of their own; 13 is the plain carriage return, for
// a caller that passes a character code.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == 13;
}

} // namespace

// The host is copied, but its variants pointer is not owned: the dictionary has to outlive the
// panel.
PatronSearchPanel::PatronSearchPanel(const Host& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("Puskensaku"));
    setGeometry(400, 40, PanelWidth, PanelHeight);
    foundation::boxInColour(this, QStringLiteral("#eef4ff"));
    foundation::fittedLabel(this, QStringLiteral("◇利用者の検索◇"), 8, 6);

    foundation::fittedLabel(this, QStringLiteral("検索対象："), 8, 32, QStringLiteral("Label50"));
    auto* kinds = foundation::place(new QWidget(this), QRect(84, 28, 240, 24), QStringLiteral("Panel1"));
    kinds->setToolTip(QStringLiteral("検索対象の利用者にチェックを付けて下さい。"));
    const char* names[3] = {"CBken0", "CBken1", "CBken2"};
    const char* texts[3] = {"生徒", "職員", "一般"};
    QCheckBox** boxes[3] = {&CBken0, &CBken1, &CBken2};
    // The index picks name, caption and member together, so the three arrays must keep one order.
    // The boxes start at x 4, 76 and 148; the last ends at 214, inside the 240 of Panel1.
    for (int i = 0; i < 3; ++i) {
        auto* box = foundation::place(new QCheckBox(QString::fromUtf8(texts[i]), kinds),
                                      QRect(4 + 72 * i, 2, 66, 20), QString::fromLatin1(names[i]));
        box->setChecked(true);
        // The clicked signal comes from the user and not from setChecked, so the handler, which
        // needs Eusname, cannot run before that field exists below.
        connect(box, &QCheckBox::clicked, this, &PatronSearchPanel::CBken0Click);
        *boxes[i] = box;
    }

    foundation::fittedLabel(this, QStringLiteral("利用者名："), 8, 62, QStringLiteral("Label45"));
    Eusname = foundation::edit(this, QStringLiteral("Eusname"), QRect(84, 58, 220, 24));
    Eusname->setToolTip(
        QStringLiteral("利用者名(姓のみ・名のみ・姓＋名）で検索します。姓名を入力する時は、姓と名"
                       "の間にスペースを入れて下さい。"));
    foundation::fittedLabel(this, QStringLiteral("エンター"), 310, 62, QStringLiteral("Label51"));
    foundation::fittedLabel(this, QStringLiteral("利用者ID："), 8, 92, QStringLiteral("Label46"));
    Eusid = foundation::edit(this, QStringLiteral("Eusid"), QRect(84, 88, 140, 24));
    Eusid->setToolTip(QStringLiteral("りようしゃをＩＤ番号（10桁標準形式）で検索します。"));
    Eusid->setAttribute(Qt::WA_InputMethodEnabled, false); // IDs are typed without the input method
    foundation::fittedLabel(this, QStringLiteral("エンター"), 230, 92, QStringLiteral("Label52"));
    // Without these filters Enter in either field would start no search.
    Eusname->installEventFilter(this);
    Eusid->installEventFilter(this);

    foundation::fittedLabel(this, QStringLiteral("該当者一覧："), 8, 120, QStringLiteral("Label48"));
    LBkensakudata = foundation::place(new QListWidget(this), QRect(8, 138, PanelWidth - 16, 118),
                                      QStringLiteral("LBkensakudata"));
    LBkensakudata->setToolTip(
        QStringLiteral("表示された利用者から、該当の利用者を選んで、クリックして下さい。"));
    connect(LBkensakudata, &QListWidget::itemClicked, this, [this] { LBkensakudataClick(); });
    Luskenagain =
        foundation::clickLink(this, QStringLiteral("再検索"), 8, 262, QStringLiteral("Luskenagain"));
    LclosePus = foundation::clickLink(this, QStringLiteral("このパネルを閉じる"), 290, 262,
                                      QStringLiteral("LclosePus"));
    connect(Luskenagain, &ClickLabel::clicked, this, &PatronSearchPanel::LuskenagainClick);
    connect(LclosePus, &ClickLabel::clicked, this, &PatronSearchPanel::LclosePusClick);
    buildDetails();
    // A child that is not hidden explicitly appears together with its parent; this keeps the panel
    // closed until N27Click finds it hidden.
    hide();
}

// Details: a caption beside each value label.
void PatronSearchPanel::buildDetails()
{
    // Captions start at left or right. The widest values end at x 412: 116 + 296 for the two
    // names, 70 + 342 for the full-width rows.
    const int left = 8, right = 214, wide = PanelWidth - 124, half = 120;
    foundation::fittedLabel(this, QStringLiteral("氏名："), left, 290);
    Lusname = foundation::fixedLabel(this, QString(), QRect(116, 290, wide, 18), QStringLiteral("Lusname"));
    foundation::fittedLabel(this, QStringLiteral("氏名（異字体）："), left, 310);
    Lusname2 = foundation::fixedLabel(this, QString(), QRect(116, 310, wide, 18), QStringLiteral("Lusname2"));
    foundation::fittedLabel(this, QStringLiteral("種別："), left, 330);
    Lussyubetu =
        foundation::fixedLabel(this, QString(), QRect(70, 330, half, 18), QStringLiteral("Lussyubetu"));
    foundation::fittedLabel(this, QStringLiteral("状態："), right, 330);
    Lusstate = foundation::fixedLabel(this, QString(), QRect(276, 330, half, 18), QStringLiteral("Lusstate"));
    foundation::fittedLabel(this, QStringLiteral("所　属："), left, 352);
    Lussyozoku =
        foundation::fixedLabel(this, QString(), QRect(70, 352, 140, 18), QStringLiteral("Lussyozoku"));
    foundation::fittedLabel(this, QStringLiteral("詳細："), right, 352);
    CBgcn = foundation::place(new QComboBox(this), QRect(276, 348, 136, 24), QStringLiteral("CBgcn"));
    CBgcn->setToolTip(QStringLiteral("年度ごとの年組席を表示します。"));
    foundation::fittedLabel(this, QStringLiteral("ＩＤ："), left, 378);
    Lusid = foundation::fixedLabel(this, QString(), QRect(70, 378, half + 20, 18), QStringLiteral("Lusid"));
    foundation::fittedLabel(this, QStringLiteral("旧 ID："), right, 378);
    Lusoldid = foundation::fixedLabel(this, QString(), QRect(276, 378, half, 18), QStringLiteral("Lusoldid"));
    foundation::fittedLabel(this, QStringLiteral("住　所："), left, 398);
    Lusadrs = foundation::fixedLabel(this, QString(), QRect(70, 398, PanelWidth - 78, 18),
                                     QStringLiteral("Lusadrs"));
    foundation::fittedLabel(this, QStringLiteral("連絡先："), left, 418);
    Lusrenraku = foundation::fixedLabel(this, QString(), QRect(70, 418, PanelWidth - 78, 18),
                                        QStringLiteral("Lusrenraku"));
    foundation::fittedLabel(this, QStringLiteral("情　報："), left, 438);
    Lusinfo = foundation::fixedLabel(this, QString(), QRect(70, 438, PanelWidth - 78, 18),
                                     QStringLiteral("Lusinfo"));
}

// Read anew at each name search, so a changed box counts from the next Enter and does not refilter
// the hits already listed.
QString PatronSearchPanel::kindFilter() const
{
    return KindFilterOf(CBken0->isChecked(), CBken1->isChecked(), CBken2->isChecked());
}

void PatronSearchPanel::clearDetails()
{
    for (QLabel* l :
         {Lusname, Lussyozoku, Lussyubetu, Lusstate, Lusid, Lusoldid, Lusadrs, Lusrenraku, Lusname2, Lusinfo})
        l->clear();
}

// Both search paths end here, so a hit from the list and a patron found by ID fill the same
// labels.
void PatronSearchPanel::showDetails(const PatronDetails& d)
{
    Lusname->setText(d.name);
    Lussyubetu->setText(d.kind);
    Lusstate->setText(d.state);
    Lussyozoku->setText(d.affiliation);
    Lusid->setText(d.id);
    Lusoldid->setText(d.oldId);
    Lusadrs->setText(d.address);
    Lusrenraku->setText(d.contact);
    Lusname2->setText(d.entered);
}

// The kind boxes keep their state, so the chosen kinds survive closing and searching again.
void PatronSearchPanel::ClearSearchPanel()
{
    LBkensakudata->clear();
    clearDetails();
    Eusname->clear();
    Eusid->clear();
}

// Switches the panel between open and closed. Both fields are emptied either way; raise() lifts
// the panel above sibling widgets that overlap it.
void PatronSearchPanel::N27Click()
{
    Eusid->clear();
    Eusname->clear();
    Lussyozoku->clear();
    if (isHidden()) {
        show();
        raise();
        Eusname->setFocus();
    } else {
        ClearSearchPanel();
        hide();
    }
}

void PatronSearchPanel::LclosePusClick()
{
    ClearSearchPanel();
    hide();
}

void PatronSearchPanel::EusnameKeyPress(int key)
{
    if (!isEnter(key)) return;
    // The mode is read at each search, so switching it takes effect without rebuilding the panel.
    // While it is off, the search gets a null dictionary.
    const bool variants = foundation::session().lending.variantMode;
    QStringList lines;
    const NameSearch result =
        SearchPatronsByName(Eusname->text(), kindFilter(), lines, variants ? m_host.variants : nullptr);
    // The panel closes here without being cleared; the typed name goes when N27Click next opens
    // it.
    if (result == NameSearch::IndexMissing) {
        hide();
        return;
    }
    // An empty search text leaves the earlier hits standing, while any other result replaces them,
    // even with no lines.
    if (result == NameSearch::EmptyText) return;
    LBkensakudata->clear();
    LBkensakudata->addItems(lines);
}

// Shared by all three boxes. It starts no search itself; with the focus back in the name field,
// Enter searches with the new kinds.
void PatronSearchPanel::CBken0Click()
{
    Eusname->setFocus();
}

void PatronSearchPanel::LBkensakudataClick()
{
    const QListWidgetItem* item = LBkensakudata->currentItem();
    // A Ctrl+click can deselect the current item, and then the details stay as they are.
    if (!item || !item->isSelected()) return;
    clearDetails();
    // The row's text is all that is handed on about the hit, so rows must stay as the search wrote
    // them. Calling an empty std::function would throw, hence the empty list in its place.
    showDetails(DetailsOfHit(item->text(), m_host.affiliations ? m_host.affiliations() : QStringList()));
    CBgcn->clear();
    if (CBken0->isChecked()) {
        // The ID is read back from Lusid, so showDetails has to run first.
        QStringList years;
        // A patron that is not a pupil with a file shows no grades.
        std::ignore = ShowGradeHistory(Lusid->text(), years);
        CBgcn->addItems(years);
    }
}

// The kind boxes play no part here. List and details are emptied before the search, so one that
// finds nothing leaves both blank, with the typed ID kept for correction.
void PatronSearchPanel::EusidKeyPress(int key)
{
    if (!isEnter(key)) return;
    LBkensakudata->clear();
    clearDetails();
    PatronDetails details;
    if (SearchPatronById(Eusid->text(), details) == IdSearch::Shown) showDetails(details);
}

void PatronSearchPanel::LuskenagainClick()
{
    ClearSearchPanel();
    Eusname->setFocus();
}

bool PatronSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come before the cast, as only key events are QKeyEvent objects.
    if ((watched == Eusname || watched == Eusid) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnter(key)) {
            if (watched == Eusname)
                EusnameKeyPress(key);
            else
                EusidKeyPress(key);
            // Returning true ends the event here: neither the field nor a parent widget sees the
            // Enter. Other keys go on to the field as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace patrons

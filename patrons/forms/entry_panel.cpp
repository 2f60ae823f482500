/*
 * Runs the panel in which a patron of one fixed kind is edited or created. The constructor builds
 * the fields of that kind and fills the focus targets and clearing lists, so most shared methods
 * need not ask for the kind. Text comes in from a list row or an offered ID. A save hands
 * SavePatronEntry the ID and two callbacks; its outcome then updates the list and name state that
 * the panel shares with the window, and either hides the panel or proposes the next ID. Fields a
 * kind does not have are tested for null where kinds share code.
 */
#include "patrons/forms/entry_panel.h"

#include "foundation/forms/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "patrons/entry_save.h"
#include "patrons/forms/window_state.h"
#include "patrons/patron_folders.h"
#include "platform/atoi.h"

#include "foundation/features/main_form_features.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace patrons {

using foundation::Prompter;
using foundation::session;

namespace {

// The highest serial ProposeNextFreeId tries; the bound itself is still tried.
constexpr int FreeIdBound = 2001;
const QRect kSaveRect(684, 20, 110, 32);

QString saveText()
{
    return QStringLiteral("更新･登録");
}

const char* panelName(PatronKind kind)
{
    // Pupil leaves the switch for the last return, which also gives the function a result on the
    // path after the switch.
    switch (kind) {
    case PatronKind::Staff:
        return "Ptouroku2";
    case PatronKind::General:
        return "Ptouroku3";
    case PatronKind::Pupil:
        break;
    }
    return "Ptouroku1";
}

} // namespace

PatronEntryPanel::PatronEntryPanel(PatronKind kind, PatronWindowState& state, const QRect& geometry,
                                   QWidget* parent)
    : QWidget(parent), m_kind(kind), m_state(state)
{
    setObjectName(QString::fromLatin1(panelName(kind)));
    setGeometry(geometry);
    setAutoFillBackground(true);
    // Enter moves on, as the panel's order says.
    m_enter = new foundation::FocusNextOnEnter(this);
    // The order matters: the builders add their pairs to m_enter, which must exist by now, and
    // create m_save, which is connected after them.
    switch (kind) {
    case PatronKind::Pupil:
        buildPupil();
        break;
    case PatronKind::Staff:
        buildStaff();
        break;
    case PatronKind::General:
        buildGeneral();
        break;
    }
    connect(m_save, &QPushButton::clicked, this, &PatronEntryPanel::saveClick);
    // Stays hidden until showRow, offerFolderId or offerNewId shows it.
    hide();
}

void PatronEntryPanel::buildPupil()
{
    foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
    foundation::fittedLabel(this, QStringLiteral("学年"), 128, 6);
    foundation::fittedLabel(this, QStringLiteral("組"), 178, 6);
    foundation::fittedLabel(this, QStringLiteral("席"), 278, 6);
    foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 328, 6);
    m_id = foundation::edit(this, QStringLiteral("Eid"), QRect(8, 24, 112, 24));
    m_grade = foundation::edit(this, QStringLiteral("Enen"), QRect(128, 24, 42, 24));
    m_class = foundation::edit(this, QStringLiteral("Ekumi"), QRect(178, 24, 92, 24));
    m_seat = foundation::edit(this, QStringLiteral("Eseki"), QRect(278, 24, 42, 24));
    m_name = foundation::edit(this, QStringLiteral("Ename"), QRect(328, 24, 220, 24));
    m_pupilChoice =
        foundation::place(new QComboBox(this), QRect(556, 24, 120, 24), QStringLiteral("CBseitoS"));
    m_save = foundation::button(this, saveText(), kSaveRect, QStringLiteral("Badd"));
    // Lets eventFilter see the class field lose the focus, which starts the digit check in
    // EkumiExit.
    m_class->installEventFilter(this);
    m_enter->addPair(m_id, m_grade);
    m_enter->addPair(m_grade, m_class);
    m_enter->addPair(m_class, m_seat);
    m_enter->addPair(m_seat, m_name);
    m_enter->addPair(m_name, m_save);
    m_folderFocus = m_newFocus = m_grade;
    // After a creation the entry goes on at the seat, because clearAfterCreate leaves grade and
    // class filled for the next pupil.
    m_createdFocus = m_seat;
    m_cancelled = {m_id, m_grade, m_class, m_seat, m_name};
    m_noFreeId = {m_id, m_grade, m_class, m_seat};
    // The list above leaves out the name field, so ProposeNextFreeId leaves the name state alone
    // too when it finds no free ID.
    m_noFreeIdForgetsName = false;
    m_noFreeIdEvent = "108";

    // The class-name chooser stands beside the panel, on the window.
    Pclassname =
        foundation::plainPanel(parentWidget(), QStringLiteral("Pclassname"), QRect(10, 496, 420, 34));
    foundation::fittedLabel(Pclassname, QStringLiteral("クラス名"), 6, 8);
    CBclname =
        foundation::place(new QComboBox(Pclassname), QRect(70, 4, 200, 24), QStringLiteral("CBclname"));
    auto* setClass = foundation::button(Pclassname, QStringLiteral("クラス名設定"), QRect(280, 2, 130, 28),
                                        QStringLiteral("Bsetclass"));
    setClass->setToolTip(QStringLiteral("クラス名の設定メニューを呼び出します。"));
    Pclassname->hide();
    // The activated signal comes from a user's choice, not from code, so refilling the box in
    // setClassNames does not overwrite the class field.
    connect(CBclname, &QComboBox::activated, this, [this](int) { CBclnameClick(); });
    connect(setClass, &QPushButton::clicked, this, &PatronEntryPanel::BsetclassClick);
}

void PatronEntryPanel::buildStaff()
{
    foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
    foundation::fittedLabel(this, QStringLiteral("所属"), 128, 6);
    foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 336, 6);
    m_id = foundation::edit(this, QStringLiteral("Eid2"), QRect(8, 24, 112, 24));
    m_affiliation =
        foundation::place(new QComboBox(this), QRect(128, 24, 200, 24), QStringLiteral("CBkyouka"));
    m_name = foundation::edit(this, QStringLiteral("Ename2"), QRect(336, 24, 220, 24));
    m_save = foundation::button(this, saveText(), kSaveRect, QStringLiteral("Badd2"));
    m_enter->addPair(m_id, m_affiliation);
    m_enter->addPair(m_name, m_save);
    // Takes the place of an Enter pair from affiliation to name. As activated reports a user's
    // choice, the setCurrentIndex calls in this class do not move the focus.
    connect(m_affiliation, &QComboBox::activated, this, [this](int) { m_name->setFocus(); });
    m_folderFocus = m_affiliation;
    // Here the two offers differ: an ID offered for a folder starts at the affiliation, a new ID
    // or the one after a creation starts at the name, with the affiliation kept.
    m_newFocus = m_createdFocus = m_name;
    m_cancelled = {m_name};
    m_noFreeId = {m_id, m_name};
    m_noFreeIdEvent = "109";
}

void PatronEntryPanel::buildGeneral()
{
    foundation::fittedLabel(this, QStringLiteral("ＩＤ"), 8, 6);
    foundation::fittedLabel(this, QStringLiteral("氏名（姓と名の間に空白）"), 128, 6);
    foundation::fittedLabel(this, QStringLiteral("郵便番号"), 356, 6);
    foundation::fittedLabel(this, QStringLiteral("住所"), 8, 50);
    foundation::fittedLabel(this, QStringLiteral("連絡先"), 428, 50);
    m_id = foundation::edit(this, QStringLiteral("Eid3"), QRect(8, 24, 112, 24));
    m_name = foundation::edit(this, QStringLiteral("Ename3"), QRect(128, 24, 220, 24));
    m_postcode = foundation::edit(this, QStringLiteral("Eyuubin"), QRect(356, 24, 90, 24));
    m_postcodeButton =
        foundation::button(this, QStringLiteral("変換"), QRect(452, 22, 60, 28), QStringLiteral("Bpost"));
    m_address = foundation::edit(this, QStringLiteral("Eadrs"), QRect(50, 66, 370, 24));
    m_contact = foundation::edit(this, QStringLiteral("Etel"), QRect(480, 66, 190, 24));
    m_save = foundation::button(this, saveText(), kSaveRect, QStringLiteral("Badd3"));
    m_enter->addPair(m_id, m_name);
    m_enter->addPair(m_name, m_postcode);
    // No pair starts at the postcode, since BpostClick picks the next field from the result of the
    // lookup.
    m_enter->addPair(m_address, m_contact);
    m_enter->addPair(m_contact, m_save);
    // Enter in the postcode field looks it up.
    m_postcode->installEventFilter(this);
    connect(m_postcodeButton, &QPushButton::clicked, this, &PatronEntryPanel::BpostClick);
    m_folderFocus = m_newFocus = m_createdFocus = m_name;
    m_cancelled = {m_name, m_address};
    m_noFreeId = {m_id, m_postcode, m_address, m_contact, m_name};
    m_noFreeIdEvent = "110";
}

// Fills the fields from the list's cells; it neither reads the patron file nor touches the window
// state.
void PatronEntryPanel::showRow(const PatronList& list, int row)
{
    switch (m_kind) {
    case PatronKind::Staff:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        // The grade cell of staff holds an index into the affiliation box. With five entries "3"
        // selects the fourth, while "5" or "-1" is out of range and leaves nothing selected.
        if (const int p = platform::cAtoi(list.cell(row, ColGrade)); p >= 0 && p < m_affiliation->count())
            m_affiliation->setCurrentIndex(p);
        else
            m_affiliation->setCurrentIndex(-1);
        show();
        break;
    case PatronKind::General:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        // In the rows of general users the state column carries the address. The postcode has no
        // cell here, so its field keeps what it held.
        m_address->setText(list.cell(row, ColState));
        m_contact->setText(list.cell(row, ColContact));
        show();
        break;
    case PatronKind::Pupil:
        m_id->setText(list.cell(row, ColId));
        m_name->setText(list.cell(row, ColName));
        m_grade->setText(list.cell(row, ColGrade));
        m_class->setText(list.cell(row, ColClass));
        m_seat->setText(list.cell(row, ColSeat));
        show();
        // Adds the filled history cells, up to column 28 inclusive, to what the box already holds;
        // without clearHistory before it, the entries of the row shown earlier would remain.
        for (int c = ColFirstHistory; c <= 28; ++c)
            if (!list.cell(row, c).isEmpty()) m_pupilChoice->addItem(list.cell(row, c));
        break;
    }
}

// Reads the fields as they stand. The name goes out twice, because collect may have put the field
// into standard characters: v.name is the field's text, enteredName the form kept from before that
// replacement.
EntryValues PatronEntryPanel::values(const QString& enteredName) const
{
    EntryValues v;
    v.kind = m_kind;
    v.name = m_name->text();
    v.enteredName = enteredName;
    switch (m_kind) {
    case PatronKind::Pupil:
        v.grade = m_grade->text();
        v.classText = m_class->text();
        v.seat = m_seat->text();
        break;
    case PatronKind::Staff:
        v.affiliation = m_affiliation->currentText();
        break;
    case PatronKind::General:
        v.address = m_address->text();
        v.contact = m_contact->text();
        break;
    }
    return v;
}

void PatronEntryPanel::clearAfterUpdate()
{
    // One list serves all three kinds; the fields this panel did not build are passed over.
    for (QLineEdit* e : {m_id, m_grade, m_class, m_seat, m_name, m_postcode, m_address, m_contact})
        if (e) e->clear();
    if (m_affiliation) m_affiliation->setCurrentIndex(-1);
}

// Keeps the ID, because ProposeNextFreeId counts on from it, and keeps grade, class and
// affiliation for the next patron.
void PatronEntryPanel::clearAfterCreate()
{
    for (QLineEdit* e : {m_seat, m_name, m_postcode, m_address, m_contact})
        if (e) e->clear();
}

// For the pupil panel: the box filled here is created in buildPupil.
void PatronEntryPanel::setClassNames(const QStringList& entries)
{
    CBclname->clear();
    CBclname->addItems(entries);
}

// For the staff panel: the box filled here is created in buildStaff. Clearing it also drops the
// selection, so a row must be shown after this, not before.
void PatronEntryPanel::setAffiliations(const QStringList& entries)
{
    m_affiliation->clear();
    m_affiliation->addItems(entries);
}

QStringList PatronEntryPanel::affiliations() const
{
    QStringList entries;
    for (int i = 0; i < m_affiliation->count(); ++i)
        entries << m_affiliation->itemText(i);
    return entries;
}

void PatronEntryPanel::clearHistory()
{
    if (m_pupilChoice) m_pupilChoice->clear();
}

// Differs from offerNewId only in the field that gets the focus. The panel is shown first so that
// the field can take the focus at once.
void PatronEntryPanel::offerFolderId(const QString& id)
{
    m_id->setText(id);
    show();
    m_folderFocus->setFocus();
}

void PatronEntryPanel::offerNewId(const QString& id)
{
    m_id->setText(id);
    show();
    m_newFocus->setFocus();
}

// The chooser is a child of the window, not of this panel, so hiding the panel leaves it standing;
// its visibility is settled here from the folder's kind and the session's setting.
void PatronEntryPanel::showClassNamesFor(PatronKind folderKind)
{
    if (!Pclassname) return;
    Pclassname->hide();
    if (folderKind == PatronKind::Pupil) Pclassname->setVisible(session().lending.classNamesInUse);
}

// Empties the fields listed for the kind and hides the panel; the loaded ID and the name state of
// the window stay as they are.
void PatronEntryPanel::cancel()
{
    for (QLineEdit* e : std::as_const(m_cancelled))
        e->clear();
    if (m_affiliation) m_affiliation->setCurrentIndex(-1);
    hide();
}

// ---- the save ----

// An update when the ID is a listed patron of the open folder, else a new patron file. The fields
// are read once the checks pass and the lock is held.
void PatronEntryPanel::saveClick()
{
    EntrySave save;
    save.kind = m_kind;
    save.folderName = m_state.folderName;
    save.id = m_id->text();
    if (m_grade) save.gradeText = m_grade->text();
    save.typedName = m_name->text();
    // The loaded bytes belong to the loaded ID. If another ID was typed, they would describe a
    // different patron's file, so they are left out.
    if (save.id == m_state.loadedId) save.loadedBytes = m_state.loadedBytes;
    save.listedRow = [this](const QString& id) { return m_state.rowOfId(id); };
    // Handed over as a call, not as values: collect rewrites fields and name state, which must not
    // happen to an entry the checks refuse.
    save.values = [this] { return collect(); };
    const EntrySaveOutcome out = SavePatronEntry(save);
    switch (out.result) {
    case EntrySaveResult::BadGrade:
        if (m_grade) m_grade->setFocus();
        return;
    case EntrySaveResult::Updated:
        // The file has changed, so the loaded bytes are out of date; without its ID they no longer
        // go along with a save of this patron.
        m_state.loadedId.clear();
        if (RefreshListedRow(m_state.list, out.row, m_kind, save.id, out.values, m_state.expectedGrade))
            Q_EMIT gradeBehindSaved();
        Q_EMIT listChanged();
        clearAfterUpdate();
        m_state.clearNameState();
        hide();
        return;
    case EntrySaveResult::Created:
        // The file is saved; a list whose rows are all taken has none to show it in.
        std::ignore = AppendPatronRow(m_state.list, m_kind, listedEntryOf(save.id, out.values));
        Q_EMIT listChanged();
        clearAfterCreate();
        m_state.clearNameState();
        // On false the panel has been hidden and its fields emptied, so no field is given the
        // focus.
        if (ProposeNextFreeId()) m_createdFocus->setFocus();
        return;
    // With other outcomes the panel stays open and keeps its text for another try.
    default:
        return;
    }
}

EntryValues PatronEntryPanel::collect()
{
    const bool pupil = m_kind == PatronKind::Pupil;
    // The name as entered stays what it was unless the name was edited.
    if (m_state.nameEdited(m_name->text()) || m_state.enteredName.isEmpty()) {
        m_state.enteredName = pupil ? NormalizeNameSpaces(m_name->text()) : m_name->text();
        m_name->setText(m_state.enteredName);
    }
    // The stored name is in standard characters whenever the mode is on, edited or not.
    if (session().lending.variantMode)
        m_name->setText(m_state.variants.ReplaceVariantCharacters(m_name->text()));
    // Another try after a failed write keeps the name as entered.
    m_state.loadedName = m_name->text();
    m_state.nameFromRow = true;
    // The class field is read as a number and rewritten with the label for that number; this has
    // to come before values reads the field.
    if (pupil && session().classes.available())
        m_class->setText(foundation::ClassLabelByNumber(platform::cAtoi(m_class->text())));
    Q_EMIT entryStarted();
    // Read last, so the values carry the name and class as rewritten above.
    return values(m_state.enteredName);
}

// Counts upward from the ID in the field and takes the first serial not in use; gaps below it are
// not looked for. On success the field holds the new ID. Otherwise it says so, logs it, empties
// the listed fields and hides the panel.
bool PatronEntryPanel::ProposeNextFreeId()
{
    const QString id = m_id->text();
    const QString prefix = id.left(id.size() - 4);
    // An ID ending in 0041 starts the search at 42. One ending in 2001 gives 2002, which is past
    // the bound, so the loop does not run and the message follows.
    for (int n = platform::cAtoi(id.right(4)) + 1; n <= FreeIdBound; ++n) {
        // Adding 10000 keeps the leading zeros: 42 becomes 10042, whose last four digits are
        // "0042".
        const QString candidate = prefix + QString::number(n + 10000).right(4);
        if (!patronIdTaken(m_state.folderPath(), candidate)) {
            m_id->setText(candidate);
            return true;
        }
    }
    Prompter::current().showMessage(QStringLiteral("登録できる空きＩＤが見つかりませんでした！"));
    foundation::WriteOperationLog(7, QString::fromLatin1(m_noFreeIdEvent), QStringLiteral("708"),
                                  QStringLiteral("登録可能空きID不在"), QStringLiteral("－"));
    for (QLineEdit* e : std::as_const(m_noFreeId))
        e->clear();
    // Goes back to the first affiliation, unlike cancel, which selects none; an empty box gets -1.
    if (m_affiliation) m_affiliation->setCurrentIndex(m_affiliation->count() > 0 ? 0 : -1);
    if (m_noFreeIdForgetsName) m_state.clearNameState();
    hide();
    return false;
}

// ---- the class field and the postcode ----

void PatronEntryPanel::CBclnameClick()
{
    m_class->setText(CBclname->currentText());
    m_seat->setFocus();
}

void PatronEntryPanel::EkumiExit()
{
    // Accepts the ASCII digits 0 to 9 alone: "12" stays, while "1a" or a full-width "３" empties
    // the field and brings the focus back. An empty field passes, so it can be left.
    const QString text = m_class->text();
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            m_class->clear();
            m_class->setFocus();
            return;
        }
}

void PatronEntryPanel::BsetclassClick()
{
    // A program that does not start is said and leaves the class list as it was.
    std::ignore = foundation::CallProgramAndWait(
        QStringLiteral("lv41kobetuenv.exe"), QStringLiteral("18 7"), QStringLiteral("119"),
        [this] {
            // The session's entries are reloaded first, since the chooser is filled from them.
            foundation::LoadClassNames();
            setClassNames(session().classes.entries);
        },
        QStringLiteral("lv41kobetuenv.exe 187 ／クラス名設定"));
}

// Gives 0 when the address was filled in, the negative code of postcodeDigits when the text is
// refused, and -3 when the program did not start or ended with an error. On a negative result the
// address and postcode fields are unchanged.
int PatronEntryPanel::LookupPostcode(const QString& postcode)
{
    QString digits;
    const int check = postcodeDigits(postcode, digits);
    if (check < 0) return check;
    // The clipboard holds an address only when the program ran to its end without an error; one
    // that did not start was said.
    int status = -1;
    if (foundation::RunProgramToItsEnd(QStringLiteral("zipfinder.exe"), digits, &status) !=
        foundation::CallResult::Started)
        return -3;
    if (status != 0) {
        Prompter::current().showMessage(QStringLiteral("郵便番号から住所を求められませんでした。"));
        return -3;
    }
    m_clipboardBuffer.clear();
    m_clipboardBuffer = QGuiApplication::clipboard()->text();
    // The pasted text goes into a key line: no line break, comma or blank may come with it.
    m_address->setText(m_postcode->text() + QChar(0x3000) + cleanKeyValue(m_clipboardBuffer));
    // The postcode now stands at the front of the address, before a full-width space, so its own
    // field is emptied.
    m_postcode->clear();
    m_clipboardBuffer.clear();
    return 0;
}

void PatronEntryPanel::BpostClick()
{
    // After an address was found the contact comes next; -1 returns to the postcode, and other
    // failures go to the address so that it can be typed by hand.
    const int r = LookupPostcode(m_postcode->text());
    (r == 0 ? m_contact : r == -1 ? m_postcode : m_address)->setFocus();
}

void PatronEntryPanel::EyuubinKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) BpostClick();
}

bool PatronEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not held back here: the field still handles its own loss of focus.
    if (watched == m_class && event->type() == QEvent::FocusOut) EkumiExit();
    if (watched == m_postcode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EyuubinKeyPress(key);
            // Ends the key press here, so the field itself does not handle Enter after the lookup
            // has set the focus.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace patrons

/*
 * Shows the staff list beside an editable grid and moves one member's timetable at a time between
 * the grid and its file. A click in the list clears the grid, loads that member's cells and puts
 * the name into Lname; BsaveClick later writes the grid under the name in Lname, not under the
 * list selection. Changes to the list live only in LBtantousya until BsavetantousyaClick or
 * BdelClick writes it as a whole. The event filter supplies the hover explanations, and
 * TodayDelegate asks the dialog for today's column whenever it paints a cell.
 */
#include "clock/forms/timetable_dialog.h"

#include "foundation/forms/placement.h"

#include "foundation/forms/layout_room.h"
#include "foundation/prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace tokei {

namespace {
const QString kPeriodHeadings[8] = {QStringLiteral("１時限目"), QStringLiteral("２時限目"),
                                    QStringLiteral("３時限目"), QStringLiteral("４時限目"),
                                    QStringLiteral("５時限目"), QStringLiteral("６時限目"),
                                    QStringLiteral("７時限目"), QStringLiteral("８時限目")};
const QString kDayHeadings[6] = {QStringLiteral("月曜日"), QStringLiteral("火曜日"),
                                 QStringLiteral("水曜日"), QStringLiteral("木曜日"),
                                 QStringLiteral("金曜日"), QStringLiteral("土曜日")};

// SGdataDrawCell: a cell of today's column whose row has a text in column 1 is drawn in red bold
// (on the grid's field, as the running style shows the red there).
class TodayDelegate : public QStyledItemDelegate
{
public:
    TodayDelegate(const TZikanwariDialog* dialog, QObject* parent)
        : QStyledItemDelegate(parent), m_dialog(dialog)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!today(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        // This calls the override below, which puts the bold font and the red text colour into the
        // copy; option itself stays as the view passed it.
        initStyleOption(&cell, index);
        painter->save();
        // The whole cell is filled with the base colour, so a selected cell of today's column
        // shows red on the plain field instead of the selection colours.
        painter->fillRect(option.rect, cell.palette.base());
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base paint() comes through here too, so cells outside the marking must leave with
        // their style untouched.
        if (!today(index)) return;
        option->font.setBold(true);
        const QColor field = option->palette.color(QPalette::Base);
        option->palette.setColor(QPalette::Text, foundation::cellText(option->palette, Qt::red, field));
    }

private:
    // On a Wednesday todayColumn() is 3, so the cell at row 2, column 3 is marked only when row 2
    // has text in column 1, whatever column 3 holds. Row 0 qualifies through the Monday heading in
    // its column 1, which marks the day's heading as well. A result of 0 must be ruled out first,
    // because column 0 is a real column, that of the period headings.
    bool today(const QModelIndex& index) const
    {
        const int column = m_dialog->todayColumn();
        return column != 0 && index.column() == column &&
               !index.sibling(index.row(), 1).data().toString().isEmpty();
    }

    const TZikanwariDialog* m_dialog;
};

// What the pointer over a control explains, by the control's name.
const QHash<QString, QString>& explanations()
{
    // The keys must equal the object names given in the dialog's constructor, since eventFilter()
    // looks texts up by objectName(). A renamed control would silently lose its explanation.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("SGdata"),
         QStringLiteral("最初に担当者を選択して、時間割を入力して下さい。グリッドゆっくり２回クリックする"
                        "と、セルに入力カーソルが移動します。")},
        {QStringLiteral("LBtantousya"),
         QStringLiteral("リストをクリックして、担当者や時間割の編集を行います。")},
        {QStringLiteral("Ename"), QStringLiteral("担当者名を入力して「エンターキー」を押して下さい。")},
        {QStringLiteral("Badd"), QStringLiteral("テキストボックスに入力した担当者を追加します。（担当者フ"
                                                "ァイルはまだ保存されていません。）")},
        {QStringLiteral("Bedit"),
         QStringLiteral(
             "変更した担当者名をリストに反映します。（担当者ファイルはまだ保存されていません。）")},
        {QStringLiteral("Bdel"), QStringLiteral("選択した担当者と時間割を削除します。")},
        {QStringLiteral("Bcan"), QStringLiteral("選択した担当者の表示を中止します。")},
        {QStringLiteral("Bsavetantousya"), QStringLiteral("担当者リストファイルを保存します。")},
        {QStringLiteral("Bsave"), QStringLiteral("現在表示されている時間割を保存します。")},
    };
    return texts;
}

const QString kFirstChooseStaff =
    QStringLiteral("最初に担当者を選択します。担当者が未登録の場合は、担当者を追加して下さい。");

// The explanation takes, at its width, the room of the highest of its texts, so that nothing above
// it moves whichever text the pointer brings; each text wraps inside that room.
class ExplanationLabel : public QLabel
{
public:
    explicit ExplanationLabel(QWidget* parent) : QLabel(parent)
    {
        m_texts = explanations().values();
        // This text is set by FormCreate() and not by hovering, so it is missing from
        // explanations() and has to be added for the measurement.
        m_texts << kFirstChooseStaff;
        setWordWrap(true);
        // Its height follows its width before any text is set, too.
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Gives the largest height needed by the current text or any known one. If the current text
    // needs 30 pixels at this width and the longest needs 60, the answer is 60, and it stays 60
    // when the text changes.
    int heightForWidth(int width) const override
    {
        int high = QLabel::heightForWidth(width);
        forEachText([&](const QLabel& probe) { high = std::max(high, probe.heightForWidth(width)); });
        return high;
    }
    QSize sizeHint() const override
    {
        QSize hint = QLabel::sizeHint();
        forEachText([&](const QLabel& probe) { hint = hint.expandedTo(probe.sizeHint()); });
        return hint;
    }
    QSize minimumSizeHint() const override
    {
        QSize hint = QLabel::minimumSizeHint();
        forEachText([&](const QLabel& probe) { hint = hint.expandedTo(probe.minimumSizeHint()); });
        return hint;
    }

private:
    // Each text in a label like this one.
    template <typename Step> void forEachText(Step step) const
    {
        // The probe has no parent to inherit from, so whatever affects the measurement is copied
        // from this label: font, wrapping, margin and indent. A property that changes the text's
        // size and is not copied here would make the reserved room wrong.
        QLabel probe;
        probe.setFont(font());
        probe.setWordWrap(true);
        probe.setMargin(margin());
        probe.setIndent(indent());
        for (const QString& text : m_texts) {
            probe.setText(text);
            step(std::as_const(probe));
        }
    }

    QStringList m_texts;
};

// Makes a push button whose object name doubles as its key in explanations(). The parent owns it.
QPushButton* button(QWidget* parent, const char* name, const QString& text, bool enabled = true)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and the Enter key could
    // then click one of them.
    b->setAutoDefault(false);
    b->setEnabled(enabled);
    return b;
}
} // namespace

TZikanwariDialog::TZikanwariDialog(ClockWindow& window, QWidget* parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("TZikanwariDialog"));
    setWindowTitle(QStringLiteral("時間割"));
    resize(585, 328);
    setModal(false);

    // Row 0 and column 0 of the grid hold the headings, so period p and day d sit at row p, column
    // d, both counted from 1. The table's own headers are hidden for that reason.
    SGdata = new QTableWidget(10, 8, this);
    SGdata->setObjectName(QStringLiteral("SGdata"));
    SGdata->horizontalHeader()->hide();
    SGdata->verticalHeader()->hide();
    SGdata->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGdata->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGdata->horizontalHeader()->setDefaultSectionSize(54); // four full-width characters a cell
    SGdata->verticalHeader()->setDefaultSectionSize(22);
    // A view does not take ownership of its delegate; the parent SGdata deletes it.
    SGdata->setItemDelegate(new TodayDelegate(this, SGdata));
    // Every cell gets an item at once, because the methods below use item(r, c) without a null
    // check.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 8; ++c)
            SGdata->setItem(r, c, new QTableWidgetItem);
    LBtantousya = new QListWidget(this);
    LBtantousya->setObjectName(QStringLiteral("LBtantousya"));
    Ename = new QLineEdit(this);
    Ename->setObjectName(QStringLiteral("Ename"));
    Lname = new QLabel(this);
    Lname->setObjectName(QStringLiteral("Lname"));
    Lsetumei = new ExplanationLabel(this);
    Lsetumei->setObjectName(QStringLiteral("Lsetumei"));
    foundation::inDesignColour(Lsetumei, QStringLiteral("color: red;"));
    Badd = button(this, "Badd", QStringLiteral("追加"), false);
    Bedit = button(this, "Bedit", QStringLiteral("変更"), false);
    Bdel = button(this, "Bdel", QStringLiteral("削除"), false);
    Bcan = button(this, "Bcan", QStringLiteral("中止"));
    Bsavetantousya = button(this, "Bsavetantousya", QStringLiteral("担当者を保存"), false);
    Bsave = button(this, "Bsave", QStringLiteral("時間割保存"));
    BBclose = button(this, "BBclose", QStringLiteral("閉じる"));

    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("担当者："), this));
    nameRow->addWidget(Lname, 1);
    left->addLayout(nameRow);
    left->addWidget(SGdata, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bsave);
    buttons->addStretch();
    buttons->addWidget(BBclose);
    left->addLayout(buttons);
    grid->addLayout(left, 0, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("担当者一覧："), this));
    right->addWidget(LBtantousya, 1);
    right->addWidget(Ename);
    auto* edit = new QGridLayout;
    edit->addWidget(Badd, 0, 0);
    edit->addWidget(Bedit, 0, 1);
    edit->addWidget(Bdel, 1, 0);
    edit->addWidget(Bcan, 1, 1);
    right->addLayout(edit);
    right->addWidget(Bsavetantousya);
    right->addWidget(Lsetumei);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    // The headings and the six days show whole without scroll bars; the staff side takes the rest.
    int shown = 2 * SGdata->frameWidth();
    // Adds column 0 and the six days: seven columns of 54 pixels make 378, plus the frame on both
    // sides.
    for (int c = 0; c <= kSchoolDays; ++c)
        shown += SGdata->columnWidth(c);
    SGdata->setMinimumWidth(shown);

    connect(LBtantousya, &QListWidget::itemClicked, this, &TZikanwariDialog::LBtantousyaClick);
    connect(Badd, &QPushButton::clicked, this, &TZikanwariDialog::BaddClick);
    connect(Bedit, &QPushButton::clicked, this, &TZikanwariDialog::BeditClick);
    connect(Bdel, &QPushButton::clicked, this, &TZikanwariDialog::BdelClick);
    connect(Bcan, &QPushButton::clicked, this, &TZikanwariDialog::BcanClick);
    connect(Bsavetantousya, &QPushButton::clicked, this, &TZikanwariDialog::BsavetantousyaClick);
    connect(Bsave, &QPushButton::clicked, this, &TZikanwariDialog::BsaveClick);
    connect(BBclose, &QPushButton::clicked, this, &TZikanwariDialog::BBcloseClick);
    Ename->installEventFilter(this);
    // Entering the dialog itself, or the explanation label, is watched too: neither has an entry
    // in explanations(), so the text is cleared there.
    for (QWidget* w : std::initializer_list<QWidget*>{SGdata, LBtantousya, Ename, Badd, Bedit, Bdel, Bcan,
                                                      Bsavetantousya, Bsave, Lsetumei, this})
        w->installEventFilter(this);
    writeHeadings();
    // Must follow the creation of the widgets, as it fills LBtantousya and may write to Lsetumei.
    FormCreate();
    foundation::growToLayoutNeeds(this); // under a style of higher controls the explanation keeps its room
}

void TZikanwariDialog::FormCreate()
{
    LoadStaffList();
    if (LBtantousya->count() == 0) Lsetumei->setText(kFirstChooseStaff);
}

// Runs at each showing through showEvent(). The heading cells are ordinary editable items, so this
// restores any heading the user has typed over.
void TZikanwariDialog::FormActivate()
{
    writeHeadings();
}

void TZikanwariDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Writes row 0 and column 0 only; the timetable cells keep their text. The arrays count from 0 and
// the grid from 1, so kDayHeadings[2] goes to column 3.
void TZikanwariDialog::writeHeadings()
{
    SGdata->item(0, 0)->setText(QString());
    for (int p = 0; p < 8; ++p)
        SGdata->item(p + 1, 0)->setText(kPeriodHeadings[p]);
    for (int d = 0; d < 6; ++d)
        SGdata->item(0, d + 1)->setText(kDayHeadings[d]);
}

int TZikanwariDialog::todayColumn() const
{
    const int weekday = m_window.run().weekday; // 1 Sunday .. 7 Saturday
    // Weekday 4, a Wednesday, gives column 3. Saturday (7) has a column in the grid but gives 0
    // like Sunday (1), so it is never highlighted.
    return weekday >= 2 && weekday <= 6 ? weekday - 1 : 0;
}

QStringList TZikanwariDialog::staffNames() const
{
    QStringList names;
    for (int i = 0; i < LBtantousya->count(); ++i)
        names << LBtantousya->item(i)->text();
    return names;
}

// Copies the grid as it stands on screen, unsaved edits included, row by row with six days to a
// period. Period 2, day 3 goes to index (2 - 1) * 6 + (3 - 1) = 8. LoadTimetable() uses the same
// formula, and the two must stay in step.
TimetableCells TZikanwariDialog::cells() const
{
    TimetableCells c;
    for (int p = 1; p <= kPeriods; ++p)
        for (int d = 1; d <= kSchoolDays; ++d)
            c[(p - 1) * 6 + (d - 1)] = SGdata->item(p, d)->text();
    return c;
}

void TZikanwariDialog::LoadStaffList()
{
    // The tokei:: prefix is needed to reach the free function, since the plain name finds this
    // member first. The same holds in LoadTimetable() and SaveTimetable().
    const QStringList names = tokei::LoadStaffList();
    // An empty result leaves the list on screen as it was instead of clearing it.
    if (!names.isEmpty()) {
        LBtantousya->clear();
        LBtantousya->addItems(names);
    }
}

// Reads into a local array and touches the timetable cells only after a full load. On any other
// result they keep their old text, so a caller switching members must call ClearTimetableGrid()
// first.
TimetableRead TZikanwariDialog::LoadTimetable(const QString& name)
{
    writeHeadings();
    TimetableCells c;
    const TimetableRead r = tokei::LoadTimetable(name, c);
    if (r != TimetableRead::Loaded) return r;
    for (int p = 1; p <= kPeriods; ++p)
        for (int d = 1; d <= kSchoolDays; ++d)
            SGdata->item(p, d)->setText(c[(p - 1) * 6 + (d - 1)]);
    return TimetableRead::Loaded;
}

bool TZikanwariDialog::SaveTimetable(const QString& name)
{
    return tokei::SaveTimetable(name, cells());
}

void TZikanwariDialog::ClearTimetableGrid()
{
    for (int p = 1; p <= kPeriods; ++p)
        for (int d = 1; d <= kSchoolDays; ++d)
            SGdata->item(p, d)->setText(QString());
}

// Makes the clicked member the current one: both Ename, where the name can be edited, and Lname,
// the target of a later save, receive it. Unsaved cells of the previous member are discarded
// without a question.
void TZikanwariDialog::LBtantousyaClick()
{
    QListWidgetItem* item = LBtantousya->currentItem();
    if (!item) return;
    const QString name = item->text();
    Bedit->setEnabled(true);
    Bdel->setEnabled(true);
    // Clearing comes before loading, or a failed load would leave the previous member's lessons
    // standing under the new name.
    ClearTimetableGrid();
    std::ignore = LoadTimetable(name); // a member without a whole timetable gets the empty grid
    Ename->setText(name);
    Lname->setText(name);
}

// Reached by the Enter key in Ename, not by each character typed. It only enables Badd; whether
// the name is usable is checked in BaddClick().
void TZikanwariDialog::EnameKeyPress()
{
    if (!Ename->text().isEmpty()) Badd->setEnabled(true);
}

// Adds the name to the list on screen and enables the button that saves the list; no file is
// written here.
void TZikanwariDialog::BaddClick()
{
    const QString name = Ename->text();
    if (!isUsableStaffName(name)) {
        foundation::Prompter::current().showMessage(kUnsafeStaffName);
        return;
    }
    LBtantousya->addItem(name);
    Bsavetantousya->setEnabled(true);
    Badd->setEnabled(false);
    // The cells are left as they are, so from here on BsaveClick() writes the grid's present
    // content under the new name.
    Lname->setText(name);
    Ename->clear();
    Ename->setFocus();
}

// Renames the list's current member to the text in Ename. Disabling Bedit and Bdel at the end
// means another click in the list is needed before the next change or deletion.
void TZikanwariDialog::BeditClick()
{
    QListWidgetItem* item = LBtantousya->currentItem();
    if (!item) return;
    const QString oldName = item->text(), newName = Ename->text();
    // The timetable is renamed before the list, so a refusal leaves the list item and Lname with
    // the old name. The cells passed along are those on screen.
    if (!RenameTimetable(oldName, newName, cells())) {
        foundation::Prompter::current().showMessage(kUnsafeStaffName);
        return;
    }
    item->setText(newName);
    // The grid now belongs to the new name, so a later "時間割保存" writes the renamed file.
    Lname->setText(newName);
    Badd->setEnabled(false);
    Bedit->setEnabled(false);
    Bdel->setEnabled(false);
    Ename->clear();
    Ename->setFocus();
}

// Removes the current member from the list, then the timetable file, then the grid's content. An
// unusable name returns before anything is removed or saved; the other paths end by writing the
// whole list, so names added earlier are stored too.
void TZikanwariDialog::BdelClick()
{
    QListWidgetItem* item = LBtantousya->currentItem();
    const bool yes = foundation::Prompter::current().askYesNo(
        QStringLiteral("選択した担当者データと時間割を削除します。よろしいか？"),
        QStringLiteral("削除の確認"));
    if (yes && item) {
        // The name is copied because the item is destroyed before DeleteTimetable() needs it.
        const QString name = item->text();
        if (!isUsableStaffName(name)) {
            foundation::Prompter::current().showMessage(kUnsafeStaffName);
            return;
        }
        // takeItem() hands the item over to the caller, so it must be deleted here.
        delete LBtantousya->takeItem(LBtantousya->row(item));
        std::ignore = DeleteTimetable(name); // a file left behind belongs to no listed member
        ClearTimetableGrid();
        Ename->clear();
        Lname->clear();
    }
    // The list stays on screen, so a save that failed can be made again.
    std::ignore = SaveStaffList(staffNames());
    Badd->setEnabled(false);
    Bedit->setEnabled(false);
    Bdel->setEnabled(false);
    Ename->clear();
    Ename->setFocus();
}

void TZikanwariDialog::BsavetantousyaClick()
{
    // The list stays on screen, so a save that failed can be made again.
    foundation::Prompter::current().showMessage(
        SaveStaffList(staffNames()) ? QStringLiteral("担当者ファイルを保存しました。")
                                    : QStringLiteral("担当者ファイルを保存できませんでした！"));
}

// The target is Lname because the list's current item can differ from it, for example just after
// BaddClick(), which does not select the name it adds.
void TZikanwariDialog::BsaveClick()
{
    if (!isUsableStaffName(Lname->text())) {
        foundation::Prompter::current().showMessage(kUnsafeStaffName);
        return;
    }
    // The grid stays on screen, so a save that failed can be made again.
    foundation::Prompter::current().showMessage(SaveTimetable(Lname->text())
                                                    ? QStringLiteral("時間割を保存しました。")
                                                    : QStringLiteral("時間割を保存できませんでした！"));
}

// Empties the grid and the name fields without touching a file. The list keeps its selection, but
// Bedit and Bdel stay disabled until a member is clicked again.
void TZikanwariDialog::BcanClick()
{
    ClearTimetableGrid();
    Lname->clear();
    Ename->clear();
    Badd->setEnabled(false);
    Bedit->setEnabled(false);
    Bdel->setEnabled(false);
    Ename->setFocus();
}

void TZikanwariDialog::BBcloseClick()
{
    close();
}

bool TZikanwariDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ename && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnameKeyPress();
            // The key is consumed here, so neither the line edit nor the dialog acts on it.
            return true;
        }
    }
    // QEvent::Enter is the pointer entering a widget, not the Enter key. A name without an entry,
    // such as BBclose, would give an empty text.
    if (event->type() == QEvent::Enter) {
        Lsetumei->setText(explanations().value(watched->objectName()));
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tokei

/*
 * Counts the holdings by one item, or by two set against each other as rows and columns, and shows
 * the result in a scrolling grid. The handlers keep the boxes, the heads in m_data and the grid's
 * fixed rows and columns in step with the choices. BsyuukeiClick then gathers the filters, runs
 * the count into m_tables and has the result drawn into m_data. The grid widget reads m_data
 * through a pointer, so a handler that writes cells ends by refreshing it. The heads come from the
 * window's lists, read anew each time, so these may be loaded after the tab is built.
 */
#include "statistics/forms/item_tab.h"

#include "foundation/forms/main_form_features.h"
#include "foundation/forms/placement.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/scan_progress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace statistics {

using foundation::button;
using foundation::edit;
using foundation::fixedLabel;
using foundation::place;

using foundation::Prompter;

namespace {

const QString kSameItem = QStringLiteral("同一項目では集計できません！");
const QString kNoSecondItem = QStringLiteral("列項目が選択されていません。\n列項目を選択して下さい。");

} // namespace

// The handlers hang on clicked and activated, which setChecked and setCurrentIndex do not emit.
// Code that changes a choice itself must therefore also set whatever depends on it, as the hide()
// calls below do for the one-item start.
ItemTab::ItemTab(const ItemTabSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources), m_data(makeItemGrid())
{
    m_oneItem = place(new QRadioButton(QStringLiteral("１項目で集計"), this), 8, 6, 110, 22,
                      QStringLiteral("RBkoumoku1"));
    m_twoItems = place(new QRadioButton(QStringLiteral("２項目で集計"), this), 118, 6, 110, 22,
                       QStringLiteral("RBkoumoku2"));
    m_oneItem->setChecked(true);
    connect(m_oneItem, &QRadioButton::clicked, this, &ItemTab::RBkoumoku1Click);
    connect(m_twoItems, &QRadioButton::clicked, this, &ItemTab::RBkoumoku2Click);

    m_item1 = place(new QComboBox(this), 232, 6, 120, 22, QStringLiteral("CBkoumoku1"));
    m_item1->addItems(firstItemLabels());
    // A combo box takes its first entry as chosen when it is filled; -1 puts it back to no choice,
    // which BsyuukeiClick tests for on the second item.
    m_item1->setCurrentIndex(-1);
    connect(m_item1, &QComboBox::activated, this, &ItemTab::CBkoumoku1Click);
    m_item2 = place(new QComboBox(this), 360, 6, 120, 22, QStringLiteral("CBkoumoku2"));
    m_item2->addItems(secondItemLabels());
    m_item2->setCurrentIndex(-1);
    m_item2->hide();
    connect(m_item2, &QComboBox::activated, this, &ItemTab::CBkoumoku2Click);

    // Radio buttons exclude each other within one parent. The frame gives the count/price pair a
    // group of its own, so choosing one of them does not untick the one-item or two-item button.
    m_countPanel = place(new QFrame(this), 488, 2, 210, 30, QStringLiteral("Pkoumoku2"));
    m_byCount = place(new QRadioButton(QStringLiteral("冊数で集計"), m_countPanel), 4, 4, 96, 22,
                      QStringLiteral("RBsatu"));
    m_byPrice = place(new QRadioButton(QStringLiteral("価格で集計"), m_countPanel), 104, 4, 100, 22,
                      QStringLiteral("RBen"));
    m_byCount->setChecked(true);
    // m_priceKind is made further down. The lambda reads the member only when the button is
    // clicked, so the order of building does no harm here.
    connect(m_byCount, &QRadioButton::clicked, this, [this] { m_priceKind->setEnabled(false); });
    connect(m_byPrice, &QRadioButton::clicked, this, [this] { m_priceKind->setEnabled(true); });
    m_countPanel->hide();

    fixedLabel(this, QStringLiteral("受入年度："), QRect(8, 36, 66, 20));
    m_yearCombo = place(new QComboBox(this), 74, 34, 90, 22, QStringLiteral("CBonendo"));
    connect(m_yearCombo, &QComboBox::activated, this, &ItemTab::CBonendoClick);
    const char* dateNames[] = {"Esty", "Estm", "Estd", "Eedy", "Eedm", "Eedd"};
    const int dateX[] = {170, 224, 260, 304, 358, 394};
    // Indexes 0 to 2 are the start's year, month and day, 3 to 5 the end's. i % 3 == 0 picks the
    // two year fields, which get 44 pixels instead of 26. setDateEdits, fillExportPage and the
    // count rely on this order.
    for (int i = 0; i < 6; ++i)
        m_dateEdits[i] =
            edit(this, QString::fromLatin1(dateNames[i]), QRect(dateX[i], 34, i % 3 == 0 ? 44 : 26, 22));
    for (int x : {215, 251, 349, 385})
        fixedLabel(this, QStringLiteral("/"), QRect(x, 36, 8, 20));
    fixedLabel(this, QStringLiteral("～"), QRect(288, 36, 14, 20));

    m_numberRange = place(new QCheckBox(QStringLiteral("登録番号の範囲を指定"), this), 430, 34, 156, 22,
                          QStringLiteral("CBbangou"));
    connect(m_numberRange, &QCheckBox::clicked, this, &ItemTab::CBbangouClick);
    m_firstNumber =
        place(new QLineEdit(QStringLiteral("1"), this), 588, 34, 76, 22, QStringLiteral("Estznum"));
    fixedLabel(this, QStringLiteral("～"), QRect(668, 36, 14, 20));
    // The preset limits are on show until the range box is first ticked; CBbangouClick then
    // empties both fields.
    m_lastNumber = place(new QLineEdit(QStringLiteral("９９９９９９"), this), 684, 34, 88, 22,
                         QStringLiteral("Eedznum"));
    m_firstNumber->setEnabled(false);
    m_lastNumber->setEnabled(false);
    m_enter = new foundation::FocusNextOnEnter(this);
    m_enter->addPair(m_firstNumber, m_lastNumber);
    m_enter->addPair(m_lastNumber, m_firstNumber);

    m_withdrawn = place(new QCheckBox(QStringLiteral("除籍資料も抽出"), this), 8, 62, 116, 22,
                        QStringLiteral("CBfzyoseki"));
    m_missing = place(new QCheckBox(QStringLiteral("不明資料も抽出"), this), 124, 62, 116, 22,
                      QStringLiteral("CBfhumei"));
    // The first argument tells the two options apart: false for withdrawn, true for missing. The
    // window answers by calling setOption on this tab too, and that ends there because setChecked
    // emits no clicked.
    connect(m_withdrawn, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT optionChanged(false, on); });
    connect(m_missing, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT optionChanged(true, on); });
    m_priceKind = place(new QComboBox(this), 244, 62, 130, 22, QStringLiteral("CBkakaku"));
    // The index of the entry goes to the count as the price kind, so the order of these texts is
    // part of the contract with ItemFilters.
    m_priceKind->addItems(
        {QStringLiteral("定価"), QStringLiteral("税抜き購入価格"), QStringLiteral("税込購入価格")});
    m_priceKind->setCurrentIndex(kPriceWithTax);

    auto* count = button(this, QStringLiteral("集計"), QRect(382, 60, 70, 26), QStringLiteral("Bsyuukei"));
    connect(count, &QPushButton::clicked, this, &ItemTab::BsyuukeiClick);
    auto* reset =
        button(this, QStringLiteral("再指定"), QRect(456, 60, 70, 26), QStringLiteral("BsyousaiReset"));
    connect(reset, &QPushButton::clicked, this, &ItemTab::BsyousaiResetClick);
    fixedLabel(this, QStringLiteral("蔵書総数："), QRect(534, 64, 66, 20));
    m_hits = fixedLabel(this, QString(), QRect(600, 64, 70, 20), QStringLiteral("Lhitnum"));
    m_up = button(this, QStringLiteral("∧"), QRect(700, 60, 34, 24), QStringLiteral("Boup"));
    m_down = button(this, QStringLiteral("∨"), QRect(738, 60, 34, 24), QStringLiteral("Bodown"));
    connect(m_up, &QPushButton::clicked, this, &ItemTab::BoupClick);
    connect(m_down, &QPushButton::clicked, this, &ItemTab::BodownClick);
    showPageButtons(false);

    m_progress = place(new QProgressBar(this), 8, 90, 764, 8, QStringLiteral("PBfree"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    // The grid keeps the address of m_data and no cells of its own; m_data must not be replaced by
    // another object while the grid is in use.
    m_grid = place(new StatGrid(&m_data, this), 8, 100, 764, 336, QStringLiteral("SGotoukei"));
    m_grid->setColumnWidths(110, 64);
    m_grid->setRowHeight(19);
    writeOneItemHeads();
}

QString ItemTab::yearText() const
{
    return m_yearCombo->currentText();
}

// An empty list gives index -1, no choice. The date fields are left alone: the caller fills them
// with setDateEdits, as a choice made here does not run CBonendoClick.
void ItemTab::setYears(const QStringList& items)
{
    const QSignalBlocker block(m_yearCombo);
    m_yearCombo->clear();
    m_yearCombo->addItems(items);
    m_yearCombo->setCurrentIndex(int(items.size()) - 1);
}

void ItemTab::setOption(bool missing, bool checked)
{
    (missing ? m_missing : m_withdrawn)->setChecked(checked);
}

// The texts are passed on as typed, without any check. The number limits are given even when the
// range is off; numberRangeOn tells whether they apply.
void ItemTab::fillExportPage(ExportPage& p) const
{
    p.byPrice = m_byPrice->isChecked();
    p.priceKindText = m_priceKind->currentText();
    p.numberRangeOn = m_numberRange->isChecked();
    p.firstNumberText = m_firstNumber->text();
    p.lastNumberText = m_lastNumber->text();
    p.dates = {{m_dateEdits[0]->text(), m_dateEdits[1]->text(), m_dateEdits[2]->text()},
               {m_dateEdits[3]->text(), m_dateEdits[4]->text(), m_dateEdits[5]->text()}};
}

void ItemTab::showPageButtons(bool on)
{
    m_up->setVisible(on);
    m_down->setVisible(on);
}

// The heads of `item` on `axis` (1 rows, 2 columns); the shelf list counts its shelves then.
void ItemTab::writeHeads(int item, int axis)
{
    // Only the shelf item's count is kept. itemListCounts hands it on when the two-item result is
    // drawn, so the shelf heads have to be written before that.
    const int shelves = setItemHeads(m_data, item, axis, itemHeadSources());
    if (item == kItemShelf) m_shelfCount = shelves;
}

// Puts the two heads into row 0, columns 1 and 2. It does not refresh the grid; the caller does
// that once all its cells are written.
void ItemTab::writeOneItemHeads()
{
    m_data.set(1, 0, QStringLiteral("冊数集計"));
    m_data.set(2, 0, QStringLiteral("価格集計"));
}

// The dates and materialItems pointers are followed without a test, so the window must have set
// both before an item is chosen.
ItemHeadSources ItemTab::itemHeadSources() const
{
    ItemHeadSources s;
    s.fiscalYear = m_sources.dates->fiscalYear;
    s.expenseItems = m_sources.expense;
    s.materialComboItems = *m_sources.materialItems;
    return s;
}

// Built for each drawing and not kept, since the window fills its lists only after this tab was
// made. Each pointer followed here must be set.
ItemListCounts ItemTab::itemListCounts() const
{
    ItemListCounts c;
    c.expense = m_sources.expense->list.count();
    c.material = m_sources.material->count();
    c.acceptanceKind = m_sources.acceptanceKinds->count();
    c.separate = m_sources.separate->count();
    c.bookshop = m_sources.bookshops->count();
    c.subject = m_sources.subjects->count();
    c.shelf = m_shelfCount;
    return c;
}

void ItemTab::setDateEdits(const DateRangeEdits& d)
{
    const QString texts[] = {d.start.year, d.start.month, d.start.day, d.end.year, d.end.month, d.end.day};
    for (int i = 0; i < 6; ++i)
        m_dateEdits[i]->setText(texts[i]);
}

// The clearing starts at column 1, so the row heads of the first item in column 0 stay and need
// not be written again. The price kind is free here because one-item mode has both a count and a
// price column.
void ItemTab::RBkoumoku1Click()
{
    m_item2->hide();
    m_countPanel->hide();
    m_priceKind->setEnabled(true);
    m_grid->setFixedColumns(1);
    m_data.clear(1, 0, 99, 104);
    writeOneItemHeads();
    m_grid->refresh();
}

// Ticking m_byCount from code emits no clicked, so the price kind is switched off by hand to
// match. Only row 0 from column 1 on is cleared, to make room for the second item's heads.
void ItemTab::RBkoumoku2Click()
{
    m_item2->show();
    m_countPanel->show();
    m_byCount->setChecked(true);
    m_priceKind->setEnabled(false);
    m_grid->setFixedColumns(2);
    m_data.clear(1, 0, 99, 0);
    m_grid->refresh();
}

void ItemTab::CBkoumoku1Click()
{
    const int first = m_item1->currentIndex();
    // The second box keeps its choice while hidden, so it is compared only in two-item mode. A
    // refused choice leaves the grid as it was.
    if (m_twoItems->isChecked() && first == m_item2->currentIndex()) {
        Prompter::current().showMessage(kSameItem);
        return;
    }
    // Everything goes, column 0 included, because the new item may have fewer row heads than the
    // old one and the rest would stay behind.
    m_data.clear(0, 0, 99, 104);
    if (m_oneItem->isChecked()) writeOneItemHeads();
    writeHeads(first, 1);
    if (first == kItemAcceptanceYear) {
        // Counting by acceptance year makes no sense within one year's dates.
        m_yearCombo->setCurrentIndex(0);
        // Called by hand because setCurrentIndex does not emit activated. Entry 0 is also the one
        // BsyuukeiClick counts without a date range.
        CBonendoClick();
    }
    m_grid->setFixedRows(1);
    showPageButtons(false);
    m_grid->refresh();
}

// Checks the second item, then redraws the heads on both axes. The acceptance year is accepted
// only as the first item, and the same item cannot stand on both axes.
void ItemTab::CBkoumoku2Click()
{
    const int first = m_item1->currentIndex();
    const int second = m_item2->currentIndex();
    if (second == kItemAcceptanceYear || second == first) {
        Prompter::current().showMessage(second == kItemAcceptanceYear
                                            ? QStringLiteral("受入年度は、列項目に指定できません！")
                                            : kSameItem);
        m_item2->setCurrentIndex(-1); // a refused item is not counted later
        m_data.clear(1, 0, 104, 0);   // nor are the heads of the item it replaced left standing
        m_grid->refresh();
        return;
    }
    m_data.clear(0, 0, 99, 104);
    if (m_oneItem->isChecked()) {
        writeOneItemHeads();
    } else {
        writeHeads(second, 2);
    }
    writeHeads(first, 1);
    const bool years = first == kItemAcceptanceYear;
    // With acceptance years as rows, rows 0 to 2 stay in place and the scrolling part begins at
    // row 3. BoupClick stops at 3 for that reason, so change the two together.
    m_grid->setFixedRows(years ? 3 : 1);
    showPageButtons(years);
    m_grid->refresh();
}

// Turns the chosen year into a fiscal year's first and last day: 2023 gives 2023/4/1 to 2024/3/31.
// An entry that yields the number 0 puts dashes in the fields. The fields can still be edited
// afterwards.
void ItemTab::CBonendoClick()
{
    const int year = platform::cAtoi(m_yearCombo->currentText());
    if (year == 0) {
        setDateEdits({{QStringLiteral("----"), QStringLiteral("--"), QStringLiteral("--")},
                      {QStringLiteral("----"), QStringLiteral("--"), QStringLiteral("--")}});
        return;
    }
    setDateEdits({{QString::number(year), QStringLiteral("4"), QStringLiteral("1")},
                  {QString::number(year + 1), QStringLiteral("3"), QStringLiteral("31")}});
}

// Ticking empties both limits for new input and moves the focus there. Unticking only greys the
// fields; their texts stay but the count is told that the range is off.
void ItemTab::CBbangouClick()
{
    const bool on = m_numberRange->isChecked();
    if (on) {
        m_firstNumber->clear();
        m_lastNumber->clear();
    }
    m_firstNumber->setEnabled(on);
    m_lastNumber->setEnabled(on);
    if (on) m_firstNumber->setFocus();
}

void ItemTab::BsyuukeiClick()
{
    if (m_twoItems->isChecked() && m_item2->currentIndex() < 0) {
        Prompter::current().showMessage(kNoSecondItem);
        return;
    }
    // The cursor set here is undone by the one restore at the end, so a new early return must go
    // above this line or restore it as well.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->setTopRow(2);
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->show();

    ItemFilters filters;
    filters.setNumberRange(m_numberRange->isChecked(), m_firstNumber->text(), m_lastNumber->text());
    // Only the year list's first entry turns the date range off. With another one the six fields
    // are taken as they stand, so dates changed by hand are used and not those of the year.
    filters.setDateRange(m_yearCombo->currentIndex() != 0, m_dateEdits[0]->text(), m_dateEdits[1]->text(),
                         m_dateEdits[2]->text(), m_dateEdits[3]->text(), m_dateEdits[4]->text(),
                         m_dateEdits[5]->text());
    filters.withdrawn = m_withdrawn->isChecked();
    // No choice in the box is -1 and is counted as entry 0.
    filters.priceKind = qMax(0, m_priceKind->currentIndex());
    const int first = m_item1->currentIndex();
    QString message;
    foundation::ThrottledProgress bar(m_progress);
    if (m_twoItems->isChecked()) {
        const int second = m_item2->currentIndex();
        // A negative result is a refused pair: the hit count stays and a message is kept for
        // later. 0 shows 0 hits with another message. In both cases nothing new is drawn; only a
        // positive result reaches the grid.
        const int counted = countTwoItems(first, second, filters, m_tables, advanceOnEveryBlock(bar));
        if (counted >= 0) m_hits->setText(QString::number(counted));
        if (counted > 0)
            showTwoItemGrid(m_data, first, second, m_tables, m_byPrice->isChecked(), itemListCounts(),
                            m_sources.dates->fiscalYear);
        else
            message = counted < 0 ? kSameItemMessage : kNothingCountedMessage;
    } else {
        const int counted = countOneItem(first, filters, m_tables, advanceOnEveryBlock(bar));
        m_hits->setText(QString::number(counted));
        if (counted > 0) showOneItemGrid(m_data, first, m_tables, m_sources.dates->fiscalYear);
    }
    // The count draws right of and below the heads, which stay as they are on screen.
    m_grid->refresh(1, 1);
    m_progress->setValue(1000);
    m_progress->hide();
    QApplication::restoreOverrideCursor();
    // Held back until now so that the message box opens with the normal cursor and the progress
    // bar gone.
    if (!message.isEmpty()) Prompter::current().showMessage(message);
}

// Takes back the items, the hit count and the grid, heads included. The dates, number range and
// tick boxes keep their values. In one-item mode the two column heads return with the next choice
// of an item.
void ItemTab::BsyousaiResetClick()
{
    m_item1->setCurrentIndex(-1);
    m_item2->setCurrentIndex(-1);
    m_hits->clear();
    m_data.clear(0, 0, 104, 109);
    m_grid->refresh();
}

void ItemTab::BoupClick()
{
    // Moves 11 rows up but not into the three fixed rows: from 20 to 9, and from 10 to 3, since 10
    // - 11 is below the limit.
    m_grid->setTopRow(qMax(3, m_grid->topRow() - 11));
}

void ItemTab::BodownClick()
{
    // Moves 11 rows down and stops at 95: from 20 to 31, from 90 to 95.
    m_grid->setTopRow(qMin(95, m_grid->topRow() + 11));
}

} // namespace statistics

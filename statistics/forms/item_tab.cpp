// The third tab of the statistics window, "その他の項目で集計": one or two items, the price kind,
// a registration-number range and an acceptance-date range, counted over the short records.
#include "foundation/forms/main_form_features.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/main_form.h"
#include "statistics/forms/placement.h"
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

using foundation::Prompter;

namespace {

const QString kSameItem = QStringLiteral("同一項目では集計できません！");
const QString kNoSecondItem = QStringLiteral("列項目が選択されていません。\n列項目を選択して下さい。");

QLabel* label(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

} // namespace

QWidget* TMainForm::buildItemTab()
{
    auto* page = new QWidget;
    m_oneItem = placeAt(new QRadioButton(QStringLiteral("１項目で集計"), page), 8, 6, 110, 22,
                        QStringLiteral("RBkoumoku1"));
    m_twoItems = placeAt(new QRadioButton(QStringLiteral("２項目で集計"), page), 118, 6, 110, 22,
                         QStringLiteral("RBkoumoku2"));
    m_oneItem->setChecked(true);
    connect(m_oneItem, &QRadioButton::clicked, this, &TMainForm::RBkoumoku1Click);
    connect(m_twoItems, &QRadioButton::clicked, this, &TMainForm::RBkoumoku2Click);

    m_item1 = placeAt(new QComboBox(page), 232, 6, 120, 22, QStringLiteral("CBkoumoku1"));
    m_item1->addItems(firstItemLabels());
    m_item1->setCurrentIndex(-1);
    connect(m_item1, &QComboBox::activated, this, &TMainForm::CBkoumoku1Click);
    m_item2 = placeAt(new QComboBox(page), 360, 6, 120, 22, QStringLiteral("CBkoumoku2"));
    m_item2->addItems(secondItemLabels());
    m_item2->setCurrentIndex(-1);
    m_item2->hide();
    connect(m_item2, &QComboBox::activated, this, &TMainForm::CBkoumoku2Click);

    m_countPanel = placeAt(new QFrame(page), 488, 2, 210, 30, QStringLiteral("Pkoumoku2"));
    m_byCount = placeAt(new QRadioButton(QStringLiteral("冊数で集計"), m_countPanel), 4, 4, 96, 22,
                        QStringLiteral("RBsatu"));
    m_byPrice = placeAt(new QRadioButton(QStringLiteral("価格で集計"), m_countPanel), 104, 4, 100, 22,
                        QStringLiteral("RBen"));
    m_byCount->setChecked(true);
    connect(m_byCount, &QRadioButton::clicked, this, [this] { m_priceKind->setEnabled(false); });
    connect(m_byPrice, &QRadioButton::clicked, this, [this] { m_priceKind->setEnabled(true); });
    m_countPanel->hide();

    placeAt(label(page, QStringLiteral("受入年度：")), 8, 36, 66, 20);
    m_yearCombo[2] = placeAt(new QComboBox(page), 74, 34, 90, 22, QStringLiteral("CBonendo"));
    connect(m_yearCombo[2], &QComboBox::activated, this, &TMainForm::CBonendoClick);
    const char* dateNames[] = {"Esty", "Estm", "Estd", "Eedy", "Eedm", "Eedd"};
    const int dateX[] = {170, 224, 260, 304, 358, 394};
    for (int i = 0; i < 6; ++i)
        m_dateEdits[i] = placeAt(new QLineEdit(page), dateX[i], 34, i % 3 == 0 ? 44 : 26, 22,
                                 QString::fromLatin1(dateNames[i]));
    for (int x : {215, 251, 349, 385})
        placeAt(label(page, QStringLiteral("/")), x, 36, 8, 20);
    placeAt(label(page, QStringLiteral("～")), 288, 36, 14, 20);

    m_numberRange = placeAt(new QCheckBox(QStringLiteral("登録番号の範囲を指定"), page), 430, 34, 156, 22,
                            QStringLiteral("CBbangou"));
    connect(m_numberRange, &QCheckBox::clicked, this, &TMainForm::CBbangouClick);
    m_firstNumber =
        placeAt(new QLineEdit(QStringLiteral("1"), page), 588, 34, 76, 22, QStringLiteral("Estznum"));
    placeAt(label(page, QStringLiteral("～")), 668, 36, 14, 20);
    m_lastNumberEdit = placeAt(new QLineEdit(QStringLiteral("９９９９９９"), page), 684, 34, 88, 22,
                               QStringLiteral("Eedznum"));
    m_firstNumber->setEnabled(false);
    m_lastNumberEdit->setEnabled(false);
    m_enter = new foundation::FocusNextOnEnter(this);
    m_enter->addPair(m_firstNumber, m_lastNumberEdit);
    m_enter->addPair(m_lastNumberEdit, m_firstNumber);

    m_withdrawn[2] = placeAt(new QCheckBox(QStringLiteral("除籍資料も抽出"), page), 8, 62, 116, 22,
                             QStringLiteral("CBfzyoseki"));
    m_missing[2] = placeAt(new QCheckBox(QStringLiteral("不明資料も抽出"), page), 124, 62, 116, 22,
                           QStringLiteral("CBfhumei"));
    connect(m_withdrawn[2], &QCheckBox::clicked, this, [this] { optionClicked(m_withdrawn[2], false); });
    connect(m_missing[2], &QCheckBox::clicked, this, [this] { optionClicked(m_missing[2], true); });
    m_priceKind = placeAt(new QComboBox(page), 244, 62, 130, 22, QStringLiteral("CBkakaku"));
    m_priceKind->addItems(
        {QStringLiteral("定価"), QStringLiteral("税抜き購入価格"), QStringLiteral("税込購入価格")});
    m_priceKind->setCurrentIndex(kPriceWithTax);

    auto* count =
        placeAt(new QPushButton(QStringLiteral("集計"), page), 382, 60, 70, 26, QStringLiteral("Bsyuukei"));
    connect(count, &QPushButton::clicked, this, &TMainForm::BsyuukeiClick);
    auto* reset = placeAt(new QPushButton(QStringLiteral("再指定"), page), 456, 60, 70, 26,
                          QStringLiteral("BsyousaiReset"));
    connect(reset, &QPushButton::clicked, this, &TMainForm::BsyousaiResetClick);
    placeAt(label(page, QStringLiteral("蔵書総数：")), 534, 64, 66, 20);
    m_hits = placeAt(label(page, QString()), 600, 64, 70, 20, QStringLiteral("Lhitnum"));
    m_up[2] = placeAt(new QPushButton(QStringLiteral("∧"), page), 700, 60, 34, 24, QStringLiteral("Boup"));
    m_down[2] =
        placeAt(new QPushButton(QStringLiteral("∨"), page), 738, 60, 34, 24, QStringLiteral("Bodown"));
    connect(m_up[2], &QPushButton::clicked, this, &TMainForm::BoupClick);
    connect(m_down[2], &QPushButton::clicked, this, &TMainForm::BodownClick);
    m_up[2]->hide();
    m_down[2]->hide();

    m_progress = placeAt(new QProgressBar(page), 8, 90, 764, 8, QStringLiteral("PBfree"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    m_grids[2] = placeAt(new StatGrid(&m_itemGrid, page), 8, 100, 764, 336, QStringLiteral("SGotoukei"));
    m_grids[2]->setColumnWidths(110, 64);
    m_grids[2]->setRowHeight(19);
    writeOneItemHeads();
    return page;
}

void TMainForm::writeOneItemHeads()
{
    m_itemGrid.set(1, 0, QStringLiteral("冊数集計"));
    m_itemGrid.set(2, 0, QStringLiteral("価格集計"));
}

ItemHeadSources TMainForm::itemHeadSources() const
{
    ItemHeadSources s;
    s.fiscalYear = m_dates.fiscalYear;
    s.expenseItems = &m_expense;
    s.materialComboItems = m_materialItems;
    return s;
}

ItemListCounts TMainForm::itemListCounts() const
{
    ItemListCounts c;
    c.expense = m_expense.list.count();
    c.material = m_material.count();
    c.acceptanceKind = m_syubetu.count();
    c.separate = m_betu.count();
    c.bookshop = m_mise.count();
    c.subject = m_kyouka.count();
    c.shelf = m_shelfCount;
    return c;
}

void TMainForm::setDateEdits(const DateRangeEdits& d)
{
    const QString texts[] = {d.start.year, d.start.month, d.start.day, d.end.year, d.end.month, d.end.day};
    for (int i = 0; i < 6; ++i)
        m_dateEdits[i]->setText(texts[i]);
}

void TMainForm::RBkoumoku1Click()
{
    m_item2->hide();
    m_countPanel->hide();
    m_priceKind->setEnabled(true);
    m_grids[2]->setFixedColumns(1);
    m_itemGrid.clear(1, 0, 99, 104);
    writeOneItemHeads();
    m_grids[2]->refresh();
}

void TMainForm::RBkoumoku2Click()
{
    m_item2->show();
    m_countPanel->show();
    m_byCount->setChecked(true);
    m_priceKind->setEnabled(false);
    m_grids[2]->setFixedColumns(2);
    m_itemGrid.clear(1, 0, 99, 0);
    m_grids[2]->refresh();
}

void TMainForm::CBkoumoku1Click()
{
    const int first = m_item1->currentIndex();
    if (m_twoItems->isChecked() && first == m_item2->currentIndex()) {
        Prompter::current().showMessage(kSameItem);
        return;
    }
    m_itemGrid.clear(0, 0, 99, 104);
    if (m_oneItem->isChecked()) writeOneItemHeads();
    const int shelves = setItemHeads(m_itemGrid, first, 1, itemHeadSources());
    if (first == kItemShelf) m_shelfCount = shelves;
    if (first == kItemAcceptanceYear) {
        // Counting by acceptance year makes no sense within one year's dates.
        m_yearCombo[2]->setCurrentIndex(0);
        CBonendoClick();
    }
    m_grids[2]->setFixedRows(1);
    m_up[2]->hide();
    m_down[2]->hide();
    m_grids[2]->refresh();
}

void TMainForm::CBkoumoku2Click()
{
    const int first = m_item1->currentIndex();
    const int second = m_item2->currentIndex();
    if (second == kItemAcceptanceYear || second == first) {
        Prompter::current().showMessage(second == kItemAcceptanceYear
                                            ? QStringLiteral("受入年度は、列項目に指定できません！")
                                            : kSameItem);
        m_item2->setCurrentIndex(-1);   // a refused item is not counted later
        m_itemGrid.clear(1, 0, 104, 0); // nor are the heads of the item it replaced left standing
        m_grids[2]->refresh();
        return;
    }
    m_itemGrid.clear(0, 0, 99, 104);
    if (m_oneItem->isChecked()) {
        writeOneItemHeads();
    } else {
        const int shelves = setItemHeads(m_itemGrid, second, 2, itemHeadSources());
        if (second == kItemShelf) m_shelfCount = shelves;
    }
    const int shelves = setItemHeads(m_itemGrid, first, 1, itemHeadSources());
    if (first == kItemShelf) m_shelfCount = shelves;
    const bool years = first == kItemAcceptanceYear;
    m_grids[2]->setFixedRows(years ? 3 : 1);
    m_up[2]->setVisible(years);
    m_down[2]->setVisible(years);
    m_grids[2]->refresh();
}

void TMainForm::CBonendoClick()
{
    const int year = platform::cAtoi(m_yearCombo[2]->currentText());
    if (year == 0) {
        setDateEdits({{QStringLiteral("----"), QStringLiteral("--"), QStringLiteral("--")},
                      {QStringLiteral("----"), QStringLiteral("--"), QStringLiteral("--")}});
        return;
    }
    setDateEdits({{QString::number(year), QStringLiteral("4"), QStringLiteral("1")},
                  {QString::number(year + 1), QStringLiteral("3"), QStringLiteral("31")}});
}

void TMainForm::CBbangouClick()
{
    const bool on = m_numberRange->isChecked();
    if (on) {
        m_firstNumber->clear();
        m_lastNumberEdit->clear();
    }
    m_firstNumber->setEnabled(on);
    m_lastNumberEdit->setEnabled(on);
    if (on) m_firstNumber->setFocus();
}

void TMainForm::BsyuukeiClick()
{
    if (m_twoItems->isChecked() && m_item2->currentIndex() < 0) {
        Prompter::current().showMessage(kNoSecondItem);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grids[2]->setTopRow(2);
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->show();
    m_progress->repaint();

    ItemFilters filters;
    filters.setNumberRange(m_numberRange->isChecked(), m_firstNumber->text(), m_lastNumberEdit->text());
    filters.setDateRange(m_yearCombo[2]->currentIndex() != 0, m_dateEdits[0]->text(), m_dateEdits[1]->text(),
                         m_dateEdits[2]->text(), m_dateEdits[3]->text(), m_dateEdits[4]->text(),
                         m_dateEdits[5]->text());
    filters.withdrawn = m_withdrawn[2]->isChecked();
    filters.priceKind = qMax(0, m_priceKind->currentIndex());
    const int first = m_item1->currentIndex();
    QString message;
    if (m_twoItems->isChecked()) {
        const int second = m_item2->currentIndex();
        const int counted =
            countTwoItems(first, second, filters, m_itemTables, advanceOnEveryBlock(m_progress));
        if (counted >= 0) m_hits->setText(QString::number(counted));
        if (counted > 0)
            showTwoItemGrid(m_itemGrid, first, second, m_itemTables, m_byPrice->isChecked(), itemListCounts(),
                            m_dates.fiscalYear);
        else
            message = counted < 0 ? kSameItemMessage : kNothingCountedMessage;
    } else {
        const int counted = countOneItem(first, filters, m_itemTables, advanceOnEveryBlock(m_progress));
        m_hits->setText(QString::number(counted));
        if (counted > 0) showOneItemGrid(m_itemGrid, first, m_itemTables, m_dates.fiscalYear);
    }
    m_grids[2]->refresh();
    m_progress->setValue(1000);
    m_progress->hide();
    QApplication::restoreOverrideCursor();
    if (!message.isEmpty()) Prompter::current().showMessage(message);
}

void TMainForm::BsyousaiResetClick()
{
    m_item1->setCurrentIndex(-1);
    m_item2->setCurrentIndex(-1);
    m_hits->clear();
    m_itemGrid.clear(0, 0, 104, 109);
    m_grids[2]->refresh();
}

void TMainForm::BoupClick()
{
    m_grids[2]->setTopRow(qMax(3, m_grids[2]->topRow() - 11));
}

void TMainForm::BodownClick()
{
    m_grids[2]->setTopRow(qMin(95, m_grids[2]->topRow() + 11));
}

} // namespace statistics

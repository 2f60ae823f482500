// The paging of the patron list: the top row moves by a page of 16 rows, to the first row or to
// just above the end of the filled rows.
#include "patrons/forms/main_form.h"

#include <QScrollBar>
#include <QTableView>

namespace patrons {

namespace {

constexpr int PageStep = 16;
constexpr int LowestPageTop = 2000;

} // namespace

int TMainForm::topRow() const
{
    return SGuser->verticalScrollBar()->value();
}

void TMainForm::setTopRow(int row)
{
    SGuser->verticalScrollBar()->setValue(row);
}

void TMainForm::LtopClick()
{
    setTopRow(0);
}

void TMainForm::LupClick()
{
    setTopRow(qMax(0, topRow() - PageStep));
}

void TMainForm::LdownClick()
{
    setTopRow(qMin(LowestPageTop, topRow() + PageStep));
}

void TMainForm::LbtmClick()
{
    int empties = 0;
    for (int row = 0; row < 2010; ++row) {
        if (m_list.cell(row, ColId).isEmpty() && ++empties == 6) {
            setTopRow(qMax(0, row - 20));
            return;
        }
    }
}

} // namespace patrons

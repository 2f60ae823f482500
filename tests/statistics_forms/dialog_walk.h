#pragma once
// The statistics window's panels on the sample tree, in the window's order: the list of the
// holdings behind a count of the class tab, the check of the last registration number before and
// after its run, the build history, and the item tab after a one-item and a two-item count. Each is
// opened as the window opens it and closed again.
#include "foundation/forms/build_history_panel.h"
#include "platform/atoi.h"
#include "statistics/forms/count_tab.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/item_tab.h"
#include "statistics/forms/main_form.h"
#include "statistics/item_counts.h"
#include "tests/support/dialog_walk.h"

#include <QComboBox>
#include <QFrame>
#include <QRadioButton>

namespace statisticsforms {

inline void forEachDialogOfStatistics(testsupport::SampleWindows& fixture,
                                      const testsupport::DialogVisitor& visit)
{
    using statistics::TMainForm;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PCtoukei"));
    ASSERT_NE(pages, nullptr);
    auto shown = [&](QWidget* w) { testsupport::visitNow(fixture, w, visit); };

    // The first count of a month and class of the class tab lists its holdings.
    pages->setCurrentIndex(0);
    fixture.settle();
    statistics::StatGrid* classes = form->grid(0);
    bool listed = false;
    for (int row = 1; row <= 12 && !listed; ++row)
        for (int column = 1; column <= 11 && !listed; ++column)
            if (platform::cAtoi(classes->grid().cell(column, row)) > 0) {
                classes->clickCell(column, row);
                listed = true;
            }
    ASSERT_TRUE(listed); // the sample's holdings are counted
    auto* numbers = form->findChild<QFrame*>(QStringLiteral("Pznumlist"));
    shown(numbers);
    numbers->hide();

    form->N13Click();
    auto* last = form->findChild<QFrame*>(QStringLiteral("Plastznum"));
    shown(last);
    form->BlastznumCHClick();
    shown(last);
    form->LcloseplastznumClick();

    auto* history = form->findChild<foundation::BuildHistoryPanel*>();
    ASSERT_NE(history, nullptr);
    history->ShowBuildHistory();
    shown(history);
    history->CloseBuildHistory();

    statistics::ItemTab* items = form->itemTab();
    pages->setCurrentIndex(pages->indexOf(items));
    fixture.settle();
    auto* first = items->findChild<QComboBox*>(QStringLiteral("CBkoumoku1"));
    first->setCurrentIndex(statistics::kItemClass);
    items->CBkoumoku1Click();
    items->BsyuukeiClick();
    shown(form);
    items->findChild<QRadioButton*>(QStringLiteral("RBkoumoku2"))->click();
    auto* second = items->findChild<QComboBox*>(QStringLiteral("CBkoumoku2"));
    second->setCurrentIndex(statistics::kItemMaterial);
    items->CBkoumoku2Click();
    items->BsyuukeiClick();
    shown(form);
    pages->setCurrentIndex(0);
    fixture.settle();
}

} // namespace statisticsforms

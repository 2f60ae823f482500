// Collection statistics shows its controls whole at its design size on the sample tree: every tab.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/support/layout_fit.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>

namespace {

using StatisticsLayoutFit = testsupport::ProgramWindows<lv41ztoukei::Profile>;

TEST_F(StatisticsLayoutFit, EveryTabShowsItsControlsWhole)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    testsupport::PlacementWalk walk;
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            walk.look(form);
        }
    walk.finish();
}

} // namespace

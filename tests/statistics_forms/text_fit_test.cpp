// Collection statistics shows its texts whole at its design size on the sample tree: every tab and
// the tables a count of the sample's holdings fills.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/support/sample_windows.h"

#include <QTabWidget>

namespace {

using StatisticsTextFit = testsupport::ProgramWindows<lv41ztoukei::Profile>;

TEST_F(StatisticsTextFit, EveryTabShowsItsTextsWhole)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
        for (int i = tabs->count() - 1; i >= 0; --i) {
            tabs->setCurrentIndex(i);
            settle();
        }
    expectFormsFit();
}

} // namespace

// Collection statistics' build history, opened from its help menu on the sample tree, lists the
// program's own build.
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "tests/support/sample_windows.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

using StatisticsBuildHistory = testsupport::ProgramWindows<lv41ztoukei::Profile>;

TEST_F(StatisticsBuildHistory, TheMenuItemShowsThePanelWithTheProgramsBuild)
{
    QWidget* form = start(statistics::CreateForms, {QStringLiteral("22")});
    ASSERT_NE(form, nullptr);
    QAction* item = nullptr;
    // The action is found by its visible text, so renaming the menu item breaks this test. The
    // loop doesn't stop at a match; the last one would be used.
    for (QAction* a : form->findChildren<QAction*>())
        if (a->text() == QStringLiteral("このメニューの更新履歴")) item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    settle();
    // The panel is looked up by object name, and the memo only inside that panel.
    auto* panel = form->findChild<QWidget*>(QStringLiteral("Pkousinrireki"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    auto* memo = panel->findChild<QPlainTextEdit*>(QStringLiteral("Mrireki"));
    ASSERT_NE(memo, nullptr);
    // Only the top line is compared, so a newer entry placed above it requires this text to change
    // too.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral("（Bld 026） 2019.7.19"));
}

} // namespace

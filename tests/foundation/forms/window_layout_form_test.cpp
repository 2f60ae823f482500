#include "foundation/forms/window_layout_form.h"

#include "tests/foundation/features/feature_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>

namespace {

void activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

TEST(FormActivation, FirstShowAndReturnsFromOwnDialogsOnly)
{
    QWidget form;
    foundation::FormActivation activation(&form);
    struct
    {
        int n = 0;
        int count() const { return n; }
    } spy;
    QObject::connect(&activation, &foundation::FormActivation::activated, [&] { ++spy.n; });
    activate(&form);
    EXPECT_EQ(spy.count(), 1); // first show
    activate(&form);
    EXPECT_EQ(spy.count(), 1); // back from another application
    QMessageBox box;
    activate(&box);
    activate(&form);
    EXPECT_EQ(spy.count(), 1); // after a message box
    QDialog dialog;
    activate(&dialog);
    activate(&form);
    EXPECT_EQ(spy.count(), 2); // a dialog of the program closed and handed back
}

class WindowLayoutFormTest : public testsupport::FeatureFixture
{
};

TEST_F(WindowLayoutFormTest, LayoutIsAppliedAtActivationWhileSavingAtExitAndTheMenuFollows)
{
    tree.writeCp932("C:\\LV41LENV\\LVZ\\lvz_user_1.txt", {"900", "500", "10", "20"});
    QWidget form;
    form.setGeometry(100, 50, 700, 400);
    foundation::WindowLayoutKeeper keeper(&form, 1);
    QMenu menu;
    keeper.LoadSettings();
    keeper.addMenuItems(&menu);
    EXPECT_TRUE(keeper.saveAtExitAction()->isChecked());
    activate(&form);
    EXPECT_EQ(foundation::formGeometry(&form), (foundation::WindowGeometry{900, 500, 10, 20}));

    keeper.ResetWindowSettings();
    EXPECT_EQ(foundation::formGeometry(&form), (foundation::WindowGeometry{700, 400, 100, 50}));
    EXPECT_FALSE(keeper.saveAtExitAction()->isChecked());
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_user_1.txt"));

    form.setGeometry(30, 40, 800, 450);
    keeper.saveAtExitAction()->trigger();
    EXPECT_TRUE(keeper.saveAtExitAction()->isChecked());
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\LVZ\\lvz_user_1.txt"), (QStringList{"800", "450", "30", "40"}));
    keeper.saveAtExitAction()->trigger(); // a second choice saves again and keeps the mark
    EXPECT_TRUE(keeper.saveAtExitAction()->isChecked());
}

} // namespace

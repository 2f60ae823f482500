#include "foundation/forms/window_layout_form.h"

#include "foundation/forms/resize_kit.h"
#include "tests/foundation/features/feature_fixture.h"
#include "tests/support/layout_fit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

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

// A saved height is the window's outer height, its menu bar included: a layout saved at the
// design size opens the design again with the controls where the design puts them, and a file
// saved while the menu bar lay inside the design's height opens the window as it was saved, its
// controls scaled into the shorter area below the menu bar, none under the status bar.
TEST_F(WindowLayoutFormTest, ASavedHeightHoldsTheMenuBarAboveTheClientArea)
{
    const QString file = QStringLiteral("C:\\LV41LENV\\LVZ\\lvz_user_1.txt");
    struct Window
    {
        QMainWindow form;
        QLabel* lowest = nullptr;
        foundation::WindowLayoutKeeper* keeper = nullptr;
        foundation::ResizeKit* kit = nullptr;
        Window()
        {
            form.menuBar()->addMenu(QStringLiteral("メニュー"));
            form.setCentralWidget(new QWidget(&form));
            form.statusBar();
            lowest = new QLabel(QStringLiteral("x"), form.centralWidget());
            lowest->setGeometry(10, 350, 100, 20);
            foundation::resizeClientArea(&form, {500, 400});
            kit = new foundation::ResizeKit(&form);
            keeper = new foundation::WindowLayoutKeeper(&form, 1);
            keeper->LoadSettings();
            form.show();
            activate(&form);
            QCoreApplication::processEvents();
        }
        int menu() const { return form.menuBar()->height(); }
    };

    {
        Window design;
        ASSERT_GT(design.menu(), 0);
        EXPECT_EQ(design.form.height(), 400 + design.menu());
        EXPECT_EQ(design.keeper->SaveWindowSettings(true), foundation::LayoutSave::Written);
        EXPECT_EQ(tree.readCp932(file).value(1), QString::number(design.form.frameGeometry().height()));
    }
    {
        Window again;
        EXPECT_EQ(foundation::clientArea(&again.form), QSize(500, 400));
        EXPECT_EQ(again.lowest->geometry(), QRect(10, 350, 100, 20));
    }

    tree.writeCp932(file, {"500", "400", "0", "0"});
    Window older;
    EXPECT_EQ(foundation::formGeometry(&older.form), (foundation::WindowGeometry{500, 400, 0, 0}));
    EXPECT_LT(older.lowest->y(), 350);
    EXPECT_TRUE(testsupport::controlsOutsideParents(&older.form).isEmpty()); // above the status bar
}

} // namespace

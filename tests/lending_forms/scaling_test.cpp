// The lending window and the settlement dialog at another size: their grids, columns and rows
// follow the ResizeKit's factors; gestures move the grid of the shown tab by its own steps; the
// dialog's touch areas stand only on a touch terminal; its hints show in its status bar.
#include "foundation/forms/gesture.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/layout/window_layout.h"
#include "lending/forms/settlement_dialog.h"
#include "tests/lending_forms/window.h"
#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>

using namespace lending;
using lendingforms::LendingWindow;

namespace {

// One expected state of a table: its object name, its overall size, one column to probe with that
// column's width, and the row height. The tables below fill it by position, so the field order
// matters. A grid may stand in several entries, each probing another column.
struct GridScale
{
    const char* grid;
    QSize size;
    int column;
    int width;
    // The default section size of the vertical header, so it can be checked even for a grid
    // without rows.
    int rowHeight;
};

// Takes a plain QWidget, so the window and the settlement dialog share it. ASSERT_NE needs a void
// function and leaves this call alone: a missing grid fails its own entry, and the caller's loop
// goes on with the next.
void expectScaled(QWidget* form, const GridScale& c)
{
    auto* grid = form->findChild<QTableView*>(QString::fromLatin1(c.grid));
    ASSERT_NE(grid, nullptr) << c.grid;
    EXPECT_EQ(grid->size(), c.size) << c.grid;
    EXPECT_EQ(grid->columnWidth(c.column), c.width) << c.grid << " column " << c.column;
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), c.rowHeight) << c.grid;
}

// Tests call start() first; settlementDialog() needs the form that start() makes.
class LendingScaling : public LendingWindow
{
protected:
    // A dialog over the two marked pupils and the staff member.
    std::unique_ptr<TSeisanDialog> settlementDialog()
    {
        // The marks must stand before FormActivate, which refuses to open when no patron is
        // marked.
        for (int r = 0; r < 3; ++r)
            form->patronTab()->SGuserkasiClick(r, 4);
        // The form is the parent and the unique_ptr the owner. That works as long as the dialog
        // goes first: a QObject destroyed before its parent takes itself off the parent's list, so
        // it is not deleted twice.
        auto dialog = std::make_unique<TSeisanDialog>(form.get());
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dialog->FormActivate(form->patronRows(), form->store(),
                                         patronGroupItems(foundation::session().school.patronKinds),
                                         form->context().dates));
        return dialog;
    }
};

TEST_F(LendingScaling, WindowGridsFollowTheFactorsHalvesUpward)
{
    start();
    EXPECT_TRUE(control<QLabel>("ImageP")->isHidden()); // not a touch terminal
    // The handler is called directly, without resizing the window. The first factor acts on widths
    // and the second on heights and rows: 421 × 2 = 842, column 200 × 1.5 = 300, row 18 × 2 = 36.
    form->ResizeKit1ExitResize(1.5, 2.0);
    const GridScale scaled[] = {
        {"SGdata", {1310, 842}, ColTitle, 300, 36}, // 873 × 1.5 = 1309.5
        {"SGuserkasi", {1334, 726}, 3, 165, 36},    // 889 × 1.5 = 1333.5
        {"SGuserkasi", {1334, 726}, 40, 330, 36},   // an item column, 220
        {"SGsyousai", {1010, 720}, 0, 131, 30},     // 87 × 1.5 = 130.5, row 15 × 2
    };
    for (const GridScale& c : scaled)
        expectScaled(form.get(), c);

    // Through the window's own ResizeKit, and back to the design size.
    foundation::resizeClientArea(form.get(), {2010, 1220});
    // At this client size both factors are 2: 873 × 2 = 1746 and 200 × 2 = 400. The factors work
    // on the design values, not on what the earlier 1.5 left behind; otherwise the width would be
    // 1310 × 2 = 2620.
    form->frame().resizeKit()->rescale();
    expectScaled(form.get(), {"SGdata", {1746, 842}, ColTitle, 400, 36});
    foundation::resizeClientArea(form.get(), form->frame().resizeKit()->designSize());
    // Back at factor 1 the exact design numbers must return, so the halves rounded upward before
    // leave no trace.
    form->frame().resizeKit()->rescale();
    const GridScale design[] = {
        {"SGdata", {873, 421}, ColTitle, 200, 18},
        {"SGuserkasi", {889, 363}, 0, 36, 18},
        {"SGsyousai", {673, 360}, 1, 50, 15},
    };
    for (const GridScale& c : design)
        expectScaled(form.get(), c);
}

// The panels are classes of their own; the window's kit places their controls all the same.
TEST_F(LendingScaling, PanelControlsFollowTheWindow)
{
    start();
    struct Placed
    {
        // The object name; the rectangle beside it is relative to the control's parent, as
        // geometry() reports it.
        const char* name;
        QRect design;
    };
    const Placed placed[] = {
        {"Bhenok", {10, 130, 120, 32}},      // bulk return
        {"Bprint1", {116, 70, 90, 30}},      // loan list output
        {"Bprint2", {116, 92, 90, 30}},      // overdue list output
        {"LopenPsyuusei", {120, 4, 96, 20}}, // record correction
    };
    // The base of the second pass: after start() the window stands at its design size, so the
    // unscaled rectangles must hold before doubling means anything.
    for (const Placed& p : placed)
        EXPECT_EQ(control<QWidget>(p.name)->geometry(), p.design) << p.name;
    auto* kit = form->frame().resizeKit();
    foundation::resizeClientArea(form.get(), kit->designSize() * 2);
    kit->rescale();
    for (const Placed& p : placed) {
        const QRect& d = p.design;
        // Position and size both double, for example (116, 70, 90, 30) to (232, 140, 180, 60). A
        // control that was resized but not moved would fail.
        EXPECT_EQ(control<QWidget>(p.name)->geometry(),
                  QRect(d.x() * 2, d.y() * 2, d.width() * 2, d.height() * 2))
            << p.name;
    }
}

TEST_F(LendingScaling, SettlementGridsFollowTheFactors)
{
    start();
    std::unique_ptr<TSeisanDialog> dialog = settlementDialog();
    dialog->ResizeKit1ExitResize(1.5, 2.0);
    const GridScale scaled[] = {
        {"SGuserkasi", {1191, 686}, 0, 66, 36},  // 794 × 1.5, 343 × 2, 44 × 1.5
        {"SGuserkasi", {1191, 686}, 6, 195, 36}, // the default width 130
        {"SGuserkasi", {1191, 686}, 151, 195, 36},
        {"SGgoukei", {185, 654}, 0, 68, 36}, // 123 × 1.5 = 184.5, 45 × 1.5 = 67.5
        {"SGgoukei", {185, 654}, 1, 84, 36},
    };
    // Columns 6 and 151 have the same expected width, 130 × 1.5 = 195, so the scaling must reach
    // far beyond the first columns.
    for (const GridScale& c : scaled)
        expectScaled(dialog.get(), c);

    auto* kit = dialog->findChild<foundation::ResizeKit*>();
    ASSERT_NE(kit, nullptr);
    dialog->resize(kit->designSize() * 2);
    kit->rescale();
    // Both factors are 2 now: 794 × 2 = 1588 and column 86 × 2 = 172. The height stays 686, since
    // the vertical factor was 2 before as well; the widths are what show that the kit did its
    // work.
    expectScaled(dialog.get(), {"SGuserkasi", {1588, 686}, 1, 172, 36});
}

TEST_F(LendingScaling, GesturesMoveTheGridOfTheShownTabByItsSteps)
{
    start();
    form->show();
    // The window must be shown and laid out before columnAt can tell which column is at the left
    // edge.
    QCoreApplication::processEvents();
    foundation::FormGestures* gestures = form->frame().gestures();
    // The column at x = 0 of the viewport, which is the first one in view after scrolling.
    const auto left = [this](const char* grid) { return control<QTableView>(grid)->columnAt(0); };
    gestures->HandleGesture(foundation::GestureRight);
    EXPECT_EQ(left("SGdata"), 4);
    gestures->HandleGesture(foundation::GestureRight);
    EXPECT_EQ(left("SGdata"), 8);
    // From column 8 ten steps back would be -2, so the grid stops at 0.
    gestures->HandleGesture(foundation::GestureLeft); // ten back, not below column 0
    EXPECT_EQ(left("SGdata"), 0);

    auto* tabs = control<QTabWidget>("PCkasidasi");
    tabs->setCurrentIndex(TMainForm::TSkozin);
    QCoreApplication::processEvents();
    // The same call now moves the per-patron grid, by 5. The loan grid keeps its place because the
    // gesture goes to the tab that is shown.
    gestures->HandleGesture(foundation::GestureRight);
    EXPECT_EQ(left("SGuserkasi"), 5);
    EXPECT_EQ(left("SGdata"), 0);

    tabs->setCurrentIndex(TMainForm::TSkensa);
    QCoreApplication::processEvents();
    gestures->HandleGesture(foundation::GestureRight);
    EXPECT_EQ(left("SGsyousai"), 10);
    EXPECT_EQ(left("SGuserkasi"), 5);
}

TEST_F(LendingScaling, SettlementTouchAreasAndGestures)
{
    start();
    std::unique_ptr<TSeisanDialog> dialog = settlementDialog();
    auto* areaP = dialog->findChild<QLabel*>("ImageP");
    auto* area1 = dialog->findChild<QLabel*>("Image1");
    ASSERT_NE(areaP, nullptr);
    ASSERT_NE(area1, nullptr);
    EXPECT_TRUE(areaP->isHidden());
    EXPECT_TRUE(area1->isHidden());
    EXPECT_TRUE(areaP->toolTip().contains(QStringLiteral("グリッドの上下スクロール")));
    EXPECT_TRUE(area1->toolTip().contains(QStringLiteral("Gesture=チェック 動作=フォームを閉じる")));

    // The dialog looks at the touch mode in FormActivate, so the same dialog has to be activated
    // again before its areas appear.
    foundation::session().terminal.touchMode = 1;
    ASSERT_TRUE(dialog->FormActivate(form->patronRows(), form->store(), {}, form->context().dates));
    EXPECT_FALSE(areaP->isHidden());
    EXPECT_FALSE(area1->isHidden());

    dialog->show();
    QCoreApplication::processEvents();
    auto* grid = dialog->findChild<QTableView*>("SGuserkasi");
    EXPECT_TRUE(dialog->FormGesture(foundation::GestureRight));
    EXPECT_EQ(grid->columnAt(0), 10);
    // Right goes from 10 to 20 and left back to 10: in the dialog both directions move by ten
    // columns.
    dialog->FormGesture(foundation::GestureRight);
    dialog->FormGesture(foundation::GestureLeft);
    EXPECT_EQ(grid->columnAt(0), 10);
    EXPECT_TRUE(dialog->FormGesture(foundation::GestureCheck));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LendingScaling, WindowTouchAreasOnATouchTerminalOnly)
{
    // The terminal's settings must lie in the tree before start(); without this file the areas
    // stay hidden, as the first test sees for ImageP.
    tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3", "4,1"});
    start();
    for (const char* name : {"ImageP", "Image1", "Image2", "Image3", "Image4", "Image5"}) {
        QLabel* area = control<QLabel>(name);
        ASSERT_NE(area, nullptr);
        // isHidden and not isVisible: the window is not shown in this test, so isVisible would be
        // false for every area.
        EXPECT_FALSE(area->isHidden()) << name;
        EXPECT_TRUE(area->toolTip().startsWith(QStringLiteral("Windows Touch&Gesture のスペースです。")));
    }
}

// On a touch terminal no touch area lies on a control of its tab, not even on the buttons that a
// ticked loan brings.
TEST_F(LendingScaling, WindowTouchAreasCoverNoControl)
{
    tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3", "4,1"});
    start();
    // Here the window has to be on screen, because the loops below pick areas and controls by
    // isVisible.
    form->show();
    form->loanTab()->SGdataClick(loanRow(1));
    // Makes sure that the tick really brought the button; otherwise the test would pass without
    // looking at it.
    ASSERT_FALSE(control<QPushButton>("Bsyosihenkou")->isHidden());
    const QStringList areas = {"ImageP", "Image1", "Image2", "Image3", "Image4", "Image5"};
    auto* tabs = control<QTabWidget>("PCkasidasi");
    // Areas and controls have different parents, so their rectangles are compared in the window's
    // coordinates.
    auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); };
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (const QString& name : areas) {
            const QLabel* area = control<QLabel>(name.toLatin1().constData());
            if (!area->isVisible()) continue;
            for (const QWidget* w : form->findChildren<QWidget*>()) {
                // Frames, pages and other containers are left out, since an area lies inside them
                // by nature.
                const bool shownControl =
                    qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
                    qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
                    qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w);
                // The areas are labels themselves and would count as controls, so they are skipped
                // by name. Two areas lying on each other are therefore not noticed here.
                if (w == area || !shownControl || !w->isVisible() || areas.contains(w->objectName()))
                    continue;
                EXPECT_FALSE(inWindow(w).intersects(inWindow(area)))
                    << qPrintable(name) << " on " << qPrintable(testsupport::controlName(w)) << ", tab "
                    << tab;
            }
        }
    }
}

TEST_F(LendingScaling, SettlementHintsShowInItsStatusBar)
{
    start();
    std::unique_ptr<TSeisanDialog> dialog = settlementDialog();
    auto* button = dialog->findChild<QPushButton*>("Bdelselect");
    ASSERT_NE(button, nullptr);
    QStatusTipEvent tip(button->statusTip());
    // sendEvent delivers at once, without a mouse or the event loop. Qt hands a status tip from
    // the button up through its parents as far as the window, here the dialog, so the text lands
    // in the dialog's bar.
    QCoreApplication::sendEvent(button, &tip);
    EXPECT_EQ(dialog->findChild<QStatusBar*>("StatusBar1")->currentMessage(),
              QStringLiteral("選択状態（*付きデータ）を、一時的に非表示にします。"));
}

TEST_F(LendingScaling, SettlementLayoutSavedOnCloseOnlyWhileSavingAtExit)
{
    start();
    std::unique_ptr<TSeisanDialog> dialog = settlementDialog();
    const QString file = foundation::WindowSettingsFile(2);
    // Pins the name first, so that the missing file below cannot come from looking in the wrong
    // place.
    ASSERT_TRUE(file.endsWith(QStringLiteral("lvz_tien_2.txt"))) << qPrintable(file);
    dialog->show();
    dialog->close();
    EXPECT_FALSE(tree.exists(file));
    // The flag is the one thing that changes between the two closes of the same dialog, so it must
    // be read at closing time.
    foundation::layoutState().saveAtExit = true;
    dialog->show();
    dialog->close();
    EXPECT_TRUE(tree.exists(file));
}

} // namespace

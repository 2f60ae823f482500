// The main windows that take touch strokes, made by their programs' factories on the sample tree
// and started as the programs start them, whose terminal settings name the touch mode: strokes
// drawn as touch events on the window follow the mode the start read. Swipes move the grid under
// them by the program's steps, or change the tab over a tab bar; a long press closes nothing. On a
// touch terminal no stroke but a tap reaches a grid as mouse input: a tap ticks a loan row; a
// finger on a scroll bar or a dragged panel drags it as the mouse does.
#include "foundation/features/main_form_features.h"
#include "foundation/forms/grid_scroller.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "lending/forms/create_forms.h"
#include "lending/forms/main_form.h"
#include "lending/forms/patron_tab.h"
#include "lending/loan_list.h"
#include "patrons/forms/create_forms.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/mypage/mypage_dialog.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "programs/lv41tien/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "statistics/forms/grid_view.h"
#include "statistics/forms/main_form.h"
#include "stocktaking/forms/create_forms.h"
#include "tests/foundation/features/stroke_paths.h"
#include "tests/support/mouse_input.h"
#include "tests/support/process_state.h"
#include "tests/support/scroll_thumb.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTapAndHoldGesture>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The grid that a window's swipes move, as the window shows it at start.
struct ShownGrid
{
    QWidget* area = nullptr; // where the finger runs
    std::function<foundation::GridScroller*()> scroller;
    int rows = 0; // the grid's rows and columns, its fixed ones included
    int columns = 0;
};

// A grid view of the window by name, through the scroller every QTableView has.
ShownGrid tableView(QWidget* window, const char* name)
{
    auto* view = window->findChild<QTableView*>(QString::fromLatin1(name));
    if (!view) return {};
    auto scroller = std::make_shared<foundation::TableViewScroller>(view);
    return {view->viewport(), [scroller] { return scroller.get(); }, view->model()->rowCount(),
            view->model()->columnCount()};
}

ShownGrid lendingGrid(QWidget* window)
{
    return tableView(window, "SGdata");
}

ShownGrid patronGrid(QWidget* window)
{
    return tableView(window, "SGuser");
}

ShownGrid statisticsGrid(QWidget* window)
{
    auto* form = static_cast<statistics::TMainForm*>(window);
    statistics::StatGrid* grid = form->grid(form->activeTab());
    return {grid->view()->viewport(), [grid] { return grid; }, grid->view()->model()->rowCount(),
            grid->view()->model()->columnCount()};
}

// The steps of a window's swipes over its grid at start: columns back and forward up to the last
// column, rows likewise from the first.
struct SwipeSteps
{
    int columnBack;
    int columnForward;
    int columnLow;
    int columnHigh;
    int rowStep;
    int rowLow;
    int rowHigh;
};

struct TouchProgram
{
    const char* name;
    foundation::ProgramProfile (*profile)();
    QList<QWidget*> (*createForms)(const QStringList& arguments);
    const char* number;
    ShownGrid (*grid)(QWidget* window); // none: swipes move nothing on this window
    SwipeSteps steps;
    const char* tabs; // the page control whose tab bar takes swipes left and right
    int tabAfterRight;
    int tabAfterLeft;
};

void PrintTo(const TouchProgram& program, std::ostream* out)
{
    *out << program.name;
}

const TouchProgram kTouchPrograms[] = {
    {"lv41tien",
     lv41tien::Profile,
     lending::CreateForms,
     "31",
     lendingGrid,
     {10, 4, 0, 15, 20, 0, 4989},
     "PCkasidasi",
     1,
     2},
    {"lv41user",
     lv41user::Profile,
     patrons::CreateForms,
     "33",
     patronGrid,
     {6, 6, 0, 9, 15, 0, 4995},
     nullptr,
     0,
     0},
    {"lv41ztoukei",
     lv41ztoukei::Profile,
     statistics::CreateForms,
     "22",
     statisticsGrid,
     {10, 10, 1, 142, 16, 1, 97},
     "PCtoukei",
     1,
     2},
    {"lv41ztenken", lv41ztenken::Profile, stocktaking::CreateForms, "27", nullptr, {}, nullptr, 0, 0},
};

// One program started on a fresh sample tree whose terminal settings give the touch mode, its
// main window shown and activated as the message loop shows it.
class StartedProgram
{
public:
    StartedProgram(const TouchProgram& program, int touchMode)
    {
        sampletree::Options o;
        o.root = m_tree.root();
        o.day = m_clock.now().date();
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        m_tree.writeCp932(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"),
                          {"0,1", "1,1", QStringLiteral("4,%1").arg(touchMode), "9,1"});
        platform::setProgramStarter([](const platform::ProgramStart&, int* exitCode) {
            if (exitCode) *exitCode = 0;
            return platform::StartStatus::Ok;
        });
        platform::setShellOpener([](const QString&) { return true; });
        foundation::session().profile = program.profile();
        m_forms = program.createForms({QString::fromLatin1(program.number)});
        EXPECT_FALSE(foundation::TerminateRequested());
        if (m_forms.isEmpty()) return;
        m_forms.first()->show();
        QCoreApplication::processEvents();
    }
    ~StartedProgram()
    {
        for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
            delete *it;
    }

    QWidget* window() const { return m_forms.value(0); }
    const foundation::ScriptedPrompter& prompter() const { return m_prompter; }
    bool shown() const { return window() && window()->isVisible(); }
    QSize size() const { return window()->frameGeometry().size(); }

    // One finger along the path, about the middle of the window or of one of its widgets.
    void draw(const testsupport::Path& path, const QWidget* over = nullptr) const
    {
        drawFrom(path, over ? over : window(), (over ? over->rect() : window()->rect()).center());
    }
    // The same about a point of the widget.
    void drawFrom(const testsupport::Path& path, const QWidget* over, QPoint origin) const
    {
        QWindow* handle = over->window()->windowHandle();
        const QPointF middle(over->mapTo(over->window(), origin));
        const auto at = [&](qsizetype i) { return (middle + path[i]).toPoint(); };
        QTest::touchEvent(handle, device()).press(0, at(0), handle);
        for (qsizetype i = 1; i + 1 < path.size(); ++i)
            QTest::touchEvent(handle, device()).move(0, at(i), handle);
        QTest::touchEvent(handle, device()).release(0, at(path.size() - 1), handle);
        QCoreApplication::processEvents();
    }

    // A finger held still on a point of the widget while the clock runs on five seconds, and the
    // toolkit's tap-and-hold time has passed (set to none, so that it passes at once).
    void pressAndHold(const QWidget* over, QPoint origin)
    {
        QWindow* handle = over->window()->windowHandle();
        const QPoint at = over->mapTo(over->window(), origin);
        const int holdTime = QTapAndHoldGesture::timeout();
        QTapAndHoldGesture::setTimeout(0);
        QTest::touchEvent(handle, device()).press(0, at, handle);
        for (int i = 0; i < 5; ++i) {
            m_clock.advanceSeconds(1);
            QTest::touchEvent(handle, device()).stationary(0);
            QCoreApplication::processEvents();
        }
        QTest::touchEvent(handle, device()).release(0, at, handle);
        QCoreApplication::processEvents();
        QTapAndHoldGesture::setTimeout(holdTime);
    }

    // The finger held on the widget, then the mouse's left button held still there likewise.
    void holdOn(const QWidget* over)
    {
        QWindow* handle = window()->windowHandle();
        const QPoint at = over->mapTo(window(), over->rect().center());
        pressAndHold(over, over->rect().center());
        const int holdTime = QTapAndHoldGesture::timeout();
        QTapAndHoldGesture::setTimeout(0);
        if (window()->isVisible()) {
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
            for (int i = 0; i < 5; ++i) {
                m_clock.advanceSeconds(1);
                QCoreApplication::processEvents();
            }
            QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
        }
        QTapAndHoldGesture::setTimeout(holdTime);
    }

private:
    static QPointingDevice* device()
    {
        static QPointingDevice* touchScreen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return touchScreen;
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock{QDateTime(QDate(2026, 6, 10), QTime(10, 0))};
    platform::ScopedClock m_scopedClock{m_clock};
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scopedPrompter{m_prompter};
    QList<QWidget*> m_forms;
};

const testsupport::Path kCheck = testsupport::strokeThrough({{-60, -10}, {-30, 20}, {40, -70}});
const testsupport::Path kChevron = testsupport::strokeThrough({{-60, -40}, {0, 40}, {60, -40}});
const testsupport::Path kSemicircleRight = testsupport::arc({0, 0}, 60, 180, 0);

class ProgramStrokes : public ::testing::TestWithParam<TouchProgram>
{
};

TEST_P(ProgramStrokes, OnATouchTerminalCheckAndChevronCloseAndASemicircleZooms)
{
    for (const testsupport::Path& closing : {kCheck, kChevron}) {
        StartedProgram program(GetParam(), 1);
        ASSERT_TRUE(program.shown());
        const QSize created = program.size();
        program.draw(kSemicircleRight);
        EXPECT_GT(program.size().width(), created.width());
        EXPECT_GT(program.size().height(), created.height());
        program.draw(closing);
        EXPECT_FALSE(program.shown());
    }
}

TEST_P(ProgramStrokes, WithoutTouchModeNoStrokeActs)
{
    StartedProgram program(GetParam(), 0);
    ASSERT_TRUE(program.shown());
    const QSize created = program.size();
    for (const testsupport::Path& stroke : {kSemicircleRight, kCheck, kChevron})
        program.draw(stroke);
    EXPECT_TRUE(program.shown());
    EXPECT_EQ(program.size(), created);
}

const testsupport::Path kSwipeRight = testsupport::swipe({-100, 0}, 0, 200, 10);
const testsupport::Path kSwipeLeft = testsupport::swipe({100, 0}, 180, 200, 10);
const testsupport::Path kSwipeDown = testsupport::swipe({0, -100}, 270, 200, 10);
const testsupport::Path kSwipeUp = testsupport::swipe({0, 100}, 90, 200, 10);

// A swipe drawn by a finger that lands with a hook the other way: down 20 pixels, then to the right
// rising 20 degrees.
const testsupport::Path kHookedSwipeRight = testsupport::swipe({-140, 40}, 20, 300, 10, 20, 280);

// Where the grid's first column (or row) comes to when set to `target`: the grid stops at its own end.
int whereSetTakes(foundation::GridScroller* grid, bool columns, int target)
{
    const int was = columns ? grid->leftColumn() : grid->topRow();
    columns ? grid->setLeftColumn(target) : grid->setTopRow(target);
    const int shown = columns ? grid->leftColumn() : grid->topRow();
    columns ? grid->setLeftColumn(was) : grid->setTopRow(was);
    return shown;
}

// One swipe over a grid and the way its first column (`columns`) or row should move.
struct SwipeMove
{
    const char* swipe;
    const testsupport::Path& path;
    bool columns;
    int delta;
};

// Draws each swipe over the grid, which begins at its first scrolling column and row: the one moves
// by its step, within the bounds and up to the grid's own end, and the other stays. `after` checks
// more after each swipe. Gives how many of them moved the grid.
int expectSwipeMoves(const StartedProgram& program, const ShownGrid& grid, const SwipeSteps& st,
                     std::initializer_list<SwipeMove> moves,
                     const std::function<void(const char* swipe)>& after = {})
{
    foundation::GridScroller* g = grid.scroller();
    int moved = 0;
    for (const SwipeMove& m : moves) {
        const int before = m.columns ? g->leftColumn() : g->topRow();
        const int low = m.columns ? st.columnLow : st.rowLow, high = m.columns ? st.columnHigh : st.rowHigh;
        const int expected = whereSetTakes(g, m.columns, qBound(low, before + m.delta, high));
        program.draw(m.path, grid.area);
        EXPECT_EQ(m.columns ? g->leftColumn() : g->topRow(), expected) << m.swipe;
        EXPECT_EQ(m.columns ? g->topRow() : g->leftColumn(), m.columns ? st.rowLow : st.columnLow) << m.swipe;
        moved += expected != before;
        if (after) after(m.swipe);
    }
    return moved;
}

TEST_P(ProgramStrokes, OnATouchTerminalSwipesMoveTheGridByTheProgramsStepsAndStopAtItsEnds)
{
    const TouchProgram& p = GetParam();
    StartedProgram program(p, 1);
    ASSERT_TRUE(program.shown());
    const QSize created = program.size();
    if (!p.grid) { // a window without a grid to move: its swipes do nothing
        for (const testsupport::Path& swipe :
             {kSwipeRight, kSwipeLeft, kSwipeDown, kSwipeUp, kHookedSwipeRight})
            program.draw(swipe);
        EXPECT_TRUE(program.shown());
        EXPECT_EQ(program.size(), created);
        return;
    }
    const ShownGrid grid = p.grid(program.window());
    ASSERT_NE(grid.area, nullptr);
    foundation::GridScroller* g = grid.scroller();
    const SwipeSteps& st = p.steps;
    ASSERT_EQ(g->leftColumn(), st.columnLow);
    ASSERT_EQ(g->topRow(), st.rowLow);
    expectSwipeMoves(program, grid, st,
                     {
                         {"right", kSwipeRight, true, st.columnForward},
                         {"left", kSwipeLeft, true, -st.columnBack},
                         {"left at the first column", kSwipeLeft, true, -st.columnBack},
                         {"hooked right", kHookedSwipeRight, true, st.columnForward},
                         {"left", kSwipeLeft, true, -st.columnBack},
                         {"down", kSwipeDown, false, st.rowStep},
                         {"down", kSwipeDown, false, st.rowStep},
                         {"up", kSwipeUp, false, -st.rowStep},
                         {"up", kSwipeUp, false, -st.rowStep},
                         {"up at the first row", kSwipeUp, false, -st.rowStep},
                     });
    // The rows have room on every grid at start; the first swipe down moved them by a whole step.
    program.draw(kSwipeDown, grid.area);
    EXPECT_EQ(g->topRow(), st.rowLow + st.rowStep);

    // At its far ends the grid stays put.
    g->setLeftColumn(qMin(st.columnHigh, grid.columns - 1));
    g->setTopRow(qMin(st.rowHigh, grid.rows - 1));
    const int lastColumn = g->leftColumn(), lastRow = g->topRow();
    program.draw(kSwipeRight, grid.area);
    program.draw(kSwipeDown, grid.area);
    EXPECT_EQ(g->leftColumn(), lastColumn);
    EXPECT_EQ(g->topRow(), lastRow);
    EXPECT_TRUE(program.shown());
    EXPECT_EQ(program.size(), created);
}

const testsupport::Path kTabSwipeRight = testsupport::swipe({0, 0}, 0, 120, 10);
const testsupport::Path kTabSwipeLeft = testsupport::swipe({0, 0}, 180, 120, 10);

// The windows whose page control takes swipes over its tab bar.
class ProgramTabSwipes : public ::testing::TestWithParam<TouchProgram>
{
};

TEST_P(ProgramTabSwipes, OnATouchTerminalSwipesOverTheTabBarChangeTheTabAndATapClicksOne)
{
    const TouchProgram& p = GetParam();
    StartedProgram program(p, 1);
    ASSERT_TRUE(program.shown());
    auto* pages = program.window()->findChild<QTabWidget*>(QString::fromLatin1(p.tabs));
    ASSERT_NE(pages, nullptr);
    QTabBar* bar = pages->tabBar();
    ASSERT_EQ(pages->currentIndex(), 0);
    // Each swipe begins over another tab than the one shown, which it does not click.
    const auto over = [bar](int tab) { return bar->tabRect(tab).center(); };
    program.drawFrom(kTabSwipeRight, bar, over(1));
    EXPECT_EQ(pages->currentIndex(), p.tabAfterRight);
    program.drawFrom(kTabSwipeLeft, bar, over(2));
    EXPECT_EQ(pages->currentIndex(), 0);
    program.drawFrom(kTabSwipeLeft, bar, over(1));
    EXPECT_EQ(pages->currentIndex(), p.tabAfterLeft);
    // A tap on a tab still shows it.
    program.drawFrom({{0, 0}}, bar, over(1));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(program.shown());
}

// The program's grid, or for a window without one the window itself, where the finger runs.
ShownGrid gridOrWindow(const TouchProgram& p, QWidget* window)
{
    return p.grid ? p.grid(window) : ShownGrid{window, {}};
}

// The window is shown at the size it was made with, and its grid lies where the start left it.
void expectAsStarted(const StartedProgram& program, const TouchProgram& p, const ShownGrid& grid,
                     QSize created)
{
    EXPECT_TRUE(program.shown());
    EXPECT_EQ(program.size(), created);
    if (!grid.scroller) return;
    EXPECT_EQ(grid.scroller()->leftColumn(), p.steps.columnLow);
    EXPECT_EQ(grid.scroller()->topRow(), p.steps.rowLow);
}

TEST_P(ProgramStrokes, ALongPressClosesNothing)
{
    const TouchProgram& p = GetParam();
    StartedProgram program(p, 1);
    ASSERT_TRUE(program.shown());
    const QSize created = program.size();
    const ShownGrid grid = gridOrWindow(p, program.window());
    ASSERT_NE(grid.area, nullptr);
    program.holdOn(grid.area);
    expectAsStarted(program, p, grid, created);
}

TEST_P(ProgramStrokes, WithoutTouchModeNoSwipeActs)
{
    const TouchProgram& p = GetParam();
    StartedProgram program(p, 0);
    ASSERT_TRUE(program.shown());
    const QSize created = program.size();
    const ShownGrid grid = gridOrWindow(p, program.window());
    auto* pages = p.tabs ? program.window()->findChild<QTabWidget*>(QString::fromLatin1(p.tabs)) : nullptr;
    for (const testsupport::Path& swipe : {kSwipeRight, kSwipeDown, kHookedSwipeRight, kSwipeLeft, kSwipeUp})
        program.draw(swipe, grid.area);
    if (pages) {
        // The finger clicks the tab it lands on, as the mouse does; the swipe adds nothing.
        for (const testsupport::Path& swipe : {kTabSwipeRight, kTabSwipeLeft}) {
            program.drawFrom(swipe, pages->tabBar(), pages->tabBar()->tabRect(0).center());
            EXPECT_EQ(pages->currentIndex(), 0);
            program.drawFrom(swipe, pages->tabBar(), pages->tabBar()->tabRect(1).center());
            EXPECT_EQ(pages->currentIndex(), 1);
            pages->setCurrentIndex(0);
        }
    }
    program.holdOn(grid.area);
    expectAsStarted(program, p, grid, created);
}

// lv41user's my-page dialog, shown modally from its menu item: swipes on its window move its list
// by 17 rows.
TEST(MyPageDialogSwipes, OnATouchTerminalSwipesMoveTheListSeventeenRows)
{
    StartedProgram program(kTouchPrograms[1], 1);
    ASSERT_TRUE(program.shown());
    auto* form = static_cast<patrons::TMainForm*>(program.window());
    patrons::TMypageDialog* dialog = form->mypageDialog();
    ASSERT_NE(dialog, nullptr);
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        auto* folders = dialog->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
        ASSERT_GT(folders->count(), 0);
        folders->setCurrentIndex(0);
        dialog->CBuserfnmClick();
        const ShownGrid list = tableView(dialog, "SGuser");
        ASSERT_NE(list.area, nullptr);
        foundation::GridScroller* g = list.scroller();
        ASSERT_EQ(g->topRow(), 0);
        program.draw(kSwipeDown, list.area);
        EXPECT_EQ(g->topRow(), 17);
        program.draw(kSwipeUp, list.area);
        EXPECT_EQ(g->topRow(), 0);
        program.draw(kHookedSwipeRight, list.area);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    QAction* item = form->findChild<QAction*>(QStringLiteral("N12"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(program.shown());
}

// Where a grid of a program lies: the main window with one of its pages shown, or a dialog shown
// modally from its menu item (from that page).
enum class GridWindow { Main, MypageDialog, SettlementDialog };

struct TouchGrid
{
    const char* name;
    int program; // in kTouchPrograms
    GridWindow where;
    const char* pages; // the main window's page control, and the page shown
    int page;
    ShownGrid (*grid)(QWidget* window);
    SwipeSteps steps;
};

void PrintTo(const TouchGrid& grid, std::ostream* out)
{
    *out << grid.name;
}

ShownGrid patronLoanGrid(QWidget* window)
{
    return tableView(window, "SGuserkasi");
}

ShownGrid inspectionGrid(QWidget* window)
{
    return tableView(window, "SGsyousai");
}

const TouchGrid kTouchGrids[] = {
    {"lv41tienLoans", 0, GridWindow::Main, "PCkasidasi", 0, lendingGrid, {10, 4, 0, 15, 20, 0, 4989}},
    {"lv41tienPatrons", 0, GridWindow::Main, "PCkasidasi", 1, patronLoanGrid, {5, 5, 0, 147, 17, 0, 1992}},
    {"lv41tienInspection", 0, GridWindow::Main, "PCkasidasi", 3, inspectionGrid, {10, 10, 0, 299, 20, 0, 29}},
    {"lv41tienSettlement",
     0,
     GridWindow::SettlementDialog,
     "PCkasidasi",
     1,
     patronLoanGrid,
     {10, 10, 0, 140, 16, 0, 1984}},
    {"lv41user", 1, GridWindow::Main, nullptr, 0, patronGrid, {6, 6, 0, 9, 15, 0, 4995}},
    {"lv41userMypage", 1, GridWindow::MypageDialog, nullptr, 0, patronGrid, {6, 6, 0, 9, 17, 0, 4995}},
    {"lv41ztoukeiClasses", 2, GridWindow::Main, "PCtoukei", 0, statisticsGrid, {10, 10, 1, 142, 16, 1, 97}},
    {"lv41ztoukeiExpenses", 2, GridWindow::Main, "PCtoukei", 1, statisticsGrid, {10, 10, 1, 142, 16, 1, 97}},
    {"lv41ztoukeiItems", 2, GridWindow::Main, "PCtoukei", 2, statisticsGrid, {6, 6, 1, 142, 13, 1, 97}},
};

// The selected cells of every grid view of a window.
QList<QModelIndexList> gridSelections(const QWidget* window)
{
    QList<QModelIndexList> out;
    for (const QTableView* view : window->findChildren<QTableView*>())
        out.append(view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList());
    return out;
}

// Shows the grid's window as the program shows it and runs `check` on it there.
void onGridWindow(StartedProgram& program, const TouchGrid& t, const std::function<void(QWidget*)>& check)
{
    QWidget* main = program.window();
    // A page is chosen by a click of the mouse on its tab, which is what has the change's effects.
    const auto clickTab = [main](const char* pages, int page) {
        QTabBar* bar = main->findChild<QTabWidget*>(QString::fromLatin1(pages))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCoreApplication::processEvents();
    };
    if (t.pages) clickTab(t.pages, t.page);
    if (t.where == GridWindow::Main) {
        check(main);
        return;
    }
    bool ran = false;
    QTimer::singleShot(0, main, [&] {
        ran = true;
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        if (t.where == GridWindow::MypageDialog) {
            auto* folders = dialog->findChild<QComboBox*>(QStringLiteral("CBuserfnm"));
            ASSERT_GT(folders->count(), 0);
            folders->setCurrentIndex(0);
            static_cast<patrons::TMypageDialog*>(dialog)->CBuserfnmClick();
        }
        check(dialog);
        dialog->close();
    });
    if (t.where == GridWindow::SettlementDialog) {
        // Of every patron of the per-patron page.
        static_cast<lending::TMainForm*>(main)->patronTab()->Lselall_tienClick();
    }
    QAction* item =
        main->findChild<QAction*>(QString::fromLatin1(t.where == GridWindow::MypageDialog ? "N12" : "N13"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(ran) << program.prompter().texts().join(u'/').toStdString();
}

class GridStrokes : public ::testing::TestWithParam<TouchGrid>
{
};

TEST_P(GridStrokes, OnATouchTerminalASwipeMovesTheGridByTheStepAndNoStrokeReachesItAsMouseInput)
{
    const TouchGrid& t = GetParam();
    StartedProgram program(kTouchPrograms[t.program], 1);
    ASSERT_TRUE(program.shown());
    onGridWindow(program, t, [&](QWidget* window) {
        const ShownGrid grid = t.grid(window);
        ASSERT_NE(grid.area, nullptr);
        foundation::GridScroller* g = grid.scroller();
        const SwipeSteps& st = t.steps;
        g->setLeftColumn(st.columnLow);
        g->setTopRow(st.rowLow);
        const QList<QModelIndexList> selected = gridSelections(window);
        const testsupport::MouseInputOnWindow mouse(window);
        const int moved = expectSwipeMoves(
            program, grid, st,
            {
                {"down", kSwipeDown, false, st.rowStep},
                {"down", kSwipeDown, false, st.rowStep},
                {"up", kSwipeUp, false, -st.rowStep},
                {"up at the first row", kSwipeUp, false, -st.rowStep},
                {"right", kSwipeRight, true, st.columnForward},
                {"left", kSwipeLeft, true, -st.columnBack},
            },
            [&](const char* swipe) { EXPECT_EQ(gridSelections(window), selected) << swipe; });
        EXPECT_GT(moved, 0); // the grid had room to move
        program.pressAndHold(grid.area, grid.area->rect().center());
        EXPECT_EQ(gridSelections(window), selected);
        EXPECT_EQ(g->topRow(), st.rowLow);
        EXPECT_EQ(mouse.count(), 0);
        EXPECT_TRUE(window->isVisible());
    });
}

// A tap on a loan row ticks it, as a click does; a long press on another ticks nothing.
TEST(LoanGridTouch, OnATouchTerminalATapTicksARowAndALongPressNone)
{
    StartedProgram program(kTouchPrograms[0], 1);
    ASSERT_TRUE(program.shown());
    auto* form = static_cast<lending::TMainForm*>(program.window());
    auto* view = form->findChild<QTableView*>(QStringLiteral("SGdata"));
    ASSERT_NE(view, nullptr);
    const auto rowAt = [view](int row) { return view->visualRect(view->model()->index(row, 2)).center(); };
    program.pressAndHold(view->viewport(), rowAt(2));
    EXPECT_EQ(lending::CountTickedLoans(form->run().grid), 0);
    program.drawFrom({{0, 0}}, view->viewport(), rowAt(1));
    EXPECT_EQ(lending::CountTickedLoans(form->run().grid), 1);
    EXPECT_TRUE(form->run().grid.rows[1].ticked);
}

// A finger drawn down the bulk-return panel drags it, and one drawn down the loan grid's scroll bar
// drags its thumb, on a touch terminal as on another, where the finger acts as the mouse.
TEST(LendingDragsByFinger, TheBulkReturnPanelAndTheLoanGridsThumbFollowTheFinger)
{
    int rowsByThumb[2] = {};
    for (int touchMode : {0, 1}) {
        StartedProgram program(kTouchPrograms[0], touchMode);
        ASSERT_TRUE(program.shown());
        auto* form = static_cast<lending::TMainForm*>(program.window());
        form->N9Click();
        auto* panel = form->findChild<QWidget*>(QStringLiteral("Phenkyaku"));
        ASSERT_TRUE(panel && panel->isVisible());
        const QPoint before = panel->pos();
        program.drawFrom(testsupport::swipe({0, 0}, 270, 160, 10), panel, {250, 16}); // beside its caption
        EXPECT_EQ(panel->pos(), before + QPoint(0, 160)) << touchMode;
        form->N9Click();

        auto* view = form->findChild<QTableView*>(QStringLiteral("SGdata"));
        ASSERT_NE(view, nullptr);
        const foundation::TableViewScroller grid(view);
        QScrollBar* bar = view->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        program.drawFrom(testsupport::swipe({0, 0}, 270, 100, 10), bar, testsupport::scrollThumbCentre(bar));
        rowsByThumb[touchMode] = grid.topRow();
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_GT(rowsByThumb[0], 0);
    EXPECT_EQ(rowsByThumb[1], rowsByThumb[0]);
}

std::string gridName(const ::testing::TestParamInfo<TouchGrid>& info)
{
    return info.param.name;
}

std::string programName(const ::testing::TestParamInfo<TouchProgram>& info)
{
    return info.param.name;
}

std::vector<TouchProgram> programsWithTabs()
{
    std::vector<TouchProgram> out;
    for (const TouchProgram& p : kTouchPrograms) {
        if (p.tabs) out.push_back(p);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(MainWindows, ProgramStrokes, ::testing::ValuesIn(kTouchPrograms), programName);
INSTANTIATE_TEST_SUITE_P(MainWindows, ProgramTabSwipes, ::testing::ValuesIn(programsWithTabs()), programName);
INSTANTIATE_TEST_SUITE_P(Windows, GridStrokes, ::testing::ValuesIn(kTouchGrids), gridName);

} // namespace

/*
 * Checks how strokes, pinches and swipes become gesture numbers, and what a form then does with
 * them. The first tests pass toolkit gestures or numbers straight to the code; the FormStrokes
 * tests send touch events through a window, so that recognition, the choice of handler and the
 * effect on the controls run together. A number goes to the handler that took over the widget
 * where the stroke began, and to the form's own handler if there is none or it returns false. The
 * session's touch mode decides whether strokes are followed at all, and a manual clock measures
 * how long a finger stays down.
 */
#include "foundation/forms/gesture.h"

#include "foundation/forms/draggable.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "tests/foundation/features/stroke_paths.h"
#include "tests/support/mouse_input.h"
#include "tests/support/process_state.h"
#include "tests/support/scroll_thumb.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSwipeGesture>
#include <QTableWidget>
#include <QTapAndHoldGesture>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Swipe angles run counterclockwise from the right, and each one listed gives the number of the
// nearest axis: 30 counts as right like 0, 350 wraps round to right as well, and 120 counts as up
// like 90. A pinch gives 30 when its scale is above 1, 29 when below, and 0 when it is exactly 1.
TEST(FormGestures, QtGesturesMapToTheStandardNumbers)
{
    struct Swipe
    {
        qreal angle;
        int number;
    } swipes[] = {{0, 2}, {30, 2}, {350, 2}, {90, 3}, {120, 3}, {180, 1}, {200, 1}, {270, 4}, {300, 4}};
    for (const Swipe& s : swipes) {
        QSwipeGesture g;
        g.setSwipeAngle(s.angle);
        EXPECT_EQ(foundation::standardGestureNumber(&g), s.number) << s.angle;
    }
    QPinchGesture pinch;
    pinch.setTotalScaleFactor(1.4);
    EXPECT_EQ(foundation::standardGestureNumber(&pinch), 30);
    pinch.setTotalScaleFactor(0.7);
    EXPECT_EQ(foundation::standardGestureNumber(&pinch), 29);
    pinch.setTotalScaleFactor(1.0);
    EXPECT_EQ(foundation::standardGestureNumber(&pinch), 0);
    QTapAndHoldGesture hold; // a long press closes nothing
    EXPECT_EQ(foundation::standardGestureNumber(&hold), 0);
}

// One fifth more of 600 by 400 is 720 by 480, grown around the same centre. The form is frameless,
// so its frame geometry is its own size and the figures hold without a title bar.
TEST(FormGestures, ZoomEnlargesByOneFifthAndNeverShrinksBelowTheCreatedSize)
{
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(600, 400);
    form.move(100, 100);
    form.show();
    foundation::FormGestures gestures(&form);
    const QRect created = form.frameGeometry();
    gestures.HandleGesture(foundation::GestureSemicircleRight);
    EXPECT_EQ(form.frameGeometry().size(), QSize(720, 480));
    EXPECT_EQ(form.frameGeometry().center(), created.center());
    gestures.HandleGesture(foundation::GestureSemicircleLeft);
    // The first of these undoes the enlargement; this second one finds the form at its created
    // size and must leave it there.
    gestures.HandleGesture(foundation::GestureSemicircleLeft);
    EXPECT_EQ(form.frameGeometry(), created);
    gestures.HandleGesture(foundation::GestureCheck);
    EXPECT_FALSE(form.isVisible());
}

// The numbers are the first column or row in view. Two swipes to the right reach columns 6 and 9,
// one down reaches row 15, and two up end at row 0, the upper bound.
TEST(FormGestures, SwipesScrollTheGridWithinItsBounds)
{
    QWidget form;
    auto* grid = new QTableWidget(6000, 30, &form);
    (new QVBoxLayout(&form))->addWidget(grid);
    form.resize(300, 200);
    form.show();
    foundation::FormGestures gestures(&form, grid);
    gestures.HandleGesture(foundation::GestureRight);
    EXPECT_EQ(grid->columnAt(0), 6);
    gestures.HandleGesture(foundation::GestureRight);
    EXPECT_EQ(grid->columnAt(0), 9);
    gestures.HandleGesture(foundation::GestureDown);
    EXPECT_EQ(grid->rowAt(0), 15);
    gestures.HandleGesture(foundation::GestureUp);
    gestures.HandleGesture(foundation::GestureUp);
    EXPECT_EQ(grid->rowAt(0), 0);
}

// Strokes on a touch terminal's form, sent as touch events through the window. The form and its
// gestures are made before the touch mode is read, as in every program.
class FormStrokes : public ::testing::Test
{
protected:
    // The gestures member already exists when this body runs, so setting the touch mode last shows
    // that it is read when a stroke comes and not when the object is made.
    FormStrokes()
    {
        form.resize(500, 500);
        form.move(50, 50);
        form.show();
        form.activateWindow();
        QCoreApplication::processEvents();
        foundation::session().terminal.touchMode = 1;
    }

    // One finger along the path (form coordinates); a path of one point is a tap.
    void draw(const testsupport::Path& path)
    {
        // Each touchEvent is a temporary that sends its event when the statement ends, so every
        // statement here is one separate touch event.
        QTest::touchEvent(&form, device()).press(0, path.first().toPoint(), &form);
        // Only the points between the first and the last are moves; the last is given by the
        // release. A path of one or two points therefore sends no move.
        for (qsizetype i = 1; i + 1 < path.size(); ++i)
            QTest::touchEvent(&form, device()).move(0, path[i].toPoint(), &form);
        QTest::touchEvent(&form, device()).release(0, path.last().toPoint(), &form);
    }

    // Two fingers moving apart.
    void pinch()
    {
        // Both presses are chained in one statement and so arrive in a single event, as two
        // fingers of one touch.
        QTest::touchEvent(&form, device()).press(0, {240, 250}, &form).press(1, {260, 250}, &form);
        // The fingers start 20 pixels apart and end 400 apart, at x 50 and 450, always centred on
        // x 250.
        for (int d = 20; d <= 200; d += 20)
            QTest::touchEvent(&form, device()).move(0, {250 - d, 250}, &form).move(1, {250 + d, 250}, &form);
        QTest::touchEvent(&form, device()).release(0, {50, 250}, &form).release(1, {450, 250}, &form);
    }

    // The left mouse button, then a finger, held still until the toolkit's tap-and-hold time is up:
    // the timers of its tap-and-hold gestures, if any follow the form, are made to fire at once.
    void holdStill()
    {
        // Looks the gestures up at each call, since the toolkit may create them only once a press
        // has arrived. If there are none, nothing is sent.
        const auto timeUp = [] {
            for (QTapAndHoldGesture* hold : qApp->findChildren<QTapAndHoldGesture*>()) {
                QTimerEvent due(0);
                QCoreApplication::sendEvent(hold, &due);
            }
        };
        QTest::mousePress(&form, Qt::LeftButton, {}, {200, 200});
        timeUp();
        QTest::mouseRelease(&form, Qt::LeftButton, {}, {200, 200});
        QTest::touchEvent(&form, device()).press(0, {200, 200}, &form);
        timeUp();
        QTest::touchEvent(&form, device()).stationary(0);
        QTest::touchEvent(&form, device()).release(0, {200, 200}, &form);
    }

    // One finger laid on the point and lifted after `ms` milliseconds of the clock.
    void press(QPoint at, int ms)
    {
        QTest::touchEvent(&form, device()).press(0, at, &form);
        // The hold passes on the manual clock, so a long press costs the test no real time. The
        // stationary event that follows lets the form see the finger still down at the later time.
        clock.set(clock.now().addMSecs(ms));
        QTest::touchEvent(&form, device()).stationary(0);
        QTest::touchEvent(&form, device()).release(0, at, &form);
    }

    // Created once, on first use, and then shared by all the tests, so that a press, its moves and
    // its release come from the same device.
    static QPointingDevice* device()
    {
        static QPointingDevice* touchScreen = QTest::createTouchDevice();
        return touchScreen;
    }

    testsupport::CleanProcessState processState;
    // Declared before the scope that refers to it, just as the form is declared before its
    // gestures, so each outlives its user.
    platform::ManualClock clock{QDateTime(QDate(2026, 6, 10), QTime(10, 0))};
    platform::ScopedClock scopedClock{clock};
    QWidget form;
    foundation::FormGestures gestures{&form};
};

// A stroke that begins over the area a form takes over goes there; one that begins elsewhere goes
// to the form's handler.
TEST_F(FormStrokes, EachStrokeGivesItsNumberToWhatIsWhereItBegins)
{
    auto* area = new QWidget(&form);
    area->setGeometry(0, 0, 380, 500);
    area->show();
    QList<int> numbers;
    // Returning true keeps the number from the form's own handler. Without that, the check or the
    // chevron below would close the form.
    gestures.takeOver(area, [&](int gesture) {
        numbers.append(gesture);
        return true;
    });
    draw(testsupport::strokeThrough({{100, 100}, {140, 140}, {240, 30}}));
    draw(testsupport::strokeThrough({{100, 100}, {175, 220}, {250, 100}}));
    draw(testsupport::arc({250, 250}, 100, 0, 180));
    draw(testsupport::arc({250, 250}, 100, 180, 0));
    draw(testsupport::swipe({100, 250}, 0, 200, 10));
    draw(testsupport::swipe({300, 250}, 180, 200, 10));
    draw(testsupport::swipe({250, 400}, 90, 200, 10, 20, 270)); // up, after a hook down
    draw(testsupport::swipe({250, 100}, 270, 200, 10));
    draw(testsupport::swipe({400, 100}, 270, 200, 10)); // begins beside the area
    // Nine strokes but eight numbers: the last begins at x 400, beyond the area's width of 380,
    // and so is not reported here.
    EXPECT_EQ(numbers, (QList<int>{foundation::GestureCheck, foundation::GestureChevronDown,
                                   foundation::GestureSemicircleLeft, foundation::GestureSemicircleRight,
                                   foundation::GestureRight, foundation::GestureLeft, foundation::GestureUp,
                                   foundation::GestureDown}));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormStrokes, CheckAndChevronCloseTheForm)
{
    for (const testsupport::Path& stroke :
         {testsupport::strokeThrough({{100, 100}, {140, 140}, {240, 30}}),
          testsupport::strokeThrough({{100, 100}, {175, 220}, {250, 100}})}) {
        // The previous stroke closed the form, so it has to be shown again before the next one.
        form.show();
        draw(stroke);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(FormStrokes, TapSwipePinchAndScribbleLeaveTheFormOpen)
{
    QList<int> numbers;
    gestures.takeOver(&form, [&](int gesture) {
        numbers.append(gesture);
        return false; // the form's own handler acts as well
    });
    draw({{200, 200}});
    draw(testsupport::strokeThrough({{50, 250}, {450, 250}}));
    // Taken just before the pinch, so that the growth can come only from it.
    const QSize before = form.size();
    pinch(); // taken over by nothing, so the form zooms in
    EXPECT_TRUE(numbers.contains(foundation::GestureSemicircleRight));
    EXPECT_GT(form.width(), before.width());
    EXPECT_GT(form.height(), before.height());
    // Fixed seeds make the same scribbles in every run. None of them may be read as a stroke that
    // closes the form.
    for (unsigned seed : {3u, 4u, 11u})
        draw(testsupport::scribble(seed));
    EXPECT_FALSE(numbers.contains(foundation::GestureCheck)) << numbers.size();
    EXPECT_FALSE(numbers.contains(foundation::GestureChevronDown));
    EXPECT_TRUE(form.isVisible());
}

// On a touch terminal a finger's stroke reaches no control as mouse input, unless it is a tap or it
// lands on a scroll bar or on a panel's drag handle (its face and the plain labels on it, never a
// button, enabled or not): those it drags as the mouse does, and no gesture follows. The mouse, and
// the finger on another terminal, act on the controls as they always do.
TEST_F(FormStrokes, OnATouchTerminalOnlyATapReachesTheControls)
{
    auto* grid = new QTableWidget(60, 6, &form);
    grid->setGeometry(0, 0, 300, 400);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    button->setGeometry(320, 20, 100, 30);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(320, 80, 150, 30);
    // The panel is 170 by 100 here, so it lies beside the grid and below the edit, and a drag of
    // 160 down keeps its top at y 290 inside the form.
    const QPoint panelAt(320, 130);
    auto* panel = new QFrame(&form);
    panel->setGeometry(QRect(panelAt, QSize(170, 100)));
    panel->setAutoFillBackground(true);
    auto* caption = new QLabel(QStringLiteral("◆一括返却◆"), panel);
    caption->setGeometry(10, 8, 100, 20);
    auto* panelButton = new QPushButton(QStringLiteral("中止"), panel);
    panelButton->setGeometry(10, 60, 80, 30);
    auto* panelOff = new QPushButton(QStringLiteral("実行"), panel);
    panelOff->setGeometry(100, 60, 60, 30);
    panelOff->setEnabled(false);
    foundation::PanelDragger dragger(&form);
    dragger.addPanel(panel);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, button, edit, panel})
        w->show();
    QCoreApplication::processEvents();
    // Without a range to scroll, the cases on the thumb would prove nothing.
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    // The item's rectangle is in viewport coordinates, while strokes are drawn in those of the
    // form.
    const QPoint cell = grid->viewport()->mapTo(&form, grid->visualRect(grid->model()->index(2, 1)).center());
    const QPoint onButton = button->geometry().center(), onEdit = edit->geometry().center();
    const QPoint onThumb =
        grid->verticalScrollBar()->mapTo(&form, testsupport::scrollThumbCentre(grid->verticalScrollBar()));
    // The face point is (140,40) within the panel: right of the caption, which ends before x 110,
    // and above the buttons, which begin at y 60.
    const QPoint onPanel = panelAt + QPoint(140, 40), onCaption = panelAt + caption->geometry().center(),
                 onPanelButton = panelAt + panelButton->geometry().center(),
                 onPanelOff = panelAt + panelOff->geometry().center();
    // Runs from (150,60) down to (150,360), so it stays over the grid, which is 400 high.
    const testsupport::Path overGrid = testsupport::swipe({150, 60}, 270, 300, 10);
    QList<int> taken;
    // Takes over the whole form and returns true, so numbers are only recorded and no case can
    // close or zoom the form by its gesture.
    gestures.takeOver(&form, [&](int gesture) {
        taken.append(gesture);
        return true;
    });

    enum class Input { Swipe, Scribble, Tap, LongPress, MouseDrag, Down160 };
    // Each row gives one input and everything it may change, so an effect on the wrong control
    // fails as well. The same inputs appear with touch mode 1 and 0 to show the difference: a long
    // press on the button gives no click in the first and one click in the second.
    const struct
    {
        const char* name;
        int touchMode;
        Input input;
        QPoint at;
        bool reaches;   // the controls get mouse input
        int clicks;     // of the button
        bool selected;  // grid cells
        bool focused;   // the line edit
        bool scrolled;  // the grid
        int panelMoved; // down, in pixels
        int gesture;    // the number the stroke gave, 0 for none
    } cases[] = {
        {"swipe over the grid",
         1,
         Input::Swipe,
         {},
         false,
         0,
         false,
         false,
         false,
         0,
         foundation::GestureDown},
        {"scribble", 1, Input::Scribble, {}, false, 0, false, false, false, 0, 0},
        {"long press on the button", 1, Input::LongPress, onButton, false, 0, false, false, false, 0, 0},
        {"long press on a cell", 1, Input::LongPress, cell, false, 0, false, false, false, 0, 0},
        {"tap on the button", 1, Input::Tap, onButton, true, 1, false, false, false, 0, 0},
        {"tap on a cell", 1, Input::Tap, cell, true, 0, true, false, false, 0, 0},
        {"tap on the line edit", 1, Input::Tap, onEdit, true, 0, false, true, false, 0, 0},
        {"mouse drag over the grid", 1, Input::MouseDrag, {}, true, 0, true, false, false, 0, 0},
        {"finger down the scroll bar's thumb", 1, Input::Down160, onThumb, true, 0, false, false, true, 0, 0},
        {"finger down the panel", 1, Input::Down160, onPanel, true, 0, false, false, false, 160, 0},
        {"finger down the panel's caption", 1, Input::Down160, onCaption, true, 0, false, false, false, 160,
         0},
        {"swipe from the panel's button", 1, Input::Down160, onPanelButton, false, 0, false, false, false, 0,
         foundation::GestureDown},
        {"swipe from the panel's disabled button", 1, Input::Down160, onPanelOff, false, 0, false, false,
         false, 0, foundation::GestureDown},
        {"swipe without touch mode", 0, Input::Swipe, {}, true, 0, true, false, false, 0, 0},
        {"long press without touch mode", 0, Input::LongPress, onButton, true, 1, false, false, false, 0, 0},
        {"thumb without touch mode", 0, Input::Down160, onThumb, true, 0, false, false, true, 0, 0},
        {"panel without touch mode", 0, Input::Down160, onPanel, true, 0, false, false, false, 160, 0},
    };
    for (const auto& c : cases) {
        // Puts back whatever an earlier case may have changed: selection, scroll position, panel
        // place, focus and recorded numbers. Without this, a panel dragged by 160 would no longer
        // lie under the next case's point.
        foundation::session().terminal.touchMode = c.touchMode;
        grid->clearSelection();
        grid->setCurrentIndex({});
        grid->scrollToTop();
        panel->move(panelAt);
        form.setFocus();
        taken.clear();
        // The spy and the mouse counter are made anew for each case, so their counts start at
        // zero.
        QSignalSpy clicked(button, &QPushButton::clicked);
        testsupport::MouseInputOnWindow seen(&form);
        switch (c.input) {
        case Input::Swipe:
            draw(overGrid);
            break;
        case Input::Scribble:
            draw(testsupport::scribble(4));
            break;
        case Input::Tap:
            // A tap and a long press differ only in time, 50 against 3000 milliseconds.
            press(c.at, 50);
            break;
        case Input::LongPress:
            press(c.at, 3000);
            break;
        case Input::MouseDrag: {
            QWidget* view = grid->viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, view->mapFrom(&form, overGrid.first().toPoint()));
            for (const QPointF& p : overGrid) {
                // Built by hand so that the left button counts as held during the move; the grid
                // extends its selection only in that case.
                QMouseEvent move(QEvent::MouseMove, view->mapFrom(&form, p),
                                 view->mapToGlobal(view->mapFrom(&form, p)), Qt::NoButton, Qt::LeftButton,
                                 {});
                QCoreApplication::sendEvent(view, &move);
            }
            QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFrom(&form, overGrid.last().toPoint()));
            break;
        }
        case Input::Down160:
            draw(testsupport::swipe(c.at, 270, 160, 10));
            break;
        }
        // Lets events still in the queue take effect before the checks read the result.
        QCoreApplication::processEvents();
        // Counts mouse input that arrived on the window, so a stroke that reaches a control
        // without changing it is noticed too.
        EXPECT_EQ(seen.count() > 0, c.reaches) << c.name;
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
        EXPECT_EQ(!grid->selectionModel()->selectedIndexes().isEmpty(), c.selected) << c.name;
        EXPECT_EQ(edit->hasFocus(), c.focused) << c.name;
        EXPECT_EQ(grid->rowAt(0) > 0, c.scrolled) << c.name << " " << grid->rowAt(0);
        EXPECT_EQ(panel->pos(), panelAt + QPoint(0, c.panelMoved)) << c.name;
        // A gesture of 0 stands for an empty list, and any other number must have been reported
        // exactly once.
        EXPECT_EQ(taken, c.gesture ? QList<int>{c.gesture} : QList<int>{}) << c.name;
        EXPECT_TRUE(form.isVisible()) << c.name;
    }
}

// Draws the same check that closes the form in touch mode; here it must do nothing.
TEST_F(FormStrokes, WithoutTouchModeStrokesAreNotFollowed)
{
    foundation::session().terminal.touchMode = 0;
    draw(testsupport::strokeThrough({{100, 100}, {140, 140}, {240, 30}}));
    EXPECT_TRUE(form.isVisible());
}

// A long press maps to no gesture number, so the form has to stay open in both touch modes,
// whether the mouse or a finger is held.
TEST_F(FormStrokes, AHeldMouseButtonOrFingerClosesNothing)
{
    for (int touchMode : {0, 1}) {
        foundation::session().terminal.touchMode = touchMode;
        holdStill();
        EXPECT_TRUE(form.isVisible()) << touchMode;
    }
}

} // namespace

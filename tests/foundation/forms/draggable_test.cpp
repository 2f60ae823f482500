/*
 * Checks how PanelDragger turns mouse events into moves of a panel or of the whole window. Most
 * tests build their mouse events by hand from screen positions, so the expected place follows from
 * the difference between two global points and no window has to be shown. The handle test instead
 * shows a window, presses its child widgets through QTest and compares the dragger's state with
 * what startsPanelDrag says. A press, its moves and its release act on the state of one dragger,
 * so their order matters.
 */
#include "foundation/forms/draggable.h"
#include "tests/support/process_state.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A press or release of `button`, or a move with `button` held.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    // The held buttons are those still down after the event, so a release reports none while a
    // press and a move report the button.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // No button causes a move; a press or a release names the one that changed.
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Two panels under one dragger, so that a test can see what state they share. Members are
// destroyed in reverse order of declaration: the dragger goes first, then the window, which
// deletes both panels as its children.
class DragTest : public ::testing::Test
{
protected:
    DragTest()
    {
        window.resize(800, 600);
        first->setGeometry(100, 100, 200, 100);
        second->setGeometry(400, 300, 200, 100);
        dragger.addPanel(first);
        dragger.addPanel(second);
    }
    testsupport::CleanProcessState processState;
    QWidget window;
    QWidget* first = new QWidget(&window);
    QWidget* second = new QWidget(&window);
    foundation::PanelDragger dragger{&window};
};

TEST_F(DragTest, LeftButtonDragMovesThePanelThatSentTheMoves)
{
    mouse(first, QEvent::MouseButtonPress, Qt::LeftButton, {500, 500});
    // From (500,500) this is a step of (+30,-10), taking the panel from (100,100) to (130,90); the
    // next step of (+10,+30) takes it to (140,120).
    mouse(first, QEvent::MouseMove, Qt::LeftButton, {530, 490});
    mouse(first, QEvent::MouseMove, Qt::LeftButton, {540, 520});
    EXPECT_EQ(first->pos(), QPoint(140, 120));
    // The step counts from the last move, not from the press: 540 to 550 is +10, so the second
    // panel goes from 400 to 410 although it had no press of its own.
    mouse(second, QEvent::MouseMove, Qt::LeftButton, {550, 520}); // the shared move handler
    EXPECT_EQ(second->pos(), QPoint(410, 300));
    mouse(first, QEvent::MouseButtonRelease, Qt::LeftButton, {550, 520});
    mouse(first, QEvent::MouseMove, Qt::LeftButton, {600, 600});
    EXPECT_EQ(first->pos(), QPoint(140, 120));
    EXPECT_FALSE(dragger.dragging());
}

TEST_F(DragTest, OtherButtonsDoNotDrag)
{
    mouse(first, QEvent::MouseButtonPress, Qt::RightButton, {500, 500});
    // If the right button dragged, the panel would now be at (130,90).
    mouse(first, QEvent::MouseMove, Qt::RightButton, {530, 490});
    EXPECT_EQ(first->pos(), QPoint(100, 100));
    mouse(first, QEvent::MouseButtonPress, Qt::LeftButton, {500, 500});
    mouse(first, QEvent::MouseButtonRelease, Qt::RightButton, {500, 500});
    EXPECT_TRUE(dragger.dragging()); // only the left button ends it
}

// A press drags the panel from what leaves the press to it, and the finger's handle
// (startsPanelDrag) is the same: the panel's face, a plain label and a disabled edit drag it; a
// button, enabled or not, takes the press itself, as does a label whose text the mouse selects.
TEST(PanelHandle, APressDragsFromWhatLeavesThePressToThePanel)
{
    testsupport::CleanProcessState processState;
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QFrame(&window);
    panel->setGeometry(20, 20, 360, 260);
    foundation::PanelDragger dragger(&window);
    dragger.addPanel(panel);
    // The parent is set first because the geometry is relative to it. Rows are 30 apart and 24
    // high, so no widget overlaps another.
    const auto put = [&](QWidget* w, int row, bool enabled) {
        w->setParent(panel);
        w->setGeometry(10, 10 + row * 30, 150, 24);
        w->setEnabled(enabled);
        return w;
    };
    auto* selectable = new QLabel(QStringLiteral("登録番号"));
    selectable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const struct
    {
        const char* what;
        QWidget* under;
        bool drags;
    } cases[] = {
        {"the panel's face", panel, true},
        {"a label", put(new QLabel(QStringLiteral("◆一括返却◆")), 0, true), true},
        {"a disabled label", put(new QLabel(QStringLiteral("返却日")), 1, false), true},
        {"a disabled edit", put(new QLineEdit(QStringLiteral("2026")), 2, false), true},
        {"a button", put(new QPushButton(QStringLiteral("実行")), 3, true), false},
        {"a disabled button", put(new QPushButton(QStringLiteral("中止")), 4, false), false},
        {"a disabled check box", put(new QCheckBox(QStringLiteral("全て")), 5, false), false},
        {"a label whose text the mouse selects", put(selectable, 6, true), false},
    };
    // Shown only after the table has filled the panel: children added to a visible parent would
    // stay hidden.
    window.show();
    QCoreApplication::processEvents();
    for (const auto& c : cases) {
        // The children end before x 160, so (300,200) is a point of the panel that none of them
        // covers.
        const QPoint at = c.under == panel ? QPoint(300, 200) : c.under->rect().center();
        QTest::mousePress(c.under, Qt::LeftButton, {}, at);
        EXPECT_EQ(dragger.dragging(), c.drags) << c.what;
        // Ends the drag that the case may have begun, so the next case starts with none.
        QTest::mouseRelease(c.under, Qt::LeftButton, {}, at);
        EXPECT_EQ(foundation::startsPanelDrag(c.under), c.drags) << c.what;
    }
}

// With true as its second argument the dragger moves the window instead of the panel. The step
// from (210,210) to (260,230) is (+50,+20), so the window goes from (200,200) to (250,220) and the
// button keeps its place inside it.
TEST(WindowDrag, TheClocksButtonMovesTheWholeWindow)
{
    QWidget window;
    window.setGeometry(200, 200, 32, 32);
    auto* button = new QWidget(&window);
    button->setGeometry(0, 0, 32, 32);
    foundation::PanelDragger dragger(&window, true);
    dragger.addPanel(button);
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton, {210, 210});
    mouse(button, QEvent::MouseMove, Qt::LeftButton, {260, 230});
    EXPECT_EQ(window.pos(), QPoint(250, 220));
    EXPECT_EQ(button->pos(), QPoint(0, 0));
}

} // namespace

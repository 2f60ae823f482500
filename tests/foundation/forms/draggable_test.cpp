#include "foundation/forms/draggable.h"
#include "tests/support/process_state.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A press or release of `button`, or a move with `button` held.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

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
    mouse(first, QEvent::MouseMove, Qt::LeftButton, {530, 490});
    mouse(first, QEvent::MouseMove, Qt::LeftButton, {540, 520});
    EXPECT_EQ(first->pos(), QPoint(140, 120));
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
    mouse(first, QEvent::MouseMove, Qt::RightButton, {530, 490});
    EXPECT_EQ(first->pos(), QPoint(100, 100));
    mouse(first, QEvent::MouseButtonPress, Qt::LeftButton, {500, 500});
    mouse(first, QEvent::MouseButtonRelease, Qt::RightButton, {500, 500});
    EXPECT_TRUE(dragger.dragging()); // only the left button ends it
}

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

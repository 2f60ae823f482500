#include "foundation/forms/gesture.h"

#include <QPinchGesture>
#include <QSwipeGesture>
#include <QTableWidget>
#include <QTapAndHoldGesture>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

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
    QTapAndHoldGesture hold;
    EXPECT_EQ(foundation::standardGestureNumber(&hold), 24);
}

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
    gestures.HandleGesture(foundation::GestureSemicircleLeft);
    EXPECT_EQ(form.frameGeometry(), created);
    gestures.HandleGesture(foundation::GestureCheck);
    EXPECT_FALSE(form.isVisible());
}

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

} // namespace

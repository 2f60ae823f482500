#include "foundation/forms/resize_kit.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(ResizeKit, ScalesFontsAndPlacedControlsFromTheDesignSizeThenSignals)
{
    QWidget form;
    form.resize(400, 300);
    QFont formFont = form.font();
    formFont.setPixelSize(10);
    form.setFont(formFont);
    auto* label = new QLabel("利用者", &form);
    QFont own = label->font();
    own.setPixelSize(12);
    label->setFont(own);
    label->setGeometry(10, 20, 100, 30);
    auto* plain = new QLabel("x", &form);
    form.show();
    QCoreApplication::processEvents();

    foundation::ResizeKit kit(&form);
    QList<QPair<double, double>> exits;
    QObject::connect(&kit, &foundation::ResizeKit::exitResize, [&](double h, double v) {
        exits.append({h, v});
    });
    form.resize(800, 450);
    QCoreApplication::processEvents();

    EXPECT_EQ(label->geometry(), QRect(20, 30, 200, 45));
    EXPECT_EQ(label->font().pixelSize(), 18); // the smaller factor, 1.5
    EXPECT_EQ(plain->font().pixelSize(), 15);
    ASSERT_GE(exits.size(), 1);
    EXPECT_DOUBLE_EQ(exits.last().first, 2.0);
    EXPECT_DOUBLE_EQ(exits.last().second, 1.5);

    form.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(label->font().pixelSize(), 12);
}

} // namespace

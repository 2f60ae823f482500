// A window laid out by layouts grows from its design size only as far as its controls need: each
// to its least height, a word-wrapped label to the height of its text at its width.
#include "foundation/forms/layout_room.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Laid
{
    QDialog dialog;
    QListWidget* list = new QListWidget(&dialog);
    QPushButton* button = new QPushButton(QStringLiteral("追加"), &dialog);
    QLabel* label = new QLabel(QStringLiteral("テキストボックスに入力した担当者を追加します。（担当者ファイル"
                                              "はまだ保存されていません。）"),
                               &dialog);
    explicit Laid(int height)
    {
        dialog.resize(180, height);
        list->setMinimumHeight(60);
        button->setMinimumHeight(36);
        label->setWordWrap(true);
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(list, 1);
        column->addWidget(button);
        column->addWidget(label);
    }
};

TEST(LayoutRoom, AWindowGrowsOnlyAsFarAsItsControlsNeed)
{
    Laid small(120);
    foundation::growToLayoutNeeds(&small.dialog);
    EXPECT_GT(small.dialog.height(), 120);
    EXPECT_EQ(small.dialog.width(), 180);
    EXPECT_GE(small.list->height(), 60);
    EXPECT_GE(small.button->height(), 36);
    EXPECT_GE(small.label->height(), small.label->heightForWidth(small.label->width()));
    // One pixel less and something lacks its room.
    const int needed = small.dialog.height();
    Laid less(needed - 1);
    less.dialog.layout()->activate();
    less.dialog.layout()->setGeometry(less.dialog.rect());
    EXPECT_TRUE(less.list->height() < 60 || less.button->height() < 36 ||
                less.label->height() < less.label->heightForWidth(less.label->width()));

    Laid roomy(400);
    foundation::growToLayoutNeeds(&roomy.dialog);
    EXPECT_EQ(roomy.dialog.size(), QSize(180, 400));
}

} // namespace

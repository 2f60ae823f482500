// The help dialog made from each program's profile: its pages, a page hidden until the dialog is
// activated, its close button, showing it on a named page, and showing it from a modal dialog.
#include "foundation/forms/help_dialog.h"
#include "foundation/session.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "tests/support/process_state.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

class HelpDialogTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState processState;
};

} // namespace

TEST_F(HelpDialogTest, PagesAndCaptionComeFromTheProgramsProfile)
{
    struct Case
    {
        ProgramProfile profile;
        QString caption;
        QStringList titles;
        bool closeButton;
    };
    const Case cases[] = {
        {lv41user::Profile(),
         "このメニューについて",
         {"利用者の登録・修正・更新", "ファイルを利用して登録", "ファイルを利用して更新",
          "マイページのユーザー管理"},
         false},
        {lv41ztenken::Profile(), "蔵書点検　ヘルプ", {"蔵書点検のすすめ方", "点検データの活用"}, true},
    };
    for (const Case& c : cases) {
        session().profile = c.profile;
        THelpDialog help;
        EXPECT_EQ(help.objectName(), "THelpDialog");
        EXPECT_EQ(help.windowTitle(), c.caption);
        EXPECT_FALSE(help.isModal());
        QTabWidget* tabs = help.findChild<QTabWidget*>("PageControl1");
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabTitles(tabs), c.titles);
        for (int i = 0; i < tabs->count(); ++i) {
            auto* text = qobject_cast<QPlainTextEdit*>(tabs->widget(i));
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->isReadOnly());
            EXPECT_FALSE(text->toPlainText().isEmpty()) << c.titles[i].toStdString();
        }
        auto* close = help.findChild<QPushButton*>("BBclose");
        EXPECT_EQ(close != nullptr, c.closeButton) << c.caption.toStdString();
        if (close) {
            EXPECT_EQ(close->text(), "このパネルを閉じる");
            help.show();
            close->click();
            EXPECT_FALSE(help.isVisible());
        }
    }
}

TEST_F(HelpDialogTest, TheMyPageTabShowsOnceTheDialogIsActivatedAndShowPageChoosesThePage)
{
    session().profile = lv41user::Profile();
    THelpDialog help;
    QTabWidget* tabs = help.pages();
    EXPECT_FALSE(tabs->isTabVisible(3));
    EXPECT_TRUE(tabs->isTabVisible(0));

    help.showPage("ファイルを利用して更新");
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(tabs->isTabVisible(3));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "ファイルを利用して更新");

    help.showPage("マイページのユーザー管理");
    EXPECT_EQ(tabs->currentIndex(), 3);
    help.showPage("no such page"); // the page shown stays
    EXPECT_EQ(tabs->currentIndex(), 3);
    help.close();
}

TEST_F(HelpDialogTest, AProgramWithoutHelpPagesGetsAnEmptyDialog)
{
    session().profile = ProgramProfile();
    THelpDialog help;
    EXPECT_EQ(help.pages()->count(), 0);
    EXPECT_EQ(help.findChild<QPushButton*>("BBclose"), nullptr);
}

// A modal dialog blocks every window but its own. The help asked for from it is one of them while it
// is open: above it, on its page, taking clicks and keys; when the dialog closes the help is its
// owner's again, where it was; a dialog opened over that one takes the help over in turn.
TEST_F(HelpDialogTest, ShownFromAModalDialogItIsThatDialogsWindowAndTakesInput)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("説明 %1").arg(i);
    session().profile = ProgramProfile();
    session().profile.features.help.caption = QStringLiteral("説明");
    session().profile.features.help.pages = {{QStringLiteral("一"), lines.join('\n')},
                                             {QStringLiteral("二"), QStringLiteral("短い説明")}};
    QWidget owner;
    owner.show();
    auto* help = new THelpDialog(&owner);
    QDialog outer(&owner), inner(&outer);
    const auto clickOn = [](QWidget* widget, QPoint at) {
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), at));
    };
    bool ran = false;
    QTimer::singleShot(0, &outer, [&] {
        help->showPage(QStringLiteral("一"));
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->parentWidget(), &outer);
        EXPECT_EQ(help->windowHandle()->transientParent(), outer.windowHandle());
        EXPECT_EQ(QApplication::activeModalWidget(), &outer);
        auto* text = static_cast<QPlainTextEdit*>(help->pages()->currentWidget());
        QScrollBar* bar = text->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        clickOn(bar, QPoint(bar->width() / 2, bar->height() * 3 / 4)); // the track below the handle
        const int paged = bar->value();
        EXPECT_GT(paged, 0);
        clickOn(text->viewport(), QPoint(10, 10));
        QTest::keyClick(help->windowHandle(), Qt::Key_End);
        EXPECT_EQ(bar->value(), bar->maximum());
        const QPoint place = help->pos();

        // A dialog opened over this one, and closed again.
        QTimer::singleShot(0, &inner, [&] {
            help->showPage(QStringLiteral("二"));
            EXPECT_EQ(help->parentWidget(), &inner);
            clickOn(help->pages()->tabBar(), help->pages()->tabBar()->tabRect(0).center());
            EXPECT_EQ(help->pages()->currentIndex(), 0);
            inner.close();
        });
        inner.exec();
        EXPECT_EQ(help->parentWidget(), &outer);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->pos(), place);
        ran = true;
        outer.close();
    });
    outer.exec();
    EXPECT_TRUE(ran);
    EXPECT_EQ(help->parentWidget(), &owner);
    EXPECT_TRUE(help->isVisible());
    help->showPage(QStringLiteral("二")); // with no modal dialog up it stays its owner's
    EXPECT_EQ(help->parentWidget(), &owner);
    help->close();
}

// A modal dialog that is deleted while the help stands over it leaves the help to its owner.
TEST_F(HelpDialogTest, TheHelpOutlivesTheModalDialogItWasShownOver)
{
    session().profile = ProgramProfile();
    session().profile.features.help.pages = {{QStringLiteral("一"), QStringLiteral("説明")}};
    QWidget owner;
    owner.show();
    QPointer<THelpDialog> help = new THelpDialog(&owner);
    auto* dialog = new QDialog(&owner);
    QTimer::singleShot(0, dialog, [&] {
        help->showPage(QStringLiteral("一"));
        EXPECT_EQ(help->parentWidget(), dialog);
        delete dialog;
    });
    dialog->exec();
    ASSERT_FALSE(help.isNull());
    EXPECT_EQ(help->parentWidget(), &owner);
}

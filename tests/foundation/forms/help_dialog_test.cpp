// The help dialog made from each program's profile: its pages, a page hidden until the dialog is
// activated, its close button, and showing it on a named page.
#include "foundation/forms/help_dialog.h"
#include "foundation/session.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "tests/support/process_state.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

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

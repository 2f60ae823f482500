/*
 * Exercises the prompter used for messages, questions and file choices, once scripted and once
 * with none installed. The script keeps yes/no answers and paths in separate queues, and a
 * ScopedPrompter makes it the current one.
 */
#include "foundation/prompter.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(Prompter, ScriptedAnswersInOrderAndRecordsEveryText)
{
    ScriptedPrompter p;
    ScopedPrompter scope(p);
    p.queueAnswer(Prompter::Answer::No);
    p.queuePath("/tmp/a.csv");
    Prompter& current = Prompter::current();
    current.showMessage("このメニューを単独で起動することはできません！");
    EXPECT_FALSE(current.askYesNo("更新しますか?", "確認"));
    EXPECT_TRUE(current.askYesNo("もう一度?", "確認")); // script ran out: the first button
    current.inform("完了", "情報");
    // The path was queued before the messages and is still waiting, because only a chooser takes
    // it.
    EXPECT_EQ(current.chooseOpenFile("開く", "/tmp", "*.csv"), "/tmp/a.csv");
    EXPECT_TRUE(current.chooseOpenFile("開く", "/tmp", "*.csv").isEmpty());
    EXPECT_EQ(p.texts(), (QStringList{"このメニューを単独で起動することはできません！", "更新しますか?",
                                      "もう一度?", "完了"}));
    EXPECT_EQ(p.shown()[1].caption, "確認");
    EXPECT_EQ(p.shown()[1].buttons, Prompter::Buttons::YesNo);
}

TEST(Prompter, WithoutOneInstalledNothingBlocksAndNothingIsAgreed)
{
    // The answer is no here, whereas a script that has run out says yes.
    EXPECT_FALSE(Prompter::current().askYesNo("消去しますか?", "確認"));
    EXPECT_TRUE(Prompter::current().chooseFolder("フォルダ", "/").isEmpty());
}

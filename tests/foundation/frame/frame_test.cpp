// The first-argument check and the prompt recorder that process tests read.
#include "foundation/frame/prompt_recorder.h"
#include "foundation/frame/start_sequence.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

// Only the number at the start of the first argument counts: leading blanks, a plus sign and zeros
// are accepted, and text after the digits is ignored. So "3 1" reads as 3 and fails against 31, as
// do full-width digits and a number too large for an int.
TEST(ArgumentCheck, ComparesTheNumberNotTheText)
{
    struct Case
    {
        QStringList args;
        bool matches;
    } cases[] = {
        {{"31"}, true},  {{"031"}, true},  {{" 31"}, true},   {{"31abc", "x"}, true},
        {{"+31"}, true}, {{}, false},      {{""}, false},     {{"abc"}, false},
        {{"33"}, false}, {{"3 1"}, false}, {{"３１"}, false}, {{"99999999999999999999"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArgumentMatches(c.args, 31), c.matches) << c.args.join(u',').toStdString();
    // With no argument at all the check behaves as if it had read 0, so the same empty list that
    // fails against 31 passes here.
    EXPECT_TRUE(ArgumentMatches({}, 0));
}

TEST(PromptRecorder, RecordsEveryPromptAndAgreesToNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prompts.txt"));
    PromptRecorder r(path, QStringLiteral("貸出状況"));
    r.showMessage(QStringLiteral("一行目\n二行目 \\ 終わり"));
    // The recorder picks the declining button where there is one, No or Cancel, and gives Ok only
    // when nothing else is offered.
    EXPECT_EQ(r.messageBox(QStringLiteral("よろしいか？"), QStringLiteral("確認"), Prompter::Icon::Question,
                           Prompter::Buttons::YesNo),
              Prompter::Answer::No);
    EXPECT_EQ(r.messageBox(QStringLiteral("x"), QString(), Prompter::Icon::None, Prompter::Buttons::OkCancel),
              Prompter::Answer::Cancel);
    EXPECT_EQ(r.messageBox(QStringLiteral("y"), QString(), Prompter::Icon::None, Prompter::Buttons::Ok),
              Prompter::Answer::Ok);
    EXPECT_TRUE(r.chooseOpenFile(QStringLiteral("開く"), QString(), QString()).isEmpty());
    // The recorder is still alive here, so each prompt must already be in the file when its call
    // returns.
    const auto records = PromptRecorder::read(path);
    ASSERT_EQ(records.size(), 5);
    // The line break and the backslash must survive the file format, and showMessage, which has no
    // title of its own, is recorded under the constructor's title.
    EXPECT_EQ(records[0], qMakePair(QStringLiteral("貸出状況"), QStringLiteral("一行目\n二行目 \\ 終わり")));
    EXPECT_EQ(records[1], qMakePair(QStringLiteral("確認"), QStringLiteral("よろしいか？")));
    EXPECT_EQ(records[4].first, QStringLiteral("開く"));
}

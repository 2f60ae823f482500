// The real program binaries started as the launcher starts them: from \LV41\Bin of a fresh data
// tree, with the program number as argument 1. Messages are recorded (LV41_PROMPT_LOG) instead of
// shown; a program that runs ends when its message loop begins (LV41_EXIT_AFTER_START) or, when
// it has to stay up, tells that it is up (LV41_ANNOUNCE_START) and is ended by the test.
#include "foundation/frame/prompt_recorder.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kRunning = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu5.txt");

class ProgramProcessTest : public ::testing::Test {
protected:
    ProgramProcessTest()
    {
        m_tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        m_tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KIDOU41"));
        m_tree.writeCp932(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"), {"0,5", "1,5", "4,0", "9,1"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"), {"3,0", "4,0,6", "5,0,10", "7,1"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt"), {"1,7", "2,さくら小学校", "3,6"});
    }
    ~ProgramProcessTest() override
    {
        for (auto& p : m_running) {
            p->kill();
            p->waitForFinished(30000);
        }
    }
    std::unique_ptr<QProcess> process(const QString& program, const QStringList& args, bool stayUp)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LV41_DRIVES"), m_tree.drivesSpec());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("LV41_PROMPT_LOG"), promptLog());
        env.insert(stayUp ? QStringLiteral("LV41_ANNOUNCE_START") : QStringLiteral("LV41_EXIT_AFTER_START"),
                   QStringLiteral("1"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_tree.binFolder());
        p->start(QStringLiteral(LV41_PROGRAM_BIN "/") + program, args);
        EXPECT_TRUE(p->waitForStarted(30000)) << program.toStdString();
        return p;
    }
    // Runs a program to its end; its exit status.
    int run(const QString& program, const QStringList& args = {})
    {
        auto p = process(program, args, false);
        EXPECT_TRUE(p->waitForFinished(60000)) << program.toStdString();
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1000;
    }
    // Starts a program that stays up, and returns once its message loop runs.
    void keepRunning(const QString& program, const QStringList& args = {})
    {
        auto p = process(program, args, true);
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(60000);
        EXPECT_EQ(p->readLine(), QByteArray("started\n")) << program.toStdString();
        m_running.push_back(std::move(p));
    }
    QString promptLog() const { return m_runtime.path() + QStringLiteral("/prompts.txt"); }
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto& r : foundation::PromptRecorder::read(promptLog()))
            texts << r.first + QLatin1Char('|') + r.second;
        return texts;
    }

    testsupport::TempTree m_tree;
    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_running;
};

TEST_F(ProgramProcessTest, SecondInstanceIsRefusedWhileClassUpdateStartsTwice)
{
    keepRunning(QStringLiteral("lv41tien"), {"31"});
    EXPECT_EQ(run(QStringLiteral("lv41tien"), {"31"}), 255);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("確認|既に起動しています！\nタスクバーを確認して下さい。")});
    EXPECT_EQ(m_tree.readCp932(kRunning), QStringList{"31,貸出状況"});
    EXPECT_EQ(run(QStringLiteral("lv41ztoukei"), {"22"}), 0); // another program is not affected

    keepRunning(QStringLiteral("lv41upuser"));
    EXPECT_EQ(run(QStringLiteral("lv41upuser")), 0);
    EXPECT_EQ(prompts().size(), 1);
}

TEST_F(ProgramProcessTest, LendingStartsOnlyWithItsNumber)
{
    for (const char* arg : {"31", "031"}) {
        QFile::remove(m_tree.host(kRunning));
        EXPECT_EQ(run(QStringLiteral("lv41tien"), {QString::fromUtf8(arg)}), 0) << arg;
        EXPECT_EQ(m_tree.readCp932(kRunning), QStringList{"31,貸出状況"}) << arg;
    }
    EXPECT_TRUE(prompts().isEmpty());
    QFile::remove(m_tree.host(kRunning));
    const QList<QStringList> refused{{}, {"abc"}, {"33"}};
    for (const QStringList& args : refused) {
        QFile::remove(promptLog());
        EXPECT_EQ(run(QStringLiteral("lv41tien"), args), 0);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("貸出状況|このメニューを単独で起動することはできません！")});
    }
    EXPECT_FALSE(m_tree.exists(kRunning));
    // Web holdings registration has no title: its messages carry the window caption.
    QFile::remove(promptLog());
    EXPECT_EQ(run(QStringLiteral("lv41websyozou"), {"5"}), 0);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録|このメニューを単独で起動することはできません！")});
}

TEST_F(ProgramProcessTest, EveryProgramStartsOnTheTree)
{
    const struct {
        const char* program;
        const char* arg;
    } programs[] = {{"lv41user", "33"}, {"lv41ztoukei", "22"}, {"lv41ztenken", "27"}, {"lv41websyozou", "55"},
                    {"lv41tokei", nullptr}, {"ztenkenrun", nullptr}, {"lv41upuser", nullptr}};
    for (const auto& p : programs) {
        const QStringList args = p.arg ? QStringList{QString::fromUtf8(p.arg)} : QStringList{};
        EXPECT_EQ(run(QString::fromUtf8(p.program), args), 0) << p.program;
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'\n').toStdString();
    EXPECT_EQ(m_tree.readCp932(kRunning),
              (QStringList{"33,利用者管理", "22,蔵書統計", "27,蔵書点検", "55,ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録",
                           "61,多機能時計"}));
}

} // namespace

// The real program binaries started as the launcher starts them: from \LV41\Bin of a sample school
// tree, with the program number as argument 1. Messages are recorded (LV41_PROMPT_LOG, one file
// per process) instead of shown; a program that runs ends when its message loop begins
// (LV41_EXIT_AFTER_START) or, when it has to stay up, tells that it is up (LV41_ANNOUNCE_START)
// and is ended by the test.
#include "foundation/frame/prompt_recorder.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kRunning = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu5.txt");
const QString kRefused = QStringLiteral("このメニューを単独で起動することはできません！");

class ProgramProcessTest : public ::testing::Test
{
protected:
    ProgramProcessTest()
    {
        sampletree::Options o;
        o.root = m_tree.root();
        o.terminalNumber = 5;
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        // Web communication off: no update question at start.
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"),
                          {"3,0", "4,0,6,0,0,0,0,1,6", "5,0,10,1,1,0,0,2,3,5,2,7,4", "7,1"});
        QFile::remove(m_tree.host(kRunning));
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
        env.insert(QStringLiteral("LV41_DRIVES"), m_tree.drivesText());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("LV41_PROMPT_LOG"), promptLog(++m_started));
        env.insert(stayUp ? QStringLiteral("LV41_ANNOUNCE_START") : QStringLiteral("LV41_EXIT_AFTER_START"),
                   QStringLiteral("1"));
        for (const auto& [name, value] : m_environment)
            env.insert(name, value);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_tree.binFolder());
        p->start(QStringLiteral(LV41_PROGRAM_BIN "/") + program, args);
        EXPECT_TRUE(p->waitForStarted(30000)) << program.toStdString();
        return p;
    }
    // Runs a program to its end; its exit status. prompts() then gives what it showed.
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
    QString promptLog(int n) const { return m_runtime.path() + QStringLiteral("/prompts%1.txt").arg(n); }
    // "<caption>|<text>" of each prompt of the last program started.
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto& r : foundation::PromptRecorder::read(promptLog(m_started)))
            texts << r.first + QLatin1Char('|') + r.second;
        return texts;
    }
    bool refusedOrGuarded() const
    {
        for (const QString& p : prompts())
            if (p.contains(kRefused) || p.contains(QStringLiteral("既に起動しています"))) return true;
        return false;
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_running;
    int m_started = 0;
    QList<QPair<QString, QString>> m_environment; // more variables for the next processes
};

TEST_F(ProgramProcessTest, AScreenshotIsSavedOnceTheStartHasRunAndTheProgramEnds)
{
    const QString picture = m_runtime.path() + QStringLiteral("/lv41ztoukei.png");
    m_environment = {{QStringLiteral("LV41_SCREENSHOT"), picture}};
    EXPECT_EQ(run(QStringLiteral("lv41ztoukei"), {"22"}), 0);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(file.size(), 10000); // the window drawn, not an empty picture
    EXPECT_FALSE(m_tree.readCp932(kRunning).join(QLatin1Char('|')).contains(QStringLiteral("22,")));
}

TEST_F(ProgramProcessTest, SecondInstanceIsRefusedWhileClassUpdateStartsTwice)
{
    keepRunning(QStringLiteral("lv41tien"), {"31"});
    EXPECT_EQ(run(QStringLiteral("lv41tien"), {"31"}), 255);
    EXPECT_EQ(prompts(),
              QStringList{QStringLiteral("確認|既に起動しています！\nタスクバーを確認して下さい。")});
    EXPECT_EQ(m_tree.readCp932(kRunning), QStringList{"31,貸出状況"}); // the second start registered nothing
    EXPECT_EQ(run(QStringLiteral("lv41ztoukei"), {"22"}), 0);          // another program is not affected
    EXPECT_FALSE(refusedOrGuarded());

    keepRunning(QStringLiteral("lv41upuser"));
    EXPECT_EQ(run(QStringLiteral("lv41upuser")), 0);
    EXPECT_FALSE(refusedOrGuarded());
}

TEST_F(ProgramProcessTest, LendingStartsOnlyWithItsNumber)
{
    const QString logFolder = m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
    for (const char* arg : {"31", "031"}) {
        QFile::remove(m_tree.host(kRunning));
        QDir(logFolder).removeRecursively();
        QDir().mkpath(logFolder);
        EXPECT_EQ(run(QStringLiteral("lv41tien"), {QString::fromUtf8(arg)}), 0) << arg;
        EXPECT_FALSE(refusedOrGuarded()) << arg;
        // It started (its start line) and registered, and left the list when its window closed.
        QStringList log;
        for (const QString& f : QDir(logFolder).entryList(QDir::Files))
            log << m_tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + f);
        EXPECT_EQ(log.filter(QStringLiteral(",31,102,002,メニュー起動,31,")).size(), 1) << arg;
        EXPECT_TRUE(m_tree.exists(kRunning)) << arg;
        EXPECT_FALSE(m_tree.readCp932(kRunning).contains(QStringLiteral("31,貸出状況"))) << arg;
    }
    QFile::remove(m_tree.host(kRunning));
    const QList<QStringList> refused{{}, {"abc"}, {"33"}};
    for (const QStringList& args : refused) {
        EXPECT_EQ(run(QStringLiteral("lv41tien"), args), 0);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("貸出状況|") + kRefused});
    }
    EXPECT_FALSE(m_tree.exists(kRunning));
    // Web holdings registration has no title: its messages carry the window caption.
    EXPECT_EQ(run(QStringLiteral("lv41websyozou"), {"5"}), 0);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録|") + kRefused});
}

TEST_F(ProgramProcessTest, EveryProgramStartsOnASchoolTree)
{
    const struct
    {
        const char* program;
        const char* arg;
    } programs[] = {{"lv41user", "33"},      {"lv41ztoukei", "22"},  {"lv41ztenken", "27"},
                    {"lv41websyozou", "55"}, {"lv41tokei", nullptr}, {"ztenkenrun", nullptr},
                    {"lv41upuser", nullptr}};
    for (const auto& p : programs) {
        const QStringList args = p.arg ? QStringList{QString::fromUtf8(p.arg)} : QStringList{};
        EXPECT_EQ(run(QString::fromUtf8(p.program), args), 0) << p.program;
        EXPECT_FALSE(refusedOrGuarded()) << p.program;
    }
    // Every program that registers leaves the list again when its window closes at the end.
    const QStringList running = m_tree.readCp932(kRunning);
    EXPECT_FALSE(running.contains(QStringLiteral("61,多機能時計"))) << running.join(u'\n').toStdString();
    EXPECT_FALSE(running.contains(QStringLiteral("27,蔵書点検")));
    // While the clock runs its line is there.
    keepRunning(QStringLiteral("lv41tokei"));
    EXPECT_TRUE(m_tree.readCp932(kRunning).contains(QStringLiteral("61,多機能時計")));
    // Web holdings registration has its close handler: it registered, and left the list again.
    EXPECT_FALSE(running.contains(QStringLiteral("55,ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録")));
    QStringList log;
    const QString logFolder = m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
    for (const QString& f : QDir(logFolder).entryList(QDir::Files))
        log << m_tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + f);
    const QStringList webLines = log.filter(QRegularExpression(QStringLiteral("^[0-9:]+,55,")));
    ASSERT_EQ(webLines.size(), 2) << log.join(u'\n').toStdString();
    EXPECT_TRUE(webLines[0].contains(QStringLiteral(",55,101,001,メニュー起動,－,")));
    EXPECT_TRUE(webLines[1].contains(QStringLiteral(",55,107,002,メニュー終了,－,")));
}

TEST_F(ProgramProcessTest, ClosingTheMainWindowEndsTheProgramAsItsCloseHandlerSays)
{
    const struct
    {
        const char* program;
        const char* arg;
        const char* number;
        const char* endEvent; // event and category of the end line; none where the program writes none
        const char* endCategory;
    } programs[] = {
        {"lv41user", "33", "33", "107", "002"},          {"lv41tien", "31", "31", "106", "003"},
        {"lv41ztoukei", "22", "22", "111", "003"},       {"lv41ztenken", "27", "27", "104", "002"},
        {"lv41websyozou", "55", "55", "107", "002"},     {"lv41tokei", nullptr, "61", nullptr, nullptr},
        {"ztenkenrun", nullptr, "62", nullptr, nullptr}, {"lv41upuser", nullptr, "65", nullptr, nullptr},
    };
    QStringList logSettings;
    for (const auto& p : programs)
        logSettings << QStringLiteral("%1,0,111111111,3").arg(QString::fromLatin1(p.number));
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"), logSettings);
    const QString logFolder = m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
    for (const auto& p : programs) {
        const QString name = QString::fromLatin1(p.program);
        QDir(logFolder).removeRecursively();
        QDir().mkpath(logFolder);
        const QStringList args = p.arg ? QStringList{QString::fromLatin1(p.arg)} : QStringList{};
        EXPECT_EQ(run(name, args), 0) << p.program;
        EXPECT_FALSE(refusedOrGuarded()) << p.program;
        for (const QString& line : m_tree.readCp932(kRunning))
            EXPECT_FALSE(line.startsWith(QString::fromLatin1(p.number) + QLatin1Char(','))) << p.program;
        QList<QStringList> ends;
        for (const QString& file : QDir(logFolder).entryList({QStringLiteral("*.log")}, QDir::Files))
            for (const QString& line : m_tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + file))
                if (line.contains(QStringLiteral("メニュー終了"))) ends << line.split(QLatin1Char(','));
        if (!p.endEvent) {
            EXPECT_TRUE(ends.isEmpty()) << p.program;
            continue;
        }
        ASSERT_EQ(ends.size(), 1) << p.program;
        EXPECT_EQ(ends[0].mid(1, 4),
                  (QStringList{QString::fromLatin1(p.number), QString::fromLatin1(p.endEvent),
                               QString::fromLatin1(p.endCategory), QStringLiteral("メニュー終了")}))
            << p.program;
    }
}

TEST_F(ProgramProcessTest, ClassUpdateStartsFromPatronManagementWithoutLogOrRunningLine)
{
    EXPECT_EQ(run(QStringLiteral("lv41upuser"), {"65"}), 0);
    EXPECT_TRUE(prompts().isEmpty()); // the sample tree has pupil folders
    EXPECT_FALSE(m_tree.exists(kRunning));
    EXPECT_TRUE(QDir(m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41"))).entryList(QDir::Files).isEmpty());
}

} // namespace

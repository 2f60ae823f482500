#pragma once
// A running program for the main-form feature tests: a fresh data tree, a fixed clock, a log that
// writes every line, a scripted user and a shell that records what it was asked to open.
#include "foundation/features/program_features.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/commatext.h"
#include "platform/shell.h"
#include "tests/support/process_state.h"
#include "tests/support/programs.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

namespace foundation {
inline void PrintTo(const WindowGeometry& g, std::ostream* os)
{
    *os << g.width << "x" << g.height << "+" << g.left << "+" << g.top;
}
} // namespace foundation

namespace testsupport {

struct ProgramOfTest
{
    const char* fileName;
    int number;
    int build;
    const char* title;
};

class FeatureFixture : public ::testing::Test
{
protected:
    FeatureFixture() { becomeProgram({"lv41user", 33, 40, "利用者管理"}); }

    void becomeProgram(ProgramOfTest p)
    {
        foundation::resetSession();
        foundation::resetLayoutState();
        auto& s = foundation::session();
        s.profile.features = ProgramProfileOf(QString::fromLatin1(p.fileName)).features;
        s.profile.fileName = QString::fromLatin1(p.fileName);
        s.profile.programNumber = p.number;
        s.profile.buildNumber = p.build;
        s.profile.title = QString::fromUtf8(p.title);
        s.profile.keepsRunningList = true;
        s.profile.defaultLogFlags = QStringLiteral("000000000");
        s.systemPath = QDir::currentPath();
        s.runningTitle = s.profile.title;
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"),
                        {QStringLiteral("%1,0,111111111,3").arg(p.number)});
        foundation::SetupOperationLog(p.number);
        foundation::layoutState().screen = foundation::ScreenBounds{1920, 1080};
    }

    // The log lines of the day, each split into its eight fields.
    QList<QStringList> logLines() const
    {
        QList<QStringList> out;
        for (const QString& line : tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20240305.log")))
            out << line.split(QLatin1Char(','));
        return out;
    }
    // severity is not logged; event, category, subject, detail of each line
    QList<QStringList> logged() const
    {
        QList<QStringList> out;
        for (const QStringList& f : logLines())
            out << f.mid(2, 4);
        return out;
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    QStringList opened;
    bool shellSucceeds = true;
    void recordShell()
    {
        platform::setShellOpener([this](const QString& target) {
            opened << target;
            return shellSucceeds;
        });
    }
};

} // namespace testsupport

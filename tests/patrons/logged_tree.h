#pragma once
// A fresh data tree on a fixed day for the patron tests that read the operation log: every
// process-wide hook and singleton is reset around each test, and openLog() writes the event, category,
// subject and detail of every line from then on.
#include "foundation/log/operation_log.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace patrontests {

class LoggedTreeTest : public ::testing::Test
{
protected:
    explicit LoggedTreeTest(QDate day = QDate(2020, 6, 1)) : clock(QDateTime(day, QTime(9, 0)))
    {
        foundation::session().profile.defaultLogFlags = QStringLiteral("000000000");
    }
    void openLog()
    {
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"), {QStringLiteral("33,0,0011100,3")});
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        foundation::SetupOperationLog(33);
    }
    QStringList logLines() const
    {
        return tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") +
                              clock.today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
};

} // namespace patrontests

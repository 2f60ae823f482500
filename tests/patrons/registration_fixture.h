#pragma once
// A data tree for the file imports of patron management: school 7 with class names and the staff
// affiliation list in the session, the operation log set up, the clock at 2019-08-28 and a user
// who answers from a script; every process-wide hook and singleton is reset around each test.
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/variant_dictionary.h"
#include "platform/clock.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

namespace testsupport {

class ImportTest : public ::testing::Test
{
protected:
    ImportTest()
    {
        foundation::Session& s = foundation::session();
        s.profile.programNumber = 33;
        s.profile.title = QStringLiteral("利用者管理");
        s.profile.defaultLogFlags = QStringLiteral("000000000");
        s.subjects = {QStringLiteral("0:教科不明（未設定）"), QStringLiteral("1,国語"),
                      QStringLiteral("2,社会"), QStringLiteral("3,算数")};
        s.classes.entries = {QStringLiteral("1:さくら組"), QStringLiteral("2:ひまわり組"),
                             QStringLiteral("3:あさがお組")};
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"),
                        {QStringLiteral("33,0,111111111,3")});
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KASIDASI"));
        foundation::SetupOperationLog(33);
        dictionary.setLines({QStringLiteral("高髙"), QStringLiteral("崎﨑")});
    }
    // Event, category, subject and detail of each line of the day's log.
    QList<QStringList> logged() const
    {
        QList<QStringList> out;
        for (const QString& line : tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20190828.log")))
            out << line.split(QLatin1Char(',')).mid(2, 4);
        return out;
    }
    QByteArray cp932Lines(const QStringList& lines) const
    {
        return iconvCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    CleanProcessState processState;
    TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 8, 28), QTime(10, 0, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    patrons::VariantDictionary dictionary;
};

} // namespace testsupport

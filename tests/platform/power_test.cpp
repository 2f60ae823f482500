/*
 * Checks that a shutdown runs systemctl with a fixed argument list, using a fake runner set
 * through setPowerRunner so that the machine stays up.
 */
#include "platform/power.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Power, TheShutdownIsAskedWithFixedArgumentsThatHonourInhibitors)
{
    QStringList seen;
    for (int status : {0, 1}) {
        setPowerRunner([&](const QString& program, const QStringList& arguments) {
            seen = QStringList{program} + arguments;
            return status;
        });
        EXPECT_EQ(requestShutdown(), status == 0);
        ASSERT_EQ(seen.size(), 3);
        EXPECT_TRUE(seen[0].endsWith("/systemctl"));
        EXPECT_EQ(seen.mid(1), (QStringList{"poweroff", "--check-inhibitors=yes"}));
    }
    // Takes out the lambda, which refers to `seen` and `status`.
    setPowerRunner({});
    EXPECT_EQ(shutdownCommand().mid(1), (QStringList{"poweroff", "--check-inhibitors=yes"}));
}

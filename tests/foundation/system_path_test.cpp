#include "foundation/session.h"
#include "foundation/system_path.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

class SystemPathTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState m_clean;
    testsupport::TempTree tree;
};

TEST_F(SystemPathTest, TheWorkingFolderGoesBackAndStays)
{
    const QString elsewhere = tree.host("C:\\LV41TMP");
    tree.makeFolder("C:\\LV41TMP");
    foundation::session().systemPath = tree.binFolder();
    QDir::setCurrent(elsewhere); // as a file choice would
    foundation::enterSystemPath();
    EXPECT_EQ(QDir::currentPath(), QDir(tree.binFolder()).canonicalPath());
    foundation::enterSystemPath(elsewhere);
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
    // An empty folder changes nothing.
    foundation::enterSystemPath(QString());
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
    foundation::session().systemPath.clear();
    foundation::enterSystemPath();
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
}

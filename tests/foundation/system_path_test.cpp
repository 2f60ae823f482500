/*
 * Checks that the process's working folder comes back to the session's system path, first by
 * direct calls of enterSystemPath and then after the choices of a Prompter. The fixture gives a
 * temporary tree whose bin folder serves as the system path, while another folder in it plays the
 * place the user wandered to. For the choices, a scripted prompter moves the working folder before
 * it answers, so the checks see where the choose calls end up once the overridden ask calls have
 * returned.
 */
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/system_path.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>

#include <gtest/gtest.h>

class SystemPathTest : public ::testing::Test
{
protected:
    // Declared before the tree, so it is constructed first and destroyed last: the tree lives
    // wholly within its span.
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
    // The expected side is made canonical because the current folder can be reported with the
    // symbolic links of the temp path resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(tree.binFolder()).canonicalPath());
    foundation::enterSystemPath(elsewhere);
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
    // An empty folder changes nothing.
    foundation::enterSystemPath(QString());
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
    // With no system path set, the call without an argument has nowhere to go and must leave the
    // folder alone.
    foundation::session().systemPath.clear();
    foundation::enterSystemPath();
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).canonicalPath());
}

namespace {

// A file dialog that leaves the working folder where the user browsed to.
class BrowsingPrompter : public foundation::ScriptedPrompter
{
public:
    QString browsedTo;

protected:
    QString askOpenFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        // Moves before the base class answers; the scripted answer alone would not disturb the
        // folder, and the first choice below would then prove nothing.
        QDir::setCurrent(browsedTo);
        return ScriptedPrompter::askOpenFile(caption, folder, filter);
    }
    QString askSaveFile(const QString& caption, const QString& suggested, const QString& filter) override
    {
        QDir::setCurrent(browsedTo);
        return ScriptedPrompter::askSaveFile(caption, suggested, filter);
    }
    QString askFolder(const QString& caption, const QString& folder) override
    {
        QDir::setCurrent(browsedTo);
        return ScriptedPrompter::askFolder(caption, folder);
    }
};

} // namespace

TEST_F(SystemPathTest, EveryFileChoiceEndsInTheSystemPath)
{
    tree.makeFolder("C:\\LV41TMP");
    BrowsingPrompter prompter;
    prompter.browsedTo = tree.host("C:\\LV41TMP");
    foundation::Prompter& p = prompter;
    foundation::session().systemPath = tree.binFolder();
    const QString bin = QDir(tree.binFolder()).canonicalPath();
    prompter.queuePath(QStringLiteral("/x/a.csv"));
    EXPECT_EQ(p.chooseOpenFile(QString(), QString(), QString()), QStringLiteral("/x/a.csv"));
    EXPECT_EQ(QDir::currentPath(), bin);
    // The previous choice ended in bin, so the folder is moved away again; otherwise the next
    // check could pass by standing still.
    QDir::setCurrent(prompter.browsedTo);
    // The one queued path went to the first choice, so this one and the folder choice come back
    // empty.
    EXPECT_TRUE(p.chooseSaveFile(QString(), QString(), QString()).isEmpty()); // cancelled
    EXPECT_EQ(QDir::currentPath(), bin);
    QDir::setCurrent(prompter.browsedTo);
    EXPECT_TRUE(p.chooseFolder(QString(), QString()).isEmpty());
    EXPECT_EQ(QDir::currentPath(), bin);
    ASSERT_EQ(prompter.shown().size(), 3);
}

// The application's exception display and the plain forms of a program.
#include "foundation/forms/application.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/paths.h"
#include "tests/support/plain_forms.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDir>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace foundation;
using testsupport::CreatePlainForms;
using testsupport::PlainMainForm;

namespace {

// The scope refers to the prompter, so the prompter is declared before it: it is then built first
// and outlives the scope. The tests read the displayed messages back from it.
class FrameFormsTest : public ::testing::Test
{
protected:
    FrameFormsTest() : m_scoped(m_prompter) {}
    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    ScriptedPrompter m_prompter;
    ScopedPrompter m_scoped;
};

// Guarded returns the callable's own result, or false when it throws. A std::exception is shown
// with its what() text under the profile's title; a thrown int has no text to show, so its message
// is empty. The call that returns normally shows nothing, hence two messages from three calls.
TEST_F(FrameFormsTest, ExceptionsAreShownWithTheirTextOrEmpty)
{
    session().profile.title = QStringLiteral("蔵書統計");
    EXPECT_FALSE(
        Lv41Application::Guarded([]() -> bool { throw std::runtime_error("ファイルを作成できません"); }));
    EXPECT_FALSE(Lv41Application::Guarded([]() -> bool { throw 42; }));
    EXPECT_TRUE(Lv41Application::Guarded([] { return true; }));
    ASSERT_EQ(m_prompter.shown().size(), 2);
    EXPECT_EQ(m_prompter.shown()[0].text, QStringLiteral("ファイルを作成できません"));
    EXPECT_EQ(m_prompter.shown()[0].caption, QStringLiteral("蔵書統計"));
    EXPECT_EQ(m_prompter.shown()[0].icon, Prompter::Icon::Error);
    EXPECT_EQ(m_prompter.shown()[1].text, QString());
}

TEST_F(FrameFormsTest, PlainFormsFollowTheProfileAndTheMainFormStarts)
{
    // A reference, so the values set here go into the session itself.
    ProgramProfile& p = session().profile;
    p.fileName = QStringLiteral("lv41tien");
    p.programNumber = 31;
    p.argumentCheck = true;
    p.forms = {QStringLiteral("TMainForm"), QStringLiteral("TSeisanDialog")};
    // The argument matches the profile's program number, and the start goes through.
    const QList<QWidget*> forms = CreatePlainForms({QStringLiteral("31")});
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0]->objectName(), QStringLiteral("TMainForm"));
    EXPECT_TRUE(qobject_cast<QMainWindow*>(forms[0]));
    EXPECT_EQ(forms[1]->objectName(), QStringLiteral("TSeisanDialog"));
    EXPECT_EQ(static_cast<PlainMainForm*>(forms[0])->startOutcome(), StartOutcome::Running);
    EXPECT_EQ(session().systemPath, m_tree.binFolder());
    // Relative paths resolve from the system path the start took, wherever the working folder is.
    m_tree.makeFolder("C:\\LV41TMP");
    // The working folder now differs from the bin folder, so resolving from the wrong one would
    // fail the next check.
    QDir::setCurrent(m_tree.host("C:\\LV41TMP"));
    EXPECT_EQ(platform::resolvePath(QStringLiteral("lv41upuser")), m_tree.binFolder() + "/lv41upuser");
    qDeleteAll(forms);

    // The profile is unchanged and only the argument is gone. The main form is still created; the
    // refusal is read from its start outcome.
    const QList<QWidget*> refused = CreatePlainForms({});
    EXPECT_EQ(static_cast<PlainMainForm*>(refused[0])->startOutcome(), StartOutcome::Refused);
    EXPECT_TRUE(TerminateRequested());
    // The list covers the whole test, so it also proves that the first start showed no message.
    EXPECT_EQ(m_prompter.texts(),
              QStringList{QStringLiteral("このメニューを単独で起動することはできません！")});
    qDeleteAll(refused);
}

} // namespace

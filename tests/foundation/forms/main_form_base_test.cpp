// The main-window base: the close handler as each program's profile has it, the activation and its
// guard, the web mark, and the gestures over a model-based grid.
#include "foundation/features/main_form_features.h"
#include "foundation/forms/gesture.h"
#include "foundation/forms/main_form_base.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "tests/support/plain_forms.h"
#include "tests/support/process_state.h"
#include "tests/support/programs.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace foundation;
using testsupport::CreatePlainForms;
using testsupport::PlainMainForm;

namespace {

// The running-programs list of the temporary tree. Each line is a program number and a title
// separated by a comma; a start adds the program's line and an ordinary close takes it out again.
const QString kList = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt");

// Sends the activation event straight to the widget, so its handlers have run on return and
// nothing depends on the desktop really activating the window.
void activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

// Gives each test a temporary tree with settings and logs, a fixed clock, a scripted prompter and
// a process starter that only records. Tests go through open(), which builds a program's windows
// from fresh session state, then drive show, activation and close, and read the results back from
// the tree's files.
class MainFormBaseTest : public ::testing::Test
{
protected:
    MainFormBaseTest()
    {
        sampletree::Options o;
        o.root = tree.root();
        sampletree::TreeWriter writer(o);
        sampletree::writeSettings(writer);
        // Every program logs every line; no update question.
        tree.writeCp932("\\WDORVAGYO\\LVI\\logenv41.txt",
                        {"31,0,111111111,3", "27,0,111111111,3", "55,0,111111111,3", "62,0,111111111,3"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,0", "4,0,6,0,0,0,0,1,6", "7,1", "9,1"});
        tree.writeCp932(kList, {"33,利用者管理"});
        // No process is run: the request is kept in started and reported as Ok, which is how the
        // hand-over test gets CallResult::Started.
        platform::setProgramStarter([this](const platform::ProgramStart& s, int*) {
            started << s;
            return platform::StartStatus::Ok;
        });
    }
    // The windows go first, while the tree, clock and prompter still exist.
    ~MainFormBaseTest() override { forms.clear(); }

    // The program's plain main window, started with `arguments`.
    MainFormBase& open(const char* program, const QStringList& arguments)
    {
        // The order matters: the old windows are destroyed before the session they ran on is
        // reset, and the profile must be set before the forms are created from it. A reference
        // returned by an earlier call dangles from here on.
        forms.clear();
        resetSession();
        resetLayoutState();
        ClearTerminateRequest();
        session().profile = testsupport::ProgramProfileOf(QString::fromLatin1(program));
        for (QWidget* w : CreatePlainForms(arguments))
            forms.emplace_back(w);
        // The main window has to be the first form created, because the cast is unchecked.
        return *static_cast<MainFormBase*>(forms.front().get());
    }
    // Event, category and subject of each logged line.
    QList<QStringList> logged() const
    {
        QList<QStringList> out;
        for (const QString& line : tree.readCp932("\\WDORVAGYO\\LVLGS41\\20240305.log"))
            out << line.split(QLatin1Char(',')).mid(1, 4);
        // Drops the line's first field and keeps the next four, so index 0 is the program number
        // and index 3 the subject the closing test filters on.
        return out;
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    // The fixed date names the log file: 5 March 2024 gives 20240305.log, the name the tests read
    // and remove.
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0))};
    platform::ScopedClock scopedClock{clock};
    ScriptedPrompter user;
    ScopedPrompter scopedUser{user};
    QList<platform::ProgramStart> started;
    std::vector<std::unique_ptr<QWidget>> forms;
};

TEST_F(MainFormBaseTest, ClosingEndsTheProgramOnceAsItsProfileSays)
{
    const struct
    {
        const char* program;
        QStringList arguments;
        QString number;
        QStringList endLine; // number, event, category, subject; empty: none
    } cases[] = {
        {"lv41tien", {"31"}, "31", {"31", "106", "003", "メニュー終了"}},
        {"lv41ztenken", {"27"}, "27", {"27", "104", "002", "メニュー終了"}},
        {"lv41websyozou", {"55"}, "55", {"55", "107", "002", "メニュー終了"}},
        {"lv41tokei", {}, "61", {}},
    };
    for (const auto& c : cases) {
        // All cases share one tree and one date, so without this the end line of an earlier case
        // would be counted in the next.
        QFile::remove(tree.host("\\WDORVAGYO\\LVLGS41\\20240305.log"));
        MainFormBase& form = open(c.program, c.arguments);
        ASSERT_EQ(form.startOutcome(), StartOutcome::Running) << c.program;
        EXPECT_TRUE(tree.readCp932(kList).contains(c.number + QLatin1Char(',') + session().runningTitle));
        form.show();
        EXPECT_TRUE(form.close());
        form.show();
        form.close(); // a second close ends nothing again
        // Only the program's own line is gone; the line of program 33, written by the fixture,
        // must survive.
        EXPECT_EQ(tree.readCp932(kList), QStringList{"33,利用者管理"}) << c.program;
        QList<QStringList> ends;
        for (const QStringList& line : logged())
            if (line.value(3) == QStringLiteral("メニュー終了")) ends << line;
        EXPECT_EQ(ends, c.endLine.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.endLine})
            << c.program;
    }
}

TEST_F(MainFormBaseTest, NoCloseHandlerAfterARefusedStartOrAHandOver)
{
    // Without its argument this program refuses to start, so its frame has nothing to end and
    // close() returns false.
    MainFormBase& refused = open("lv41tien", {});
    EXPECT_EQ(refused.startOutcome(), StartOutcome::Refused);
    EXPECT_FALSE(refused.frame().close());

    MainFormBase& form = open("lv41tien", {"31"});
    SuiteCall call;
    call.program = QStringLiteral("lv41ztouroku.exe");
    call.arguments = QStringLiteral("19 ti");
    call.mode = platform::StartMode::Replace;
    EXPECT_EQ(CallSuiteProgram(call), CallResult::Started);
    form.show();
    form.close();
    EXPECT_FALSE(form.frame().closed());
    EXPECT_TRUE(tree.readCp932(kList).contains("31,貸出状況")); // a hand-over leaves the caller's line
}

TEST_F(MainFormBaseTest, TheRunDialogSavesItsLayoutOnlyWhenItWasLoaded)
{
    const QString file = QStringLiteral("C:\\LV41LENV\\LVZ\\lvz_ztenken_3.txt");
    {
        // With no layout file to load, closing must not create one.
        MainFormBase& form = open("ztenkenrun", {});
        form.close();
        EXPECT_FALSE(tree.exists(file));
    }
    tree.writeCp932(file, {"700", "500", "10", "20"});
    MainFormBase& form = open("ztenkenrun", {});
    form.show();
    activate(&form);
    EXPECT_EQ(formGeometry(&form).width, 700); // applied at its first activation
    form.resize(720, 480);
    // Read back after the resize instead of assuming 720, so the check compares the file with what
    // the form itself reports; the file's first line is the width.
    const int width = formGeometry(&form).width;
    form.close();
    EXPECT_EQ(tree.readCp932(file).value(0), QString::number(width));
    EXPECT_TRUE(tree.readCp932(kList) == QStringList{"33,利用者管理"}); // it never registers
}

TEST_F(MainFormBaseTest, ActivationRunsItsStepsAgainAfterOneThrew)
{
    QWidget form;
    FormActivation* activation = FormActivation::of(&form);
    EXPECT_EQ(FormActivation::of(&form), activation); // one per form
    QStringList ran;
    bool fail = true;
    activation->addStep([&] { ran << "first"; });
    activation->addStep([&] {
        ran << "second";
        if (fail) throw std::runtime_error("step failed");
        // Were this call not passed over, the steps would start again from inside the second one
        // and the order expected below would not hold.
        activation->activate(); // an activation while the steps run is passed over
    });
    activation->addStep([&] { ran << "third"; });
    EXPECT_THROW(activation->activate(), std::runtime_error);
    // The guard must be released when a step throws, or every later activation would be passed
    // over. The third step did not run, and the next activation starts again from the first.
    EXPECT_FALSE(activation->running());
    EXPECT_EQ(ran, (QStringList{"first", "second"}));

    fail = false;
    ran.clear();
    activation->activate();
    EXPECT_EQ(ran, (QStringList{"first", "second", "third"}));

    // Queued steps run under the same guard once the event loop has the control.
    ran.clear();
    activation->addQueuedStep([&] { ran << "queued"; });
    activate(&form);
    EXPECT_EQ(ran, (QStringList{"first", "second", "third"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"first", "second", "third", "queued"}));
}

TEST_F(MainFormBaseTest, WebMarkAndActivationStepsRunOnlyAfterTheStart)
{
    for (const bool webOff : {false, true}) {
        // Written before open(), since the start reads it. With 7,0 activation turns the mark into
        // ◆; with 7,1 it stays ◇.
        tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,0", webOff ? "7,1" : "7,0", "9,1"});
        MainFormBase& form = open("lv41tien", {"31"});
        auto* mark = new QLabel(QStringLiteral("◇"), &form);
        int steps = 0;
        form.frame().setWebMark(mark);
        form.frame().onActivation([&] { ++steps; });
        activate(&form);
        EXPECT_EQ(mark->text(), webOff ? QStringLiteral("◇") : QStringLiteral("◆"));
        EXPECT_EQ(steps, 1);
    }
    MainFormBase& refused = open("lv41tien", {});
    int steps = 0;
    refused.frame().onActivation([&] { ++steps; });
    activate(&refused);
    EXPECT_EQ(steps, 0);
}

TEST_F(MainFormBaseTest, GesturesScrollAModelBasedGrid)
{
    QWidget form;
    QStandardItemModel model(6000, 30);
    auto* grid = new QTableView(&form);
    grid->setModel(&model);
    (new QVBoxLayout(&form))->addWidget(grid);
    // The grid needs a real size before it can scroll, hence the layout, the small window and
    // show().
    form.resize(300, 200);
    form.show();
    FormGestures gestures(&form, grid);
    gestures.HandleGesture(GestureRight);
    // Position 0 is the left edge of the viewport, so columnAt(0) tells how far the grid has
    // scrolled: to column 6, then 9. rowAt(0) does the same for rows, 15 after Down and 0 again
    // after Up.
    EXPECT_EQ(grid->columnAt(0), 6);
    gestures.HandleGesture(GestureRight);
    EXPECT_EQ(grid->columnAt(0), 9);
    gestures.HandleGesture(GestureDown);
    EXPECT_EQ(grid->rowAt(0), 15);
    gestures.HandleGesture(GestureUp);
    EXPECT_EQ(grid->rowAt(0), 0);
}

} // namespace

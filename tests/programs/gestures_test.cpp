// The main windows that take touch strokes, made by their programs' factories on the sample tree
// and started as the programs start them, whose terminal settings name the touch mode: strokes
// drawn as touch events on the window follow the mode the start read.
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "lending/forms/create_forms.h"
#include "patrons/forms/create_forms.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "programs/lv41tien/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "statistics/forms/create_forms.h"
#include "stocktaking/forms/create_forms.h"
#include "tests/foundation/features/stroke_paths.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct TouchProgram
{
    const char* name;
    foundation::ProgramProfile (*profile)();
    QList<QWidget*> (*createForms)(const QStringList& arguments);
    const char* number;
};

void PrintTo(const TouchProgram& program, std::ostream* out)
{
    *out << program.name;
}

const TouchProgram kTouchPrograms[] = {
    {"lv41tien", lv41tien::Profile, lending::CreateForms, "31"},
    {"lv41user", lv41user::Profile, patrons::CreateForms, "33"},
    {"lv41ztoukei", lv41ztoukei::Profile, statistics::CreateForms, "22"},
    {"lv41ztenken", lv41ztenken::Profile, stocktaking::CreateForms, "27"},
};

// One program started on a fresh sample tree whose terminal settings give the touch mode, its
// main window shown and activated as the message loop shows it.
class StartedProgram
{
public:
    StartedProgram(const TouchProgram& program, int touchMode)
    {
        sampletree::Options o;
        o.root = m_tree.root();
        o.day = m_clock.now().date();
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        m_tree.writeCp932(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"),
                          {"0,1", "1,1", QStringLiteral("4,%1").arg(touchMode), "9,1"});
        platform::setProgramStarter([](const platform::ProgramStart&, int* exitCode) {
            if (exitCode) *exitCode = 0;
            return int(platform::StartOk);
        });
        platform::setShellOpener([](const QString&) { return true; });
        foundation::session().profile = program.profile();
        m_forms = program.createForms({QString::fromLatin1(program.number)});
        EXPECT_FALSE(foundation::TerminateRequested());
        if (m_forms.isEmpty()) return;
        m_forms.first()->show();
        QCoreApplication::processEvents();
    }
    ~StartedProgram()
    {
        for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
            delete *it;
    }

    QWidget* window() const { return m_forms.value(0); }
    bool shown() const { return window() && window()->isVisible(); }
    QSize size() const { return window()->frameGeometry().size(); }

    // One finger along the path, in the window's coordinates about its middle.
    void draw(const testsupport::Path& path) const
    {
        QWindow* handle = window()->windowHandle();
        const QPointF middle(window()->width() / 2.0, window()->height() / 2.0);
        const auto at = [&](qsizetype i) { return (middle + path[i]).toPoint(); };
        QTest::touchEvent(handle, device()).press(0, at(0), handle);
        for (qsizetype i = 1; i + 1 < path.size(); ++i)
            QTest::touchEvent(handle, device()).move(0, at(i), handle);
        QTest::touchEvent(handle, device()).release(0, at(path.size() - 1), handle);
        QCoreApplication::processEvents();
    }

private:
    static QPointingDevice* device()
    {
        static QPointingDevice* touchScreen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return touchScreen;
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock{QDateTime(QDate(2026, 6, 10), QTime(10, 0))};
    platform::ScopedClock m_scopedClock{m_clock};
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scopedPrompter{m_prompter};
    QList<QWidget*> m_forms;
};

const testsupport::Path kCheck = testsupport::strokeThrough({{-60, -10}, {-30, 20}, {40, -70}});
const testsupport::Path kChevron = testsupport::strokeThrough({{-60, -40}, {0, 40}, {60, -40}});
const testsupport::Path kSemicircleRight = testsupport::arc({0, 0}, 60, 180, 0);

class ProgramStrokes : public ::testing::TestWithParam<TouchProgram>
{
};

TEST_P(ProgramStrokes, OnATouchTerminalCheckAndChevronCloseAndASemicircleZooms)
{
    for (const testsupport::Path& closing : {kCheck, kChevron}) {
        StartedProgram program(GetParam(), 1);
        ASSERT_TRUE(program.shown());
        const QSize created = program.size();
        program.draw(kSemicircleRight);
        EXPECT_GT(program.size().width(), created.width());
        EXPECT_GT(program.size().height(), created.height());
        program.draw(closing);
        EXPECT_FALSE(program.shown());
    }
}

TEST_P(ProgramStrokes, WithoutTouchModeNoStrokeActs)
{
    StartedProgram program(GetParam(), 0);
    ASSERT_TRUE(program.shown());
    const QSize created = program.size();
    for (const testsupport::Path& stroke : {kSemicircleRight, kCheck, kChevron})
        program.draw(stroke);
    EXPECT_TRUE(program.shown());
    EXPECT_EQ(program.size(), created);
}

INSTANTIATE_TEST_SUITE_P(MainWindows, ProgramStrokes, ::testing::ValuesIn(kTouchPrograms),
                         [](const ::testing::TestParamInfo<TouchProgram>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

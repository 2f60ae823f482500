#pragma once
// A program's windows on the sample tree, made by the program's own form factory as its start
// makes them: the sample tree written for a fixed day (web communication off, so the start asks
// nothing of a server), the program's profile in the session, the clock at nine on that day and
// scripted answers to every message; with StyledProgramWindows, under one of the styles a desktop
// may give the programs, set before the windows are made. A form is shown and activated as the system
// activates it (offscreen windows are not activated by the system), and its pending events run.
#include "foundation/forms/start_program.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/layout_fit.h"
#include "tests/support/process_state.h"
#include "tests/support/suite_styles.h"
#include "tests/support/temp_tree.h"
#include "tests/support/text_fit.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

inline const QDate kSampleDay(2026, 12, 10);

class SampleWindows : public ::testing::Test
{
protected:
    explicit SampleWindows(const foundation::ProgramProfile& profile)
    {
        sampletree::Options o;
        o.root = tree.root();
        o.day = kSampleDay;
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        platform::DriveMap map = platform::DriveMap::parse(sampletree::drivesText(tree.root()));
        map.setSystemDrive(QLatin1Char('D'));
        platform::DriveMap::setCurrent(map); // with the sample's media drives
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"),
                        {"3,0", "4,0,6,0,0,0,0,1,6", "5,0,10,1,1,0,0,2,3,5,2,7,4", "7,1"});
        foundation::session().profile = profile;
    }
    ~SampleWindows() override
    {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            delete *it;
    }

public:
    // What the walks over a program's dialogs use.
    // The program's forms; the first is shown.
    QWidget* start(const foundation::FormFactory& createForms, const QStringList& arguments)
    {
        forms = createForms(arguments);
        if (forms.isEmpty()) return nullptr;
        show(forms.first());
        return forms.first();
    }
    static void show(QWidget* form)
    {
        form->show();
        foundation::FormActivation::of(form)->activate();
        settle();
    }
    // The misfits of every form of the program; those not shown yet are shown for it (not
    // modally) and hidden again.
    QList<TextMisfit> formsMisfits()
    {
        QList<TextMisfit> misfits;
        forEachFormShown([&](QWidget* form) { misfits << textsThatDoNotFit(form); });
        return misfits;
    }
    // Every form of the program looked at by the walk, shown as above.
    void lookAtForms(PlacementWalk& walk)
    {
        forEachFormShown([&](QWidget* form) { walk.look(form); });
    }
    void forEachFormShown(const std::function<void(QWidget*)>& step)
    {
        for (QWidget* form : std::as_const(forms)) {
            const bool shown = form->isVisible();
            if (!shown) show(form);
            step(form);
            if (!shown) form->hide();
        }
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    CleanProcessState clean; // first: reset before and after everything below
    TempTree tree;
    platform::ManualClock clock{QDateTime(kSampleDay, QTime(9, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    QList<QWidget*> forms;
};

// The fixture of one program, by its profile.
template <foundation::ProgramProfile (*profile)()> class ProgramWindows : public SampleWindows
{
protected:
    ProgramWindows() : SampleWindows(profile()) {}
};

// The fixture of one program under each style of suiteStyles():
//   TEST_P(Fixture, ...) { ... }
//   INSTANTIATE_TEST_SUITE_P(Styles, Fixture, testsupport::suiteStyles(), testsupport::styleName);
template <foundation::ProgramProfile (*profile)()>
class StyledProgramWindows : public ::testing::WithParamInterface<QString>,
                             private ParamStyle,
                             public SampleWindows
{
protected:
    StyledProgramWindows() : SampleWindows(profile()) {}
};

} // namespace testsupport

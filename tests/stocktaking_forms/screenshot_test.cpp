// Writes docs/screenshots/lv41ztenken.png: the main window on the sample tree after a survey, the
// medium's drive chosen. Run on purpose only: test_stocktaking_forms --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*' (LV41_SCREENSHOT names another file).
#include "foundation/forms/window_layout_form.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/main_form.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The override replaces the whole path, so name is ignored while LV41_SCREENSHOT is set. Otherwise
// LV41_SOURCE_DIR has to be set, since the path is built onto it.
QString screenshotFile(const QString& name)
{
    return qEnvironmentVariableIsSet("LV41_SCREENSHOT")
               ? qEnvironmentVariable("LV41_SCREENSHOT")
               : qEnvironmentVariable("LV41_SOURCE_DIR") + QStringLiteral("/docs/screenshots/") + name;
}

} // namespace

TEST(ManagementScreenshot, DISABLED_Screenshot)
{
    testsupport::TempTree tree;
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    platform::DriveMap map = platform::DriveMap::parse(sampletree::drivesText(tree.root()));
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
    // The session is shared by the whole process, so it is emptied before the profile goes in and
    // again at the end, to keep state from passing between tests.
    foundation::resetSession();
    foundation::session().profile = lv41ztenken::Profile();
    platform::ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    platform::ScopedClock scopedClock(clock);
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter(prompter);
    {
        // The inner block destroys the form while the scoped clock and prompter are still in place
        // and before the session is reset.
        stocktaking::TMainForm form({"27"});
        form.show();
        form.frame().activation()->activate();
        form.BcheckClick();
        auto* box = form.findChild<QComboBox*>("CBdrive");
        box->setCurrentIndex(box->findText("E:"));
        // setCurrentIndex does not emit the signal of a user's choice, so the handler is called by
        // hand.
        form.CBdriveClick();
        QCoreApplication::processEvents();
        const QString file = screenshotFile(QStringLiteral("lv41ztenken.png"));
        // QPixmap::save creates no folders.
        QDir().mkpath(QFileInfo(file).path());
        EXPECT_TRUE(form.grab().save(file));
    }
    foundation::resetSession();
}

// Writes docs/screenshots/lv41user.png: the main window on the sample tree with a pupil folder
// open. Run on purpose only: test_patrons_forms --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*' (LV41_SCREENSHOT names another file).
#include "tests/patrons_forms/main_form_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

using namespace testsupport;

TEST_F(MainFormTest, DISABLED_Screenshot)
{
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    start();
    user.queueAnswer(foundation::Prompter::Answer::No); // the class-update question of the sample tree
    form->FormActivate();
    // The pupil folder with the most patrons.
    auto* folders = child<QComboBox>("CBuserfnm");
    int best = -1, most = -1;
    for (int i = 0; i < folders->count(); ++i) {
        if (!folders->itemText(i).startsWith('S')) continue;
        folders->setCurrentIndex(i);
        form->CBuserfnmClick();
        if (form->listedPatronCount() > most) {
            most = form->listedPatronCount();
            best = i;
        }
    }
    folders->setCurrentIndex(best);
    form->CBuserfnmClick();
    form->show();
    QCoreApplication::processEvents();
    const QString source = qEnvironmentVariable("LV41_SOURCE_DIR");
    const QString file = qEnvironmentVariableIsSet("LV41_SCREENSHOT")
                             ? qEnvironmentVariable("LV41_SCREENSHOT")
                             : source + QStringLiteral("/docs/screenshots/lv41user.png");
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_GT(form->listedPatronCount(), 0);
    EXPECT_TRUE(form->grab().save(file));
}

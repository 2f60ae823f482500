// Writes docs/screenshots/lv41upuser.png: the main panel on the sample tree after a single check of
// a fourth-grade pupil whose class is written as a number. Run on purpose only:
// test_classupdate_forms --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// (LV41_SCREENSHOT names another file).
#include "tests/support/classupdate_window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>

using testsupport::KASIDASI;

class ClassUpdateScreenshot : public testsupport::ClassUpdateFormTest
{
};

TEST_F(ClassUpdateScreenshot, DISABLED_Screenshot)
{
    QDir(tree.host("\\WDORVAGYO\\KASIDASI")).removeRecursively();
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    startAndContinue();
    // The first pupil whose class is written as a number only.
    bool found = false;
    const QStringList folders = items("LBusdir");
    for (int f = 0; f < folders.size() && !found; ++f) {
        form->LBusdirClick(f);
        const QStringList files = items("LBusfile");
        for (int i = 0; i < files.size() && !found; ++i) {
            const QStringList lines = tree.readCp932(KASIDASI + folders[f] + "\\" + files[i]);
            const QStringList classLine = lines.filter(QRegularExpression("^5,[0-9]+$"));
            if (classLine.isEmpty() || classLine.first() == "5,7") continue;
            form->LBusfileClick(i);
            found = true;
        }
    }
    ASSERT_TRUE(found);
    form->BkobetuCHClick();
    form->show();
    QCoreApplication::processEvents();
    const QString file =
        qEnvironmentVariableIsSet("LV41_SCREENSHOT")
            ? qEnvironmentVariable("LV41_SCREENSHOT")
            : qEnvironmentVariable("LV41_SOURCE_DIR") + QStringLiteral("/docs/screenshots/lv41upuser.png");
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(form->grab().save(file));
}

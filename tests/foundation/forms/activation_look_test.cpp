// A window on a real X server shows the look of its state: a window shown behind an active dialog
// and then activated has controls whose pixels on the screen are what they paint now (the running
// style's active look), and so has the dialog, and the window again once the dialog is active
// (the look of a window in the background) and once it is active again. So do the controls on its
// panels that fill their own ground, one of them opened while the window is behind and one inside
// plain containers. Run for every style the programs may get.
#include "tests/support/suite_styles.h"
#include "tests/support/temp_tree.h"
#include "tests/support/xvfb.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class WindowActivationLook : public ::testing::TestWithParam<QString>
{
};

TEST_P(WindowActivationLook, EveryControlShowsTheLookOfItsWindowsState)
{
    testsupport::XvfbServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.start(testsupport::testBinFolder() + "/lv41_activation_child", {GetParam()});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QStringList differ;
    for (const QString& line : lines)
        if (!line.endsWith(QLatin1String(" same"))) differ << line;
    // Fourteen controls (buttons, drop-downs, progress bars) on the faces and panels in four steps,
    // and two on the panel opened behind in the last two.
    EXPECT_EQ(lines.size(), 60);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, WindowActivationLook, testsupport::suiteStyles(), testsupport::styleName);

} // namespace

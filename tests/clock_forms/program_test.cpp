// The real clock program on a bare X server (the xcb platform, no window manager): it starts on the
// sample tree, registers, and its window is found by its caption "時計" and closed like any other
// window, which runs its close handler.
#include "clock/settings_record.h"
#include "platform/windows.h"
#include "tests/support/temp_tree.h"
#include "tests/support/xvfb.h"
#include "tools/sampletree/sample_tree.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

TEST(ClockProgram, RunsOnXcbAndClosesByItsCaption)
{
    testsupport::XvfbServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    testsupport::TempTree tree;
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    QFile::remove(tree.host(tokei::kSettingsFile));

    QProcess clock;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LV41_DRIVES", tree.drivesSpec());
    env.insert("LV41_ANNOUNCE_START", "1");
    env.insert("LV41_PROMPT_LOG", tree.root() + "/prompts.txt");
    clock.setProcessEnvironment(env);
    clock.setWorkingDirectory(tree.binFolder());
    clock.start(QStringLiteral(LV41_PROGRAM_BIN "/lv41tokei"), {});
    ASSERT_TRUE(clock.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("started\n") && clock.waitForReadyRead(30000))
        out += clock.readAllStandardOutput();
    ASSERT_TRUE(out.contains("started\n")) << clock.readAllStandardError().toStdString();
    EXPECT_TRUE(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt").contains("61,多機能時計"));

    const QByteArray oldDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", server.display().toUtf8());
    EXPECT_EQ(platform::closeWindowByCaption("時計", 20000), platform::WindowClosed);
    qputenv("DISPLAY", oldDisplay);
    ASSERT_TRUE(clock.waitForFinished(20000));
    EXPECT_EQ(clock.exitCode(), 0);
    // The close handler saved the record (the default colours, no file having been read) and
    // left the running list.
    const QByteArray saved = tree.readBytes(tokei::kSettingsFile);
    ASSERT_EQ(saved.size(), tokei::kSettingsRecordSize);
    EXPECT_EQ(tokei::decodeSettings(saved).colours.transparent, tokei::clBtnFace);
    EXPECT_FALSE(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt").contains("61,多機能時計"));
}

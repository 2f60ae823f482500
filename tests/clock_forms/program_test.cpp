// The real clock program on a bare X server (the xcb platform, no window manager): it starts on the
// sample tree, registers, and its window is found by its caption "時計" and closed like any other
// window, which runs its close handler. Started again at the place it saved, only its face and
// panels show on the screen: around them the desktop shows through.
#include "clock/settings_record.h"
#include "platform/windows.h"
#include "tests/support/temp_tree.h"
#include "tests/support/xvfb.h"
#include "tools/sampletree/sample_tree.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ClockRunOnX
{
    ClockRunOnX(testsupport::XvfbServer& s, testsupport::TempTree& t) : server(s), tree(t) {}
    testsupport::XvfbServer& server;
    testsupport::TempTree& tree;
    QProcess clock;

    // Starts the clock and returns once its message loop runs.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("LV41_DRIVES", tree.drivesText());
        env.insert("LV41_ANNOUNCE_START", "1");
        env.insert("LV41_PROMPT_LOG", tree.root() + "/prompts.txt");
        clock.setProcessEnvironment(env);
        clock.setWorkingDirectory(tree.binFolder());
        clock.start(QStringLiteral(LV41_PROGRAM_BIN "/lv41tokei"), {});
        if (!clock.waitForStarted(10000)) return false;
        QByteArray out;
        while (!out.contains("started\n") && clock.waitForReadyRead(30000))
            out += clock.readAllStandardOutput();
        return out.contains("started\n");
    }
    // Closes it by its caption, as the remote control of another clock would.
    int closeByCaption()
    {
        const QByteArray oldDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", server.display().toUtf8());
        const int result = platform::closeWindowByCaption("時計", 20000);
        qputenv("DISPLAY", oldDisplay);
        return result;
    }
    // The screen's colours at these points, "RRGGBB" each.
    QStringList pixels(const QList<QPoint>& points) const
    {
        QStringList args{"--pixels"};
        for (const QPoint& p : points)
            args << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        QProcess grab;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.display());
        grab.setProcessEnvironment(env);
        grab.start(testsupport::testBinFolder() + "/lv41_x11_window", args);
        if (!grab.waitForFinished(10000) || grab.exitCode() != 0) return {};
        return QString::fromLatin1(grab.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST(ClockProgram, RunsOnXcbAndClosesByItsCaption)
{
    testsupport::XvfbServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    testsupport::TempTree tree;
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    QFile::remove(tree.host(tokei::kSettingsFile));

    ClockRunOnX first(server, tree);
    ASSERT_TRUE(first.start()) << first.clock.readAllStandardError().toStdString();
    EXPECT_TRUE(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt").contains("61,多機能時計"));
    EXPECT_EQ(first.closeByCaption(), platform::WindowClosed);
    ASSERT_TRUE(first.clock.waitForFinished(20000));
    EXPECT_EQ(first.clock.exitCode(), 0);
    // The close handler saved the record (the default colours, no file having been read) and
    // left the running list.
    const QByteArray saved = tree.readBytes(tokei::kSettingsFile);
    ASSERT_EQ(saved.size(), tokei::kSettingsRecordSize);
    const tokei::ClockSettingsValues values = tokei::decodeSettings(saved);
    EXPECT_EQ(values.colours.transparent, tokei::clBtnFace);
    EXPECT_FALSE(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt").contains("61,多機能時計"));

    // Again, at the saved place: the face's frame (maroon, as saved) and dial (white; three points in
    // directions that the hands cannot all cover at once) show, and beside the face, where the
    // window has its transparency colour, the desktop shows through.
    ClockRunOnX second(server, tree);
    ASSERT_TRUE(second.start());
    const QPoint at(values.left, values.top);
    const QList<QPoint> points{at + QPoint(234, 2), at + QPoint(215, 50), at + QPoint(255, 95),
                               at + QPoint(215, 95), at + QPoint(100, 50)};
    QStringList seen;
    const QDeadlineTimer painted(10000); // the first paint follows the start of the message loop
    do
        seen = second.pixels(points);
    while (seen.value(0) != "800000" && !painted.hasExpired());
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], "800000");
    EXPECT_TRUE(seen.mid(1, 3).contains("FFFFFF")) << seen.join(u' ').toStdString();
    EXPECT_NE(seen[4], "F0F0F0");
    EXPECT_EQ(second.closeByCaption(), platform::WindowClosed);
    EXPECT_TRUE(second.clock.waitForFinished(20000));
}

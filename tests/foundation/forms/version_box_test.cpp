/*
 * Checks the version message box and the build history panel through their widgets: texts,
 * visibility and whether pixels get drawn. Each test runs on a fixture that puts a program profile
 * in the shared session before the test body builds its form. Controls are looked up by object
 * name, and the panel is driven by its own method and by mouse events sent to its link.
 */
#include "foundation/forms/build_history_panel.h"
#include "foundation/forms/version_box.h"

#include "foundation/session.h"
#include "tests/support/process_state.h"
#include "tests/support/programs.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Something was drawn besides the background.
bool drawsSomething(QWidget* w)
{
    const QImage image = w->grab().toImage();
    if (image.isNull()) return false;
    // The top-left pixel stands for the background, so a widget of one flat colour counts as
    // drawing nothing.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

class VersionFormsTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the profile is set after processState is in
    // place.
    VersionFormsTest() { foundation::session().profile = testsupport::ProgramProfileOf("lv41user"); }

    testsupport::CleanProcessState processState;
};

TEST_F(VersionFormsTest, VersionBoxShowsTheBuildAndProductLines)
{
    std::unique_ptr<QMessageBox> box(foundation::createVersionBox(nullptr));
    const QStringList lines = box->text().split('\n');
    // Stops the test here, since lines[1] below would be out of range on a single line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "Bld.040 2019/08/28");
    EXPECT_EQ(lines[1], "WinDorvaV4.1 lv41user.exe");
    EXPECT_EQ(box->windowTitle(), "利用者管理");
    box->show();
    EXPECT_GT(box->width(), 100);
    EXPECT_TRUE(drawsSomething(box.get()));
}

TEST_F(VersionFormsTest, BuildHistoryPanelListsTheBuildsAndClosesByItsLink)
{
    QWidget window;
    window.resize(800, 600);
    // The window owns the panel, which must stay hidden when its parent is shown.
    auto* panel = new foundation::BuildHistoryPanel(&window);
    window.show();
    EXPECT_TRUE(panel->isHidden());
    auto* memo = window.findChild<QPlainTextEdit*>("Mrireki");
    auto* link = window.findChild<QLabel*>("LclosePrireki");
    ASSERT_TRUE(memo && link);
    EXPECT_EQ(panel->objectName(), "Pkousinrireki");
    EXPECT_EQ(memo->toPlainText().split('\n').first(), "（Bld 040） 2019.8.28");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(link->text(), "このパネルを閉じる");

    panel->ShowBuildHistory();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(drawsSomething(panel));
    // A click is a press and then a release; on release the left button is no longer among those
    // held.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &click);
    }
    EXPECT_FALSE(panel->isVisible());
    panel->ShowBuildHistory();
    // The link left the panel closed, so the first call opens it and this one hides it.
    panel->ShowBuildHistory(); // the menu item toggles
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(VersionFormsTest, StocktakingPanelCarriesItsHeadings)
{
    // Replaces the fixture's profile before the panel is built.
    foundation::session().profile = testsupport::ProgramProfileOf("lv41ztenken");
    foundation::BuildHistoryPanel panel;
    QStringList texts;
    for (QLabel* l : panel.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("このメニューの更新履歴"));
    EXPECT_TRUE(texts.contains("各BLDでの主な変更点を説明します。"));
}

} // namespace

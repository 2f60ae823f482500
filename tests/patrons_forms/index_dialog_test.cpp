/*
 * Runs the name index dialog on a sample tree and checks which patrons can then be found through
 * the index. The fixture tests open the dialog from the N29 menu entry, tick folders and call the
 * build or remove handler inside a lambda, and mostly read the leaf files once the dialog has
 * closed. Two things outlive a closing and are carried into the next run: the index on disk and
 * the error lines in CBlogs, while the folder ticks start empty again. The last test paints the
 * dialog in different styles and compares the pixels behind its message.
 */
#include "tests/support/patron_window_fixture.h"

#include "foundation/forms/contrast.h"
#include "patrons/forms/create_forms.h"
#include "patrons/forms/main_form.h"
#include "patrons/forms/search/index_dialog.h"
#include "patrons/name_index.h"
#include "programs/lv41user/profile.h"
#include "tests/support/sample_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace testsupport;

namespace {

class IndexDialogTest : public MainFormTest
{
protected:
    patrons::TUindexDialog* dialog() const { return form->indexDialog(); }
    template <typename T> T* dialogChild(const char* name) const { return childOf<T>(dialog(), name); }
    QListWidget* folders() const { return dialogChild<QListWidget>("CLBuserfnm"); }
    // Joins folder and tick into one text, so that a single comparison covers names, order and
    // ticks: a checked T00 gives "T00+", an unchecked one "T00".
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < folders()->count(); ++i)
            out << folders()->item(i)->text() + (folders()->item(i)->checkState() == Qt::Checked ? "+" : "");
        return out;
    }
    // The folder must be listed: for an unknown name value(0) yields a null pointer.
    void check(const QString& folder) const
    {
        folders()->findItems(folder, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    }
    // Opens the dialog from the menu and runs `inside` while it is shown, then closes it.
    void openAndRun(const std::function<void()>& inside)
    {
        MainFormTest::openAndRun(dialog(), "N29", inside,
                                 [this] { dialogChild<QPushButton>("BBclose")->click(); });
    }
    // Looks a name up through the program's own key and path functions. A missing leaf counts as
    // not holding the patron. The comma after the ID makes the whole first field match, so an ID
    // that merely begins with the same digits is not taken for it.
    bool leafHolds(const QString& form, const QString& id) const
    {
        const QString leaf = patrons::IndexLeafPath(patrons::NameKey(form));
        if (!tree.exists(leaf)) return false;
        for (const QString& line : tree.readCp932(leaf))
            if (line.startsWith(id + ",")) return true;
        return false;
    }
};

TEST_F(IndexDialogTest, BuildsAndRemovesTheCheckedFoldersFromTheMenu)
{
    start();
    EXPECT_EQ(dialog()->windowTitle(), "利用者インデックス作成");
    EXPECT_TRUE(dialogChild<QCheckBox>("CBinitindex")->isChecked());
    child<QWidget>("Psetumei")->show();
    openAndRun([&] {
        EXPECT_FALSE(child<QWidget>("Psetumei")->isVisible()); // N29 hides the explanation first
        EXPECT_EQ(listed(), QStringList({"T00", "E00", "S19"}));
        dialog()->LselallClick();
        EXPECT_EQ(listed(), QStringList({"T00+", "E00+", "S19+"}));
        // Takes back the ticks LselallClick has set, so that E00 is left out and the build has a
        // folder to skip.
        dialog()->LdelallClick();
        check("S19");
        check("T00");
        dialog()->BmkindexClick();
        EXPECT_EQ(dialogChild<QLabel>("Lmakingmsg")->text(), "終了しました。");
        EXPECT_TRUE(dialogChild<QPushButton>("Bmkindex")->isEnabled());
    });
    // One patron is filed under several forms of the name: the whole name, the given name alone
    // and the kana reading all lead to ID 1007190001.
    EXPECT_TRUE(leafHolds("青木一郎", "1007190001"));
    EXPECT_TRUE(leafHolds("一郎", "1007190001"));
    EXPECT_TRUE(leafHolds("アオキイチロウ", "1007190001"));
    EXPECT_TRUE(leafHolds("髙橋花子", "1007190002")); // the name as entered
    EXPECT_TRUE(leafHolds("山田先生", "2007000001"));
    EXPECT_FALSE(leafHolds("鈴木一般", "3007000001")); // E00 was not checked

    // Opened again, every folder is unchecked; without emptying the index first, E00 is added
    // and the others stay.
    openAndRun([&] {
        EXPECT_EQ(listed(), QStringList({"T00", "E00", "S19"}));
        dialogChild<QCheckBox>("CBinitindex")->setChecked(false);
        check("E00");
        dialog()->BmkindexClick();
    });
    EXPECT_TRUE(leafHolds("鈴木一般", "3007000001"));
    EXPECT_TRUE(leafHolds("青木一郎", "1007190001"));

    // Removing S19 takes out its patrons only; the progress line keeps the removal's last text.
    openAndRun([&] {
        check("S19");
        dialog()->BdelindexClick();
        EXPECT_NE(dialogChild<QLabel>("Lmakingmsg")->text(), "終了しました。");
    });
    EXPECT_FALSE(leafHolds("青木一郎", "1007190001"));
    EXPECT_FALSE(leafHolds("一郎", "1007190001"));
    EXPECT_TRUE(leafHolds("山田先生", "2007000001"));
    EXPECT_TRUE(leafHolds("鈴木一般", "3007000001"));
}

TEST_F(IndexDialogTest, BuildingWithNothingCheckedOnlyEmptiesTheIndex)
{
    start();
    openAndRun([&] {
        dialog()->LselallClick();
        dialog()->BmkindexClick();
    });
    // Proves that the index was filled. Without it the checks for absence below would also pass if
    // the first build had written nothing.
    ASSERT_TRUE(leafHolds("山田先生", "2007000001"));
    openAndRun([&] {
        dialog()->BmkindexClick(); // CBinitindex is still checked, no folder is
        EXPECT_EQ(dialogChild<QLabel>("Lmakingmsg")->text(), "終了しました。");
    });
    // Emptying takes the entries out but leaves the index folder in place.
    EXPECT_TRUE(tree.exists("\\WUSERIDX"));
    EXPECT_FALSE(leafHolds("山田先生", "2007000001"));
    EXPECT_FALSE(leafHolds("青木一郎", "1007190001"));
}

TEST_F(IndexDialogTest, ErrorLinesStayForTheLifeOfTheWindow)
{
    start();
    // A leaf that cannot be written: a folder stands where the leaf file of 山田 goes.
    const QString leaf = patrons::IndexLeafPath(patrons::NameKey("山田先生"));
    QDir().mkpath(tree.host(leaf));
    auto* logs = dialogChild<QComboBox>("CBlogs");
    openAndRun([&] {
        // Emptying is switched off, so the run adds to the index as it stands, with the folder
        // still in the leaf's place.
        dialogChild<QCheckBox>("CBinitindex")->setChecked(false);
        check("T00");
        dialog()->BmkindexClick();
    });
    ASSERT_EQ(logs->count(), 1);
    EXPECT_EQ(logs->itemText(0), leaf + "//err=-10");
    openAndRun([&] {
        check("T00");
        dialog()->BmkindexClick();
    });
    // One line from each run: neither closing the dialog nor opening it again has cleared the
    // first.
    EXPECT_EQ(logs->count(), 2);
}

// The run's message stands in the design's white box: a light style draws it on the face, a dark
// one draws no box apart from its window.
using IndexDialogLook = StyledProgramWindows<lv41user::Profile>;

TEST_P(IndexDialogLook, TheMessageStandsInTheDesignsWhiteBoxInALightStyle)
{
    auto* form = qobject_cast<patrons::TMainForm*>(start(patrons::CreateForms, {QStringLiteral("33")}));
    ASSERT_NE(form, nullptr);
    patrons::TUindexDialog* dialog = form->indexDialog();
    QImage box;
    QColor face;
    // Queued before the action is triggered, because the event loop that delivers it runs inside
    // trigger(). Closing the dialog at the end of the callback lets trigger() return, and the
    // captured locals are still alive at that point.
    QTimer::singleShot(0, dialog, [&] {
        // RGB32 carries no alpha, so each pixel compares directly with an opaque colour. If the
        // label is not found, box stays a null image and the assertion after trigger() stops the
        // test.
        if (const auto* message = dialog->findChild<QLabel*>(QStringLiteral("Lmakingmsg")))
            box = dialog->grab(message->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        face = dialog->palette().color(QPalette::Window);
        dialog->close();
    });
    form->findChild<QAction*>(QStringLiteral("N29"))->trigger();
    ASSERT_FALSE(box.isNull());
    const bool light = !foundation::isDarkStyle(dialog->palette());
    const QColor expected = light ? QColor(Qt::white) : face;
    if (light) {
        EXPECT_NE(face, QColor(Qt::white)); // a white box shows on the face
    }
    // Counts the pixels that differ from the expected colour. Zero is demanded, so a frame line or
    // a leftover letter inside the label's area fails as much as a wrong background does.
    int others = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            others += QColor(box.pixel(x, y)) != expected;
    EXPECT_EQ(others, 0) << "of " << box.width() << "x" << box.height() << " not "
                         << qPrintable(expected.name()) << "; at the centre "
                         << qPrintable(QColor(box.pixel(box.rect().center())).name());
}

INSTANTIATE_TEST_SUITE_P(Styles, IndexDialogLook, testsupport::suiteStyles(), testsupport::styleName);

} // namespace

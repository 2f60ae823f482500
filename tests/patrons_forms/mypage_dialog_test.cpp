/*
 * Drives the account dialog through its widgets and click handlers and compares what it shows with
 * the files in the test tree. A listing starts with a folder choice and CBuserfnmClick(), which
 * fills the table; rows have something to say only after that. A name typed in or imported puts a
 * star before its row number, and Bmkmypage then turns starred rows into account files. The menu
 * path shows and closes the dialog through openAndRun(), while the sample-tree test calls show()
 * and close() itself. start() must come first throughout, since the dialog is looked up as a child
 * of the form.
 */
#include "tests/support/patron_window_fixture.h"

#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/mypage_account.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace testsupport;
using namespace patrons;

namespace {

class MypageDialogTest : public MainFormTest
{
protected:
    // Looked up again on each call and null when the form has no such child, which is why the
    // first test asserts it right after start().
    TMypageDialog* dialog() const { return form->findChild<TMypageDialog*>(); }
    template <typename T> T* dialogChild(const char* name) const { return childOf<T>(dialog(), name); }
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << dialog()->controller().table.cell(r, c);
        return cells.join('|');
    }
    // Opens the dialog from the menu and runs `inside` while it is shown, then closes it.
    void openAndRun(const std::function<void()>& inside)
    {
        // The qualified name is needed: this one-argument method hides the base class's version,
        // so an unqualified call with four arguments would not compile.
        MainFormTest::openAndRun(dialog(), "N12", inside, [this] { dialog()->close(); });
    }
};

TEST_F(MypageDialogTest, ListsThePupilFolderAndCreatesAnAccount)
{
    start();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(tree.exists("\\WDORVAMYPG"));
    ASSERT_TRUE(child<QAction>("N12")->isEnabled());
    openAndRun([&] {
        auto* folders = dialogChild<QComboBox>("CBuserfnm");
        ASSERT_EQ(folders->count(), 1); // pupil folders only
        EXPECT_EQ(folders->itemText(0), "S19");
        EXPECT_FALSE(dialogChild<QPushButton>("Bselall")->isEnabled());
        // The index is set in code and the handler called directly, so the listing does not depend
        // on which combo box signal reaches it.
        folders->setCurrentIndex(0);
        dialog()->CBuserfnmClick();
        EXPECT_EQ(dialogChild<QLabel>("Lusernum")->text(), "3 ﾕｰｻﾞｰ");
        // The list has no heading row: its first pupil stands at the top.
        auto* list = dialogChild<QTableView>("SGuser");
        EXPECT_FALSE(list->horizontalHeader()->isVisible());
        // Maps the top of row 0 into the table's own coordinates. With no heading only the frame
        // lies above it; a visible heading would push the viewport down by its height.
        EXPECT_EQ(list->viewport()->mapTo(list, QPoint(0, list->rowViewportPosition(0))).y(),
                  list->frameWidth());
        // Key 81 without its account file counts as no account.
        EXPECT_EQ(row(0), "1|1007190001|青木　一郎／アオキ　イチロウ||");
        EXPECT_EQ(row(1), "2|1007190002|高橋　花子||");
        for (const char* b : {"Bselall", "Bcanall", "Busefile", "Bdelall", "BcreateAN"})
            EXPECT_TRUE(dialogChild<QPushButton>(b)->isEnabled()) << b;
        EXPECT_FALSE(dialogChild<QPushButton>("Bmkmypage")->isEnabled());

        // Row first, then column: this picks the second pupil and opens the entry panel for the
        // account name.
        dialog()->SGuserClick(1, 2);
        ASSERT_FALSE(dialogChild<QWidget>("Pacount")->isHidden());
        auto* name = dialogChild<QLineEdit>("Eacount");
        // The rule for names is told under the entry, and in the hints.
        EXPECT_EQ(name->toolTip(),
                  QStringLiteral("有効なアカウント名は、半角英数字のみで指定します。"
                                 "アカウント名は重複してもIDで区別できるので登録可能です。"));
        EXPECT_EQ(dialogChild<QPushButton>("Bpassreset")->toolTip(),
                  QStringLiteral("パスワードを、アカウント名と同じにリセットします。"));
        QLabel* rule = nullptr;
        // The label is found by its text, and a null result stops the test before it is used.
        for (QLabel* l : dialogChild<QWidget>("Pacount")->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("半角英数字のみ使用できます。")) rule = l;
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(rule->isVisible());
        // geometry() is relative to a widget's parent, so this comparison holds only while entry
        // and label share one. The next check makes sure that the panel's edge does not cut the
        // label off.
        EXPECT_GE(rule->geometry().top(), name->geometry().bottom());
        EXPECT_TRUE(dialogChild<QWidget>("Pacount")->rect().contains(rule->geometry()));
        name->setText("takahashi");
        // Return takes the name over into the row and closes the panel. The star marks a row whose
        // account is still to be made.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialogChild<QWidget>("Pacount")->isHidden());
        EXPECT_EQ(row(1), "*2|1007190002|高橋　花子|takahashi|");
        ASSERT_TRUE(dialogChild<QPushButton>("Bmkmypage")->isEnabled());

        // Making the account removes the star and fills the state column. With no starred row left
        // the button goes off again.
        dialogChild<QPushButton>("Bmkmypage")->click();
        EXPECT_EQ(row(1), "2|1007190002|高橋　花子|takahashi|作成済／新規");
        EXPECT_FALSE(dialogChild<QPushButton>("Bmkmypage")->isEnabled());
        EXPECT_FALSE(dialogChild<QPushButton>("Busefile")->isEnabled());
        // The file name is the account name followed by the ID. The name is also kept as key 81 in
        // the patron's own file, and a later listing needs both.
        EXPECT_TRUE(tree.exists("\\WDORVAMYPG\\116\\takahashi1007190002"));
        EXPECT_EQ(tree.readCp932(S19 + "1007190002").last(), "81,takahashi");
    });
    // Closing empties the main window's list and the folder choice.
    for (int c = 0; c < 15; ++c)
        EXPECT_TRUE(cell(0, c).isEmpty()) << c;
    EXPECT_EQ(dialogChild<QComboBox>("CBuserfnm")->count(), 0);

    // Listed again, the account shows as made with its first password.
    openAndRun([&] {
        auto* folders = dialogChild<QComboBox>("CBuserfnm");
        folders->setCurrentIndex(0);
        dialog()->CBuserfnmClick();
        EXPECT_EQ(row(1), "2|1007190002|高橋　花子|takahashi|作成済／無効");
    });
}

TEST_F(MypageDialogTest, ImportsAccountNamesFromTheChosenFile)
{
    // The second line repeats an ID and the third goes back to the first pupil, so names must be
    // matched by ID, not by position. The blanks around the commas do not reach the table.
    tree.writeCp932("\\accounts.txt", {"1007190003 , sato3", "1007190003 , again", "1007190001 , aoki02"});
    start();
    openAndRun([&] {
        auto* folders = dialogChild<QComboBox>("CBuserfnm");
        folders->setCurrentIndex(0);
        dialog()->CBuserfnmClick();
        user.queuePath(QString()); // cancelled: nothing changes
        dialogChild<QPushButton>("Busefile")->click();
        EXPECT_FALSE(dialogChild<QPushButton>("Bmkmypage")->isEnabled());
        // Queued before the click, because the path is asked for while click() runs.
        user.queuePath(tree.host("\\accounts.txt"));
        dialogChild<QPushButton>("Busefile")->click();
        EXPECT_EQ(row(2), "*3|1007190003|佐藤　三郎|sato3|"); // the first line of an ID only
        EXPECT_EQ(row(0), "*1|1007190001|青木　一郎／アオキ　イチロウ|aoki02|");
        EXPECT_TRUE(dialogChild<QPushButton>("Bmkmypage")->isEnabled());
    });
}

TEST_F(MypageDialogTest, TouchHintsGesturesAndTheKeptLayout)
{
    start();
    // Set after start(), so the dialog has to read the mode when it opens, not when it is created.
    foundation::session().terminal.touchMode = 1;
    foundation::layoutState().saveAtExit = true;
    openAndRun([&] {
        EXPECT_FALSE(dialogChild<QLabel>("Igesture1")->isHidden());
        EXPECT_FALSE(dialogChild<QLabel>("Igesture2")->isHidden());
        auto* grid = dialogChild<QTableView>("SGuser");
        // No folder is chosen here, so the table must have enough rows to scroll even while
        // nothing is listed.
        EXPECT_TRUE(dialog()->FormGesture(4)); // swipe down: 17 rows on
        EXPECT_EQ(grid->rowAt(0), 17);
        EXPECT_TRUE(dialog()->FormGesture(3));
        EXPECT_EQ(grid->rowAt(0), 0);
    });
    // The dialog's layout is window 4 of the program.
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\LVZ\\lvz_user_4.txt").size(), 4);

    foundation::session().terminal.touchMode = 0;
    openAndRun([&] { EXPECT_TRUE(dialogChild<QLabel>("Igesture1")->isHidden()); });
}

// The sample tree: its pupil folder of the most pupils listed, an account made for a pupil without
// one. With LV41_SCREENSHOT=<png> the listing is also saved as a picture
// (docs/screenshots/lv41user-mypage.png).
TEST_F(MypageDialogTest, ListsASampleFolderAndCreatesAnAccount)
{
    // Written before start(), so the form finds the sample folders when it starts.
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    start();
    user.queueAnswer(foundation::Prompter::Answer::No); // the class-update question of the sample tree
    form->FormActivate();
    dialog()->show();
    auto* folders = dialogChild<QComboBox>("CBuserfnm");
    // Starting at -1 lets even a folder without pupils count as a first candidate. The strict
    // comparison below keeps the first of several equally full folders.
    int best = -1, most = -1;
    for (int i = 0; i < folders->count(); ++i) {
        folders->setCurrentIndex(i);
        dialog()->CBuserfnmClick();
        if (dialog()->controller().listedCount() > most) {
            most = dialog()->controller().listedCount();
            best = i;
        }
    }
    ASSERT_GT(most, 1);
    // The loop leaves the last folder listed, so the best one has to be listed again.
    folders->setCurrentIndex(best);
    dialog()->CBuserfnmClick();
    // A reference, not a copy: the cells read after Bmkmypage show the new state.
    const MypageTable& table = dialog()->controller().table;
    // Finds the first row with an empty account column. The bound is tested before the cell is
    // read, and if every pupil has an account, free ends equal to most and the assertion stops the
    // test.
    int free = 0;
    while (free < most && !table.cell(free, 3).isEmpty())
        ++free;
    ASSERT_LT(free, most);
    dialog()->SGuserClick(0, 0);
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    const QString picture = qEnvironmentVariable("LV41_SCREENSHOT");
    if (!picture.isEmpty()) {
        EXPECT_TRUE(dialog()->grab().save(picture));
    }

    dialog()->SGuserClick(free, 2);
    auto* name = dialogChild<QLineEdit>("Eacount");
    name->setText("sample1");
    QTest::keyClick(name, Qt::Key_Return);
    dialogChild<QPushButton>("Bmkmypage")->click();
    const QString id = table.cell(free, 1);
    EXPECT_EQ(table.cell(free, 4), "作成済／新規");
    EXPECT_TRUE(platform::fileExists(platform::resolvePath(patrons::mypageAccountPath(id, "sample1"))));
    dialog()->close();
}

} // namespace

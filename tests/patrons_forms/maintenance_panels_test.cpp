/*
 * Drives the patron window through its maintenance tools and checks each result twice, in the grid
 * cells and in the CP932 pupil files on disk. Every test starts from the same three S18 pupil
 * files, written before the window opens the folder, then works the real widgets by object name.
 * Confirmation answers must be queued before the click or trigger that asks for them.
 */
#include "tests/support/patron_window_fixture.h"

#include "platform/files.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testsupport;
using patrons::ColClass;
using patrons::ColContact;
using patrons::ColGrade;
using patrons::ColState;

namespace {

// Ends in a separator so that file names can be appended directly; the folder itself is checked
// without it.
const QString S18 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S18\\");

// S18 pupils are in grade 2 this school year: one repaired but still in grade 1 ("*未更新"), one
// not updated but in grade 2 ("?未更新"), one not updated in grade 1 ("未更新").
class MaintenancePanelsTest : public MainFormTest
{
protected:
    MaintenancePanelsTest()
    {
        tree.writeCp932(S18 + "1007180001", {"0,1", "1,1007180001", "2,0", "3,1", "4,1", "5,ひまわり", "6,1",
                                             "7,木村　一", "10,木村　一", "11,1,1"});
        tree.writeCp932(S18 + "1007180002", {"0,2", "1,1007180002", "2,0", "3,1", "4,2", "5,2:ひまわり",
                                             "6,2", "7,木村　二", "10,木村　二", "11,2,2"});
        tree.writeCp932(S18 + "1007180003", {"0,2", "1,1007180003", "2,0", "3,1", "4,1", "5,ゆり", "6,3",
                                             "7,木村　三", "10,木村　三", "11,3,3"});
    }
};

TEST_F(MaintenancePanelsTest, GradeRepairAndMarkingFromTheNotUpdatedPanel)
{
    startAndOpen("S18");
    ASSERT_EQ(cell(0, ColState), "*未更新");
    ASSERT_EQ(cell(1, ColState), "?未更新");
    ASSERT_EQ(cell(2, ColState), "未更新");
    auto* panel = child<QWidget>("Pmikousin");
    EXPECT_TRUE(panel->isHidden());
    QTest::mouseClick(child<QLabel>("Lmikousin"), Qt::LeftButton);
    EXPECT_FALSE(panel->isHidden());
    auto* grades = child<QComboBox>("CBmikousin1");
    EXPECT_TRUE(grades->isEnabled());
    // The grade repair needs a chosen grade first, while the other repair needs no choice and is
    // ready at once.
    EXPECT_FALSE(child<QPushButton>("Bmikousin1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Bmikousin2")->isEnabled());
    ASSERT_GE(grades->count(), 2);
    grades->setCurrentIndex(1);
    // QComboBox emits activated only for user interaction, so setCurrentIndex alone would not
    // reach a handler connected to it.
    Q_EMIT grades->activated(1);
    ASSERT_TRUE(child<QPushButton>("Bmikousin1")->isEnabled());

    child<QPushButton>("Bmikousin1")->click();
    EXPECT_EQ(cell(0, ColGrade), "2");
    EXPECT_EQ(cell(0, ColState), "");
    EXPECT_EQ(cell(0, ColContact), "更新済み");
    const QStringList repaired = tree.readCp932(S18 + "1007180001");
    // contains compares whole lines, so the absence of "4,1" shows that the grade line was
    // replaced by "4,2" and not merely added to.
    EXPECT_TRUE(repaired.contains("0,1"));
    EXPECT_TRUE(repaired.contains("4,2"));
    EXPECT_FALSE(repaired.contains("4,1"));

    // This repair takes the pupil whose grade is already right and turns "0,2" into "0,1".
    child<QPushButton>("Bmikousin2")->click();
    EXPECT_EQ(cell(1, ColState), "");
    EXPECT_EQ(cell(1, ColContact), "更新済み");
    EXPECT_TRUE(tree.readCp932(S18 + "1007180002").contains("0,1"));
    // The plain mark is for the yearly update; neither repair touches it.
    EXPECT_EQ(cell(2, ColState), "未更新");
    EXPECT_EQ(cell(2, ColContact), "");
    EXPECT_TRUE(tree.readCp932(S18 + "1007180003").contains("0,2"));

    // Another folder turns the repairs off again.
    open("S19");
    EXPECT_FALSE(grades->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Bmikousin2")->isEnabled());
    child<patrons::ClickLabel>("LclosePmikousin")->clicked();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(MaintenancePanelsTest, APupilSavedBelowTheFolderGradeTurnsTheGradeChoiceOn)
{
    // Without this pupil no row carries "*未更新" when the folder opens, so the grade choice starts
    // disabled and 1007180002 moves up to row 0.
    ASSERT_TRUE(platform::removeFile(tree.host(S18 + "1007180001")));
    startAndOpen("S18");
    auto* grades = child<QComboBox>("CBmikousin1");
    ASSERT_FALSE(grades->isEnabled());
    form->listPanel()->SGuserClick(0, 2); // 1007180002, grade 2
    type("Enen", "1");
    pupils().saveClick();
    // Confirms that the lower grade reached the file before the mark and the grade choice are
    // checked.
    ASSERT_TRUE(tree.readCp932(S18 + "1007180002").contains("4,1"));
    EXPECT_EQ(cell(0, ColState), "*未更新");
    EXPECT_TRUE(grades->isEnabled());
}

TEST_F(MaintenancePanelsTest, GraduatedYearPanelDeletesTheOpenFolder)
{
    startAndOpen("S18");
    // An extra file that is no pupil record: the deletion must still report 3 users, yet remove
    // the folder with everything in it.
    tree.writeCp932(S18 + "memo.txt", {"memo"});
    auto* box = child<QCheckBox>("CBdelall");
    auto* panel = child<QWidget>("Pdelall");
    box->click();
    EXPECT_FALSE(panel->isHidden());
    // The panel shows the probable graduated entrance year and the listed folder.
    EXPECT_EQ(child<QLabel>("LdelNendo")->text(), "S18");
    EXPECT_TRUE(child<QLabel>("LdelNendo")->isVisibleTo(panel));
    EXPECT_EQ(child<QLabel>("Lsotunendo")->text(), "2013");
    EXPECT_TRUE(child<QLabel>("Lsotunendo")->isVisibleTo(panel));

    // Said no: nothing goes and the panel stays.
    user.queueAnswer(foundation::Prompter::Answer::No);
    child<QPushButton>("Bdelall")->click();
    EXPECT_TRUE(tree.exists(S18 + "1007180001"));
    EXPECT_FALSE(panel->isHidden());

    // Starts the recorded texts afresh, so that index 1 below is the message following this
    // click's question.
    user.clear();
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    child<QPushButton>("Bdelall")->click();
    EXPECT_EQ(user.texts().value(1), "3 件のユーザーを削除しました。");
    EXPECT_FALSE(tree.exists(S18 + "1007180001"));
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\KASIDASI\\S18"));
    auto* folders = child<QComboBox>("CBuserfnm");
    EXPECT_EQ(folders->findText("S18"), -1);
    EXPECT_EQ(folders->currentIndex(), -1);
    EXPECT_TRUE(cell(0, patrons::ColId).isEmpty());
    EXPECT_TRUE(panel->isHidden());

    // Sets the box on whatever state the deletion left it in, so the last check shows that the
    // cancel button cleared it.
    box->setChecked(true);
    child<QPushButton>("Bdelallcan")->click();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(MaintenancePanelsTest, ClassFieldRepairFromTheMenu)
{
    startAndOpen("S18");
    auto* n44 = child<QAction>("N44");
    ASSERT_TRUE(n44->isVisible());
    ASSERT_TRUE(n44->isEnabled());
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    n44->trigger();
    // Of the three pupils, one gains the "2:" prefix, one already has it and one has a class name
    // without a match, hence a count of 1.
    EXPECT_EQ(user.texts().last(), "1 件修正しました。");
    EXPECT_EQ(cell(0, ColClass), "2:ひまわり");
    EXPECT_TRUE(tree.readCp932(S18 + "1007180001").contains("5,2:ひまわり"));
    EXPECT_EQ(cell(2, ColClass), "ゆり"); // no class of that name
    EXPECT_TRUE(tree.readCp932(S18 + "1007180003").contains("5,ゆり"));
}

} // namespace

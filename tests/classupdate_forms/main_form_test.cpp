/*
 * Runs the main form of the pupil class update on a temporary sample tree by calling its handlers,
 * then reads back labels, lists, enabled buttons, messages and file bytes. The start panel comes
 * first; after BkeizokuClick the usual order is folder, file, check, save. A check turns a class
 * line such as "5,3" into "5,3:Ａ" with the names from KUMI.csv, and the bulk runs do the same for
 * a folder or for all folders, listing failures in CBmikousin. Dialog answers and paths are queued
 * in user beforehand, and clock sets the date used for backup names and the completion record.
 */
#include "tests/support/classupdate_window_fixture.h"

#include "foundation/features/main_form_features.h"
#include "patrons/forms/main_form.h"
#include "platform/process.h"
#include "programs/lv41user/profile.h"

#include <QDir>
#include <QFileInfo>

using testsupport::KASIDASI;

class MainFormTest : public testsupport::ClassUpdateFormTest
{
};

TEST_F(MainFormTest, StartShowsTheStartPanelOverTheSchoolClassesAndSwitch)
{
    start();
    EXPECT_EQ(form->windowTitle(), "WinDorvaV4.1　クラス名を使用する場合の生徒データのアップデート");
    EXPECT_TRUE(shown("Pkidou"));
    EXPECT_FALSE(enabled("Pmain"));
    EXPECT_FALSE(enabled("Bkeizoku"));
    EXPECT_FALSE(shown("LkanryouSumi"));
    EXPECT_FALSE(shown("Pclose"));
    EXPECT_FALSE(shown("Prestore"));
    EXPECT_FALSE(shown("Pclassname2"));
    EXPECT_EQ(label("Lschoolnum"), "5"); // as written
    EXPECT_EQ(label("Lschoolname"), "さくら市立さくら小学校");
    EXPECT_EQ(label("Lmaxgr"), "6");
    EXPECT_EQ(label("Lmaxcl"), "3");
    EXPECT_EQ(label("LuseCN"), "利用しない");
    EXPECT_EQ(label("Luserfilepath"), "利用者ファイルのパス");
    EXPECT_EQ(label("Lusdata_exp"), "ここに処理結果を表示します。");
    EXPECT_EQ(items("LBclassname"), (QStringList{"1:さくら組", "2:ひまわり組", "3:Ａ"}));
    EXPECT_FALSE(shown("LclfileErr"));
    EXPECT_EQ(items("LBusdir"), (QStringList{"S19", "S20"}));
    EXPECT_EQ(form->dates().slashed, "2019/02/25");
    EXPECT_EQ(child<QPushButton>("Bbackup")->statusTip(),
              "このメニューで確認・修正の対象とするファイルを、場所を指定してバックアップします。");
    // No log, no running-program line.
    EXPECT_TRUE(QDir(tree.host("\\WDORVAGYO\\LVLGS41")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt"));
    EXPECT_TRUE(user.texts().isEmpty());

    // Class names in use, a class number out of range and a recorded completion.
    form.reset();
    // The line with key 19 holds the class-name switch: 1 shows as 利用する, 0 as 利用しない.
    tree.writeCp932("\\WDORVAGYO\\LVI\\KASIENV41.txt", {"19,1"});
    // 25 lies outside 1 to 20, so only class 1 is listed and LclfileErr appears.
    tree.writeCp932("\\WDORVAGYO\\LVI\\KUMI.csv", {"1,さくら組", "25,ほし組"});
    tree.writeCp932(foundation::ClassUpdateRecordFile(), {"2019/02/01"});
    // The second start within one test gets a reset session, and the profile is set again before
    // start() builds the form.
    foundation::resetSession();
    foundation::session().profile = lv41upuser::Profile();
    start();
    EXPECT_EQ(label("LuseCN"), "利用する");
    EXPECT_EQ(items("LBclassname"), QStringList{"1:さくら組"});
    EXPECT_TRUE(shown("LclfileErr"));
    EXPECT_TRUE(shown("LkanryouSumi"));
}

TEST_F(MainFormTest, FoldersAreListedAtTheFirstActivationOnly)
{
    QDir(tree.host("\\WDORVAGYO\\KASIDASI")).removeRecursively();
    // T00 keeps the parent folder in place without being a pupil folder, so the message is about
    // missing pupil folders and not about a missing KASIDASI.
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\T00");
    start();
    form->FormActivate();
    EXPECT_EQ(user.texts(), QStringList{"生徒登録フォルダーは未作成です！"});
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\S19");
    // S19 exists by now, yet a later activation neither lists it nor repeats the message.
    form->FormActivate();
    EXPECT_EQ(user.texts().size(), 1);
    EXPECT_TRUE(items("LBusdir").isEmpty());
}

TEST_F(MainFormTest, BackupOutcomesDecideWhetherTheWorkCanGoOn)
{
    // The dialog returns host paths: e/save under the tree's root is what the messages call
    // E:\save.
    const QString save = tree.root() + "/e/save";
    // Cancelling the dialog enables Bkeizoku just as a finished backup does, while a changed file
    // name or a target inside KASIDASI leaves it disabled.
    struct Case
    {
        const char* name;
        QString chosen;
        QString told; // the message after the dialog
        bool canGoOn;
    } cases[] = {
        {"saved", save + "/bkdata.txt", "E:\\save\\usBKUP201902250905 に保存しました。", true},
        {"cancelled", QString(), QString(), true},
        {"renamed", save + "/other.txt", "ファイル名が不正です！", false},
        {"inside the patron folders", tree.host("\\WDORVAGYO\\KASIDASI\\S19") + "/bkdata.txt",
         "KASIDASI フォルダーの中にはバックアップできません！\n別の場所を指定して下さい。", false},
    };
    for (const Case& c : cases) {
        // A new start for each case brings Bkeizoku back to disabled, so its state below comes
        // from this case alone.
        start();
        user.clear();
        // A null path plays the user cancelling the dialog.
        user.queuePath(c.chosen);
        form->BbackupClick();
        QStringList expected{"保存場所を指定して下さい。ファイル名を変更してはいけません。"};
        if (!c.told.isEmpty()) expected << c.told;
        EXPECT_EQ(user.texts(), expected) << c.name;
        // shown() counts the path dialog as an entry and texts() does not: the dialog is entry 1
        // here, while the outcome message is texts() 1.
        EXPECT_EQ(user.shown().value(1).text, "bkdata.txt") << c.name; // the name the dialog proposes
        EXPECT_EQ(enabled("Bkeizoku"), c.canGoOn) << c.name;
        // The working directory must be the form's system path again after every outcome, the
        // refused and cancelled ones included.
        EXPECT_EQ(QDir::currentPath(), form->systemPath()) << c.name;
    }
    // The backup folder is named after the clock's date and time, 2019/02/25 09:05, and holds a
    // copy of the KASIDASI tree.
    EXPECT_EQ(tree.readBytes("E:\\save\\usBKUP201902250905\\KASIDASI\\S19\\1005190001"),
              tree.readBytes(KASIDASI + "S19\\1005190001"));
    // The refusal comes before anything is created inside the patron folder.
    EXPECT_FALSE(QFileInfo::exists(tree.host("\\WDORVAGYO\\KASIDASI\\S19") + "/usBKUP201902250905"));

    // A file that cannot be copied: the backup is not reported as saved.
    clock.advanceSeconds(60);
    // One minute later the backup is named 201902250906. A folder already standing where the copy
    // of 1005200001 should go makes exactly that one file fail, hence the count of 1 in the
    // message.
    QDir().mkpath(save + "/usBKUP201902250906/KASIDASI/S20/1005200001");
    start();
    user.clear();
    user.queuePath(save + "/bkdata.txt");
    form->BbackupClick();
    EXPECT_EQ(
        user.texts().value(1),
        "バックアップできませんでした！\nE:\\save\\usBKUP201902250906\nコピーできなかったファイル：1 件");
    EXPECT_FALSE(enabled("Bkeizoku"));

    // The handler does not look at the button's state, so the call goes through although Bkeizoku
    // is disabled.
    form->BkeizokuClick();
    EXPECT_TRUE(enabled("Pmain"));
    EXPECT_FALSE(shown("Pkidou"));
}

TEST_F(MainFormTest, SingleCheckShowsTheResultAndSavesOnlyWhenAsked)
{
    startAndContinue();
    form->LBusdirClick(row("LBusdir", "S19"));
    // S19 also holds 1007190001, but that ID belongs to another school and is not listed.
    EXPECT_EQ(items("LBusfile"), (QStringList{"1005190001", "1005190002", "1005190003", "1005190004"}));
    EXPECT_EQ(form->chosenFolder(), "S19");
    // Choosing a folder is not enough for a check; a file must be chosen as well.
    EXPECT_FALSE(enabled("BkobetuCH"));

    const QByteArray before = tree.readBytes(KASIDASI + "S19\\1005190001");
    form->LBusfileClick(0);
    EXPECT_EQ(label("Luserfilepath"), "\\WDORVAGYO\\KASIDASI\\S19\\1005190001");
    EXPECT_EQ(form->chosenPatron(), "1005190001");
    EXPECT_EQ(items("LBuserdata"), (QStringList{"0,1", "1,1005190001", "4,1", "5,3", "6,1", "7,青木　一郎"}));
    EXPECT_TRUE(enabled("BkobetuCH"));
    EXPECT_FALSE(enabled("BsaveUSfile"));
    form->BkobetuCHClick();
    // Class 3 is Ａ in KUMI.csv, so the bare number 3 becomes "3:Ａ", in the shown lines only.
    EXPECT_EQ(items("LBuserdata").value(3), "5,3:Ａ");
    EXPECT_TRUE(enabled("BsaveUSfile"));
    EXPECT_EQ(tree.readBytes(KASIDASI + "S19\\1005190001"), before); // nothing saved by the check
    form->BsaveUSfileClick();
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190001"),
              (QStringList{"0,1", "1,1005190001", "4,1", "5,3:Ａ", "6,1", "7,青木　一郎"}));
    // A save empties the shown lines and disables itself, so the next save needs another check
    // first.
    EXPECT_TRUE(items("LBuserdata").isEmpty());
    EXPECT_FALSE(enabled("BsaveUSfile"));
    EXPECT_TRUE(enabled("BkobetuCH"));

    // The rows depend on their order: the label and the failure list carry over, so the third row
    // still sees what the second one left.
    struct Case
    {
        const char* file;
        QString label;
        QStringList failures;
    } cases[] = {
        {"1005190003", "既に新形式です。", {}},
        {"1005190004", "クラス名を取得できませんでした。", {"1005190004,no_name"}},
        {"1005190002", "クラス名を取得できませんでした。", {"1005190004,no_name"}}, // converted: no new text
    };
    for (const Case& c : cases) {
        form->LBusfileClick(row("LBusfile", c.file));
        form->BkobetuCHClick();
        EXPECT_EQ(label("Lusdata_exp"), c.label) << c.file;
        EXPECT_EQ(items("CBmikousin"), c.failures) << c.file;
        // Only 1005190002 was converted, so only it has something to save; a file already in the
        // new form and one without a matching name leave the button disabled.
        EXPECT_EQ(enabled("BsaveUSfile"), QString(c.file) == "1005190002") << c.file;
    }
    // Another file chosen: the converted lines are gone, and so is the save.
    form->LBusfileClick(row("LBusfile", "1005190001"));
    EXPECT_FALSE(enabled("BsaveUSfile"));
    // The check of 1005190002 was never saved, so the file still holds the name without its
    // number.
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190002").value(3), "5,ひまわり組");

    // The list was filled earlier and still names this ID, so the click reaches a file that is
    // gone.
    QFile::remove(tree.host(KASIDASI + "S19\\1005190004"));
    form->LBusfileClick(row("LBusfile", "1005190004"));
    EXPECT_EQ(user.texts().last(), "指定した利用者データは不在です！");
    EXPECT_TRUE(items("LBuserdata").isEmpty());

    // A save that fails says so and can be tried again.
    form->LBusfileClick(row("LBusfile", "1005190002"));
    form->BkobetuCHClick();
    {
        // The rename fails only inside these braces; the retry after them runs with the normal
        // operations again.
        testsupport::FailingReplaceFile failing;
        failing.ops().rename = [](const char*, const char*) { return EIO; };
        form->BsaveUSfileClick();
        EXPECT_EQ(user.texts().last(), "ファイルを更新できませんでした！");
        // The converted lines survive the failure, which is why the second BsaveUSfileClick needs
        // no new check.
        EXPECT_TRUE(enabled("BsaveUSfile"));
    }
    form->BsaveUSfileClick();
    // A class given by name only gets its number from the class list: ひまわり組 is class 2.
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190002").value(3), "5,2:ひまわり組");
}

TEST_F(MainFormTest, BulkRunsOfTheShownFolderAndOfAllFolders)
{
    startAndContinue();
    choose("S19", "1005190001");
    // This check is left unsaved on purpose: the bulk run later has to discard the converted
    // lines.
    form->BkobetuCHClick();

    user.queueAnswer(foundation::Prompter::Answer::No);
    form->BikkatuCHClick();
    EXPECT_EQ(user.shown().value(0).caption, "一括処理実行の確認");
    EXPECT_EQ(user.shown().value(0).text,
              "選択した入学年度フォルダー内の生徒データを、一括して検査・修正を行います。\n"
              "実行の確認はありませんので、ご注意下さい。");
    EXPECT_EQ(user.shown().value(0).icon, foundation::Prompter::Icon::Question);
    EXPECT_EQ(user.texts().value(1), "一括処理を中止しました。");
    // Answering No must leave the files as they were; this one would have been converted.
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190002").value(3), "5,ひまわり組");

    user.clear();
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->BikkatuCHClick();
    // Two files count as corrected, 1005190001 and 1005190002. 1005190003 is already in the new
    // form, 1005190004 has no matching name, and S20 is not the chosen folder.
    EXPECT_EQ(user.texts().value(1),
              "2 件の生徒の組データを修正しました。\n修正できなかった生徒のIDは、結果ログを参照して下さい。");
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190001").value(3), "5,3:Ａ");
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1005190002").value(3), "5,2:ひまわり組");
    EXPECT_EQ(tree.readCp932(KASIDASI + "S19\\1007190001"), (QStringList{"0,1", "5,1"})); // another school
    EXPECT_EQ(tree.readCp932(KASIDASI + "S20\\1005200001").value(3), "5,1");
    EXPECT_EQ(items("CBmikousin"), QStringList{"1005190004,no_name"});
    // The shown file may have been rewritten: nothing of it is left to save.
    EXPECT_TRUE(items("LBuserdata").isEmpty());
    EXPECT_FALSE(enabled("BsaveUSfile"));

    user.clear();
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->BallCHClick();
    EXPECT_EQ(user.shown().value(0).text, "登録されている全ての生徒データを、一括して検査・修正を行います。\n"
                                          "実行の確認はありませんので、ご注意下さい。");
    // S19 was converted by the run before and files in the new form are not counted again, so only
    // the one file in S20 remains.
    EXPECT_EQ(user.texts().value(1),
              "1 件の生徒の組データを修正しました。\n修正できなかった生徒のIDは、結果ログを参照して下さい。");
    EXPECT_EQ(tree.readCp932(KASIDASI + "S20\\1005200001").value(3), "5,1:さくら組");
    // Failures are appended and not cleared between runs, so the same ID stands there once for
    // each run.
    EXPECT_EQ(items("CBmikousin"), (QStringList{"1005190004,no_name", "1005190004,no_name"}));
    // The form is left on the last folder of the run, with that folder's IDs listed.
    EXPECT_EQ(form->chosenFolder(), "S20");
    EXPECT_EQ(items("LBusfile"), QStringList{"1005200001"});
}

TEST_F(MainFormTest, AllFoldersCountTogether)
{
    QDir(tree.host("\\WDORVAGYO\\KASIDASI")).removeRecursively();
    for (int n = 1; n <= 3; ++n)
        tree.writeCp932(KASIDASI + QString("S18\\100518000%1").arg(n), {"0,1", "5,1"});
    // These four hold a name and the three in S18 a number; both forms count as corrected.
    for (int n = 1; n <= 4; ++n)
        tree.writeCp932(KASIDASI + QString("S19\\100519000%1").arg(n), {"0,1", "5,Ａ"});
    startAndContinue();
    form->LBusdirClick(row("LBusdir", "S18"));
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->BallCHClick();
    // 3 files in S18 and 4 in S19 make 7, so the count must not start again at the second folder.
    EXPECT_EQ(user.texts().value(1),
              "7 件の生徒の組データを修正しました。\n修正できなかった生徒のIDは、結果ログを参照して下さい。");
    // The folder list ends on the folder whose IDs are listed, and an ID opens that folder's file.
    auto* folders = child<QListWidget>("LBusdir");
    ASSERT_NE(folders->currentItem(), nullptr);
    EXPECT_EQ(folders->currentItem()->text(), "S19");
    // Current item, selection and chosenFolder() must all move to S19 together. If one stayed on
    // S18, a click on a listed ID could look for the file in the wrong folder.
    EXPECT_EQ(folders->selectedItems().size(), 1);
    EXPECT_TRUE(folders->currentItem()->isSelected());
    EXPECT_EQ(form->chosenFolder(), "S19");
    EXPECT_EQ(items("LBusfile").size(), 4);
    EXPECT_TRUE(items("LBusfile").value(0).startsWith("100519"));
    form->LBusfileClick(0);
    EXPECT_TRUE(label("Luserfilepath").startsWith(KASIDASI + "S19\\100519"))
        << label("Luserfilepath").toStdString();
}

TEST_F(MainFormTest, ClassNameSwitchIsWrittenAndShown)
{
    startAndContinue();
    form->BchUseCNClick();
    EXPECT_EQ(label("LuseCN"), "利用する");
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\KASIENV41.txt"), (QStringList{"18,1", "19,1"}));
    // Key 18 changes behind the form's back. The next click has to read the file again and replace
    // only the line of key 19, or it would write the old "18,1" back.
    tree.writeCp932("\\WDORVAGYO\\LVI\\KASIENV41.txt", {"18,0", "19,1"}); // patron management meanwhile
    form->BchUseCNClick();
    EXPECT_EQ(label("LuseCN"), "利用しない");
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\KASIENV41.txt"), (QStringList{"18,0", "19,0"}));

    QFile::remove(tree.host("\\WDORVAGYO\\LVI\\KASIENV41.txt"));
    form->BchUseCNClick();
    EXPECT_EQ(user.texts(), QStringList{"変更できませんでした！ err=-1"});
    // A switch that could not be written keeps its former label.
    EXPECT_EQ(label("LuseCN"), "利用しない");
}

TEST_F(MainFormTest, FailureListIsSavedThroughTheSaveDialog)
{
    startAndContinue();
    choose("S19", "1005190004");
    form->BkobetuCHClick();
    // The path has no extension, so the form adds .txt to the file and to the name it reports.
    const QString file = tree.root() + "/e/mikousin";
    user.queuePath(file);
    form->BsaveMitourokuClick();
    EXPECT_EQ(tree.readBytes("E:\\mikousin.txt"), QByteArray("1005190004,no_name\r\n"));
    EXPECT_EQ(user.texts().last(), file + ".txt に保存しました。");
    // The folder none does not exist, so the file cannot be created.
    user.queuePath(tree.root() + "/none/x.txt");
    form->BsaveMitourokuClick();
    EXPECT_EQ(user.texts().last(), "保存できませんでした！");
    const int shownBefore = user.texts().size();
    form->BsaveMitourokuClick();                 // cancelled
    EXPECT_EQ(user.texts().size(), shownBefore); // nothing told
}

TEST_F(MainFormTest, FirstCloseShowsTheCompletionPanel)
{
    // Each case pairs the handler that asks to close first with the one that ends the work; only
    // BkanryouClick writes the record file.
    struct Case
    {
        const char* name;
        void (classupdate::TMainForm::*firstClose)();
        void (classupdate::TMainForm::*end)();
        bool recorded;
    } cases[] = {
        {"start panel, record", &classupdate::TMainForm::Bclose2Click, &classupdate::TMainForm::BkanryouClick,
         true},
        {"foot, without record", &classupdate::TMainForm::BBcloseClick, &classupdate::TMainForm::Label38Click,
         false},
        {"foot, closed again", &classupdate::TMainForm::BBcloseClick, &classupdate::TMainForm::BBcloseClick,
         false},
    };
    for (const Case& c : cases) {
        // A record left by the first case would otherwise make the later cases, which expect none,
        // fail.
        QFile::remove(tree.host(foundation::ClassUpdateRecordFile()));
        start();
        // isVisible() tells something only once the window has been shown.
        form->show();
        (form.get()->*c.firstClose)();
        // The first request only brings up the completion panel; the window itself stays open
        // until the second handler.
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_TRUE(shown("Pclose")) << c.name;
        // The day moves on to 2019/02/26 while the window is open, so a record taken from the
        // clock at the end would differ from the expected 2019/02/25.
        clock.advanceSeconds(86400); // the record holds the date of the start
        (form.get()->*c.end)();
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_EQ(tree.exists(foundation::ClassUpdateRecordFile()), c.recorded) << c.name;
        if (c.recorded) {
            EXPECT_EQ(tree.readBytes(foundation::ClassUpdateRecordFile()), QByteArray("2019/02/25\r\n"))
                << c.name;
        }
        // Put back so that the next case starts on 2019/02/25 again.
        clock.advanceSeconds(-86400);
    }
}

TEST_F(MainFormTest, RecordedCompletionEndsPatronManagementsQuestion)
{
    // Starts patron management with its own session and profile and returns whether it asked to
    // run the class update. It is called before and after the completion is recorded, on the same
    // tree.
    auto patronStartAsks = [this] {
        foundation::resetSession();
        foundation::session().profile = lv41user::Profile();
        user.clear();
        QList<platform::ProgramStart> started;
        // Replaces the real program start, so no process is launched during the test.
        platform::setProgramStarter([&](const platform::ProgramStart& s, int*) {
            started << s;
            return platform::StartStatus::Ok;
        });
        user.queueAnswer(foundation::Prompter::Answer::No);
        {
            patrons::TMainForm patrons({QStringLiteral("33")});
            patrons.FormActivate();
        }
        // The starter refers to the local list, so it must be removed before the lambda returns.
        platform::setProgramStarter({});
        // Clears a request to terminate left by this start, so that it cannot carry over to the
        // form started next.
        foundation::ClearTerminateRequest();
        return user.saw("生徒の組情報アップデートメニューを起動します。\nよろしいか？");
    };
    EXPECT_TRUE(patronStartAsks());

    foundation::resetSession();
    foundation::session().profile = lv41upuser::Profile();
    start();
    form->BBcloseClick();
    form->BkanryouClick();
    // Ends the update's form before the session is reset for patron management.
    form.reset();
    EXPECT_FALSE(patronStartAsks());
}

TEST_F(MainFormTest, RestoreInstructionsShowAndHide)
{
    start();
    // The instructions open while the start panel is still up; no backup or 継続 is needed first.
    form->LrestoreClick();
    EXPECT_TRUE(shown("Prestore"));
    form->LclosePresClick();
    EXPECT_FALSE(shown("Prestore"));
    form->LversionClick();
    EXPECT_TRUE(user.texts().value(0).contains("Bld.002 2019/03/03"));
    EXPECT_TRUE(user.texts().value(0).contains("WinDorvaV4.1 lv41upuser.exe"));
}

// A linked pupil folder or file is named, never opened; the bulk run's message counts what it
// refused, and the targets keep their bytes.
TEST_F(MainFormTest, LinkedFoldersAndFilesAreRefusedWithAMessage)
{
    QDir(tree.host("\\WDORVAGYO\\KASIDASI")).removeRecursively();
    tree.writeCp932("E:\\outside\\S18\\1005180001", {"0,1", "5,1"});
    tree.writeCp932("E:\\outside\\1005190002", {"0,1", "5,1"});
    tree.writeCp932(KASIDASI + "S19\\1005190001", {"0,1", "5,1"});
    // A failed ASSERT_EQ leaves only this lambda, so the test body would still go on.
    auto link = [&](const QString& target, const QString& at) {
        ASSERT_EQ(QFile::link(tree.host(target), tree.host(at)), true) << at.toStdString();
    };
    // S18 is itself a link to a folder, while S19 is a real folder with one linked file: the two
    // cases are refused at different steps, at the folder click and at the file click.
    link("E:\\outside\\S18", KASIDASI + "S18");
    link("E:\\outside\\1005190002", KASIDASI + "S19\\1005190002");
    startAndContinue();

    user.clear();
    form->LBusdirClick(row("LBusdir", "S18"));
    EXPECT_EQ(user.texts(),
              QStringList{"フォルダー \\WDORVAGYO\\KASIDASI\\S18 はリンクのため、処理しません。"});
    EXPECT_TRUE(items("LBusfile").isEmpty());
    user.clear();
    choose("S19", "1005190002");
    EXPECT_EQ(user.texts(), QStringList{"指定した利用者データはリンクのため、開きません！"});
    EXPECT_TRUE(items("LBuserdata").isEmpty());
    // Nothing was opened, so there is nothing to check.
    EXPECT_FALSE(enabled("BkobetuCH"));

    user.clear();
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->BallCHClick();
    // The one corrected file is the real 1005190001. The 2 counts the folder S18 once, whatever it
    // holds, and the file 1005190002.
    EXPECT_EQ(user.texts().value(1),
              "1 件の生徒の組データを修正しました。\n修正できなかった生徒のIDは、結果ログを参照して下さい。\n"
              "リンクのフォルダー・ファイル 2 件は、読み書きせずに結果ログに記録しました。");
    EXPECT_EQ(items("CBmikousin"), (QStringList{"S18,link", "1005190002,link"}));
    EXPECT_EQ(tree.readCp932("E:\\outside\\S18\\1005180001"), (QStringList{"0,1", "5,1"}));
    EXPECT_EQ(tree.readCp932("E:\\outside\\1005190002"), (QStringList{"0,1", "5,1"}));
    // A save that replaced the file by rename would have turned the link into a plain file, so the
    // link itself is checked too.
    EXPECT_TRUE(QFileInfo(tree.host(KASIDASI + "S19\\1005190002")).isSymLink());
}

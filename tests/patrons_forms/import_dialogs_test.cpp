// The registration dialog, the update dialog and the version-3.2 panel on the sample import files,
// offscreen, with the main window's settings and patrons of the main-window fixture.
#include "tests/support/patron_window_fixture.h"

#include "foundation/forms/help_dialog.h"
#include "patrons/forms/imports/file_dialog.h"
#include "patrons/forms/imports/main_form_imports.h"
#include "patrons/forms/imports/update_dialog.h"
#include "patrons/forms/imports/v32_import_panel.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>

using namespace testsupport;

class ImportDialogsTest : public MainFormTest
{
protected:
    ImportDialogsTest()
    {
        sampletree::Options o;
        o.root = tree.root();
        sampletree::TreeWriter writer(o);
        sampletree::writePatronImports(writer);
        start();
        user.clear();
        host.context = [] {
            patrons::PatronContext c;
            c.schoolNumber = foundation::session().school.number;
            return c;
        };
        host.schoolYear = [] { return patrons::InitSchoolYear(foundation::session().school.highestGrade); };
        host.variants = &variants;
        host.showHelp = [this](const QString& page) { helpPages << page; };
        host.folderList = [] { return patrons::FillPatronFolderList(); };
        host.showRunFiles = [this](const QStringList& files) { runFiles = files; };
        EXPECT_TRUE(variants.load());
    }

    template <typename T> T* in(QWidget* w, const char* name) const { return childOf<T>(w, name); }
    QStringList items(QComboBox* combo) const
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    QStringList items(QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Item column, then the field's column of row 2.
    template <typename Dialog> void map(Dialog& d, int item, int field)
    {
        d.SGtaiouClick(0, item);
        d.SGtaiouClick(2, field);
    }
    // Runs `step` on the dialog opened from its menu item, as the user meets it, then closes it.
    void fromMenu(QDialog* dialog, const char* menuItem, const std::function<void()>& step)
    {
        openAndRun(
            dialog, menuItem,
            [&] {
                QEvent activate(QEvent::WindowActivate);
                QApplication::sendEvent(dialog, &activate);
                step();
            },
            [dialog] { dialog->close(); });
    }
    // Each (item, field) pair mapped in turn.
    using Mapping = std::vector<std::pair<int, int>>;
    template <typename Dialog> void mapEach(Dialog& d, const Mapping& pairs)
    {
        for (const auto& [item, field] : pairs)
            map(d, item, field);
    }
    // The registration dialog opened from its menu item: loads the file, runs `look` on it, clicks
    // line `first` as the start with the last line as the end, maps the items and registers.
    void registerFromMenu(
        const QString& windowsPath, int first, const Mapping& mapping,
        const std::function<void()>& look = [] {})
    {
        fromMenu(file.get(), "N3", [&] {
            user.queuePath(tree.host(windowsPath));
            file->BfileClick();
            look();
            file->BedClick();
            file->BstClick();
            file->LBkariClick(first);
            mapEach(*file, mapping);
            file->BtourokuClick();
        });
    }
    // The same in the update dialog, updating by ID.
    void updateFromMenu(
        const QString& windowsPath, int first, const Mapping& mapping,
        const std::function<void()>& look = [] {})
    {
        fromMenu(kousin.get(), "N9", [&] {
            user.queuePath(tree.host(windowsPath));
            kousin->BfileClick();
            look();
            kousin->BstClick();
            kousin->LBfiledataClick(first);
            mapEach(*kousin, mapping);
            kousin->BtourokuClick();
        });
    }
    // The update's result list when each of its first `count` lines was updated.
    static QStringList updatedLines(int count)
    {
        QStringList out;
        for (int n = 1; n <= count; ++n)
            out << "更新成功　 n=" + QString::number(n);
        return out;
    }
    QList<QStringList> loggedFrom(int first) const { return logged().mid(first); }
    // A file of tests/patrons_forms/spreadsheet put on the removable drive, as the user chooses it.
    QString putExport(const QString& name, const QString& windowsPath)
    {
        QFile exported(testsupport::sourceTreeFile("tests/patrons_forms/spreadsheet/" + name));
        EXPECT_TRUE(exported.open(QIODevice::ReadOnly)) << exported.fileName().toStdString();
        tree.writeBytes(windowsPath, exported.readAll());
        return windowsPath;
    }
    // The window's registration and update dialogs as the program attaches them, owned here.
    void attachDialogs()
    {
        const patrons::ImportDialogs made = patrons::AttachImportDialogs(*form);
        file.reset(made.file);
        kousin.reset(made.kousin);
    }

    patrons::ImportHost host;
    patrons::VariantDictionary variants;
    QStringList helpPages;
    QStringList runFiles;
    std::unique_ptr<patrons::TFileDialog> file;
    std::unique_ptr<patrons::TKousinDialog> kousin;
};

TEST_F(ImportDialogsTest, RegistersTheSampleClassAndStaffLists)
{
    patrons::TFileDialog d(host);
    d.FormActivate();
    EXPECT_EQ(d.windowTitle(), "〈利用者管理〉　ファイルを利用して利用者を登録する");
    EXPECT_EQ(in<QLineEdit>(&d, "Enendo")->text(), "2019");
    EXPECT_EQ(items(in<QComboBox>(&d, "CBgakunen")).size(), 6);
    EXPECT_TRUE(in<QLabel>(&d, "Lizitaimode")->isVisibleTo(&d));
    in<QComboBox>(&d, "CBgakunen")->setCurrentIndex(2);
    d.CBgakunenClick();
    EXPECT_EQ(in<QLineEdit>(&d, "Enendo")->text(), "2017");
    in<QComboBox>(&d, "CBgakunen")->setCurrentIndex(0);
    d.CBgakunenClick();

    user.queuePath(tree.host("E:\\名簿\\1年1組.csv"));
    d.BfileClick();
    EXPECT_EQ(d.loadedLines().size(), 7);
    EXPECT_EQ(in<QLabel>(&d, "Llastid")->text(), "1007190005"); // the deleted patron's serial is in use
    EXPECT_EQ(in<QLineEdit>(&d, "Estartid")->text(), "6");
    d.LBkariClick(1);
    EXPECT_EQ(in<QLineEdit>(&d, "Estartnum")->text(), "1");
    EXPECT_EQ(in<QLineEdit>(&d, "Eendnum")->text(), "6");
    auto* grid = in<QTableWidget>(&d, "SGtaiou");
    EXPECT_EQ(grid->item(2, 4)->text(), "青山　翔太／あおやま　しょうた");
    map(d, patrons::ItemGrade, 1);
    map(d, patrons::ItemClass, 2);
    map(d, patrons::ItemSeat, 3);
    map(d, patrons::ItemName, 4);
    EXPECT_EQ(grid->item(1, patrons::ItemName)->text(), "4");
    d.SGtaiouClick(1, patrons::ItemSeat); // choose the cell, then a click elsewhere forgets it
    d.SGtaiouClick(0, 9);
    d.BcanClick();
    EXPECT_EQ(grid->item(1, patrons::ItemSeat)->text(), "3");

    const int before = int(logged().size());
    d.BtourokuClick();
    QStringList success;
    for (int n = 6; n <= 11; ++n)
        success << QStringLiteral("成功：10071900%1").arg(n, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(items(in<QComboBox>(&d, "CBkekka")), success);
    EXPECT_EQ(tree.readCp932(S19 + "1007190006"),
              QStringList({"0,1", "1,1007190006", "2,0", "3,1", "4,1", "5,1:さくら", "6,1", "10,青山　翔太",
                           "7,青山　翔太／あおやま　しょうた", "11,1,1"}));
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"},
                                                      {"202", "107", "利用者登録成功数", "6"},
                                                      {"204", "109", "利用者ファイル登録：終了", "－"}}));
    EXPECT_EQ(user.texts(),
              QStringList({"6 件の登録に成功しました。",
                           "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}));

    // Staff with IDs from the file: the one in use is left alone.
    in<QComboBox>(&d, "CBusersyubetu")->setCurrentIndex(1);
    d.CBusersyubetuClick();
    EXPECT_FALSE(in<QWidget>(&d, "Pgakunen")->isVisibleTo(&d));
    user.queuePath(tree.host("E:\\名簿\\職員名簿.csv"));
    d.BfileClick();
    EXPECT_EQ(in<QLabel>(&d, "Llastid")->text(), "2007000001");
    d.BedClick();
    d.BstClick();
    d.LBkariClick(1);
    EXPECT_EQ(in<QLineEdit>(&d, "Eendnum")->text(), "3");
    d.BclearsetClick();
    map(d, patrons::ItemId, 1);
    map(d, patrons::ItemGrade, 2);
    map(d, patrons::ItemName, 3);
    user.clear();
    const int second = int(logged().size());
    d.BtourokuClick();
    EXPECT_EQ(items(in<QComboBox>(&d, "CBkekka")),
              QStringList({"上書中止：2007000001", "成功：2007000002", "成功：2007000004"}));
    EXPECT_EQ(loggedFrom(second), QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"},
                                                      {"202", "107", "利用者登録成功数", "2"},
                                                      {"203", "108", "利用者登録失敗数", "1"},
                                                      {"204", "109", "利用者ファイル登録：終了", "－"}}));
    EXPECT_TRUE(user.saw("1 件の登録失敗・中止があります。"));
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\T00\\2007000001").value(5), "7,山田　先生");

    user.queuePath(tree.host("C:\\kekka"));
    d.BsavelogClick();
    EXPECT_EQ(tree.readCp932("C:\\kekka.csv"), items(in<QComboBox>(&d, "CBkekka")));
    EXPECT_TRUE(user.saw(tree.host("C:\\kekka") + ".csv に保存しました。"));
    d.LhyouziexpClick();
    EXPECT_EQ(helpPages, QStringList{"ファイルを利用して登録"});
}

TEST_F(ImportDialogsTest, MappingGridPresetsAndOverwriteNote)
{
    patrons::TFileDialog d(host);
    d.FormActivate();
    auto* grid = in<QTableWidget>(&d, "SGtaiou");
    auto row1 = [&] {
        QStringList cells;
        for (int c = 1; c <= 9; ++c)
            cells << grid->item(1, c)->text();
        return cells;
    };
    auto* v3 = in<QCheckBox>(&d, "CBv3");
    v3->setChecked(true);
    d.CBv3Click();
    EXPECT_EQ(row1(), QStringList({"1", "5", "", "2", "3", "4", "", "", ""}));
    v3->setChecked(false);
    d.CBv3Click();
    EXPECT_EQ(row1(), QStringList(9, QString()));
    in<QComboBox>(&d, "CBusersyubetu")->setCurrentIndex(3);
    d.CBusersyubetuClick();
    EXPECT_FALSE(v3->isVisibleTo(&d));
    d.BstedendClick();
    EXPECT_EQ(user.texts(), QStringList{"開始データを指定して下さい。"});
    d.CBuwagakiClick();
    EXPECT_TRUE(user.saw("⑤のID開始番号を確認して下さい。表示の番号以降のIDが割り当てられます。"));
    // A mapping click in row 2 without an item selected maps nothing.
    d.SGtaiouClick(2, 3);
    EXPECT_EQ(row1(), QStringList(9, QString()));

    // Scaling: 814 (not the design's 816) and 79 by the factors, halves up.
    const int designWidth = grid->columnWidth(3);
    d.ResizeKit1ExitResize(1.5, 2.0);
    EXPECT_EQ(grid->width(), 1221);
    EXPECT_EQ(grid->height(), 158);
    EXPECT_EQ(grid->columnWidth(3), int(std::floor(designWidth * 1.5 + 0.5)));
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 36);

    // The dialog's layout is kept in lvz_user_2.txt when layouts are saved at the end.
    foundation::layoutState().saveAtExit = true;
    d.show();
    d.close();
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\LVZ\\lvz_user_2.txt").size(), 4);
}

TEST_F(ImportDialogsTest, UpdatesTheSampleYearByIdAndByName)
{
    patrons::TKousinDialog d(host);
    EXPECT_EQ(items(in<QComboBox>(&d, "CBinnendo")), QStringList({"IDで更新", "S19"}));
    user.queuePath(tree.host("E:\\名簿\\進級.csv"));
    d.BfileClick();
    // 1 青木 (name only), 2 the variant-written 髙橋 with its ID, 3 佐藤 (name only).
    ASSERT_EQ(d.loadedLines(), QStringList({"ID,氏名,学年,組,席", ",青木　一郎,2,2,1",
                                            "1007190002,髙橋　花子,2,3,2", ",佐藤　三郎,2,4,3"}));
    d.LBfiledataClick(2);
    map(d, patrons::UpdateItemId, 1);
    EXPECT_EQ(in<QLabel>(&d, "Lgetid")->text(), "1007190002");
    EXPECT_FALSE(in<QWidget>(&d, "Pid")->isVisibleTo(&d));
    map(d, patrons::UpdateItemName, 2);
    map(d, patrons::UpdateItemGrade, 3);
    map(d, patrons::UpdateItemClass, 4);
    map(d, patrons::UpdateItemSeat, 5);
    d.BstClick();
    d.LBfiledataClick(1);
    EXPECT_EQ(in<QLineEdit>(&d, "Eendnum")->text(), "3"); // the end set by the first click stays
    EXPECT_EQ(in<QLabel>(&d, "Lgetid")->text(), "");      // the ID field of the line last clicked

    user.clear();
    const int before = int(logged().size());
    d.BtourokuClick();
    auto* results = in<QComboBox>(&d, "CBerrlist");
    EXPECT_EQ(items(results), QStringList({"不正ID！ n=1", "更新成功　 n=2", "不正ID！ n=3"}));
    EXPECT_EQ(results->currentText(), "3 件の処理ログ");
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"202", "110", "利用者更新・開始", "IDで更新"},
                                                      {"206", "112", "利用者更新・終了", "1"}}));
    EXPECT_EQ(runFiles, QStringList{S19 + "1007190002"});
    EXPECT_EQ(tree.readCp932(S19 + "1007190002").mid(4, 3), QStringList({"4,2", "5,3:あさがお", "6,2"}));
    EXPECT_EQ(items(in<QListWidget>(&d, "LBfiledata")).value(2), "o ,1007190002,髙橋　花子,2,3,2");
    EXPECT_EQ(d.loadedLines().value(2),
              "1007190002,髙橋　花子,2,3,2"); // the loaded line itself is not marked
    EXPECT_TRUE(
        user.texts().value(0).startsWith("1 件処理しました。\n\n利用者一覧画面に更新結果を表示しました。"));

    // By name in S19, over the whole file.
    in<QComboBox>(&d, "CBinnendo")->setCurrentIndex(1);
    d.CBinnendoClick();
    EXPECT_FALSE(in<QLabel>(&d, "Lopsion")->isEnabled());
    const int second = int(logged().size());
    d.BtourokuClick();
    EXPECT_EQ(items(results), QStringList({"更新成功　 n=1", "更新成功　 n=2", "更新成功　 n=3"}));
    EXPECT_EQ(results->currentText(), "3 件の処理ログ");
    EXPECT_EQ(loggedFrom(second).first(), QStringList({"203", "111", "利用者更新・開始", "氏名で更新"}));
    EXPECT_EQ(runFiles.size(), 4); // every file of the folder, the deleted one too
    EXPECT_EQ(tree.readCp932(S19 + "1007190001").mid(4, 3), QStringList({"4,2", "5,2:ひまわり", "6,1"}));

    // The mapping saved and recalled.
    d.LsavetaiouClick();
    EXPECT_EQ(tree.readCp932("C:\\LV4tmp\\userkousintaiou.txt"), QStringList({"1", "2", "", "3", "4", "5"}));
    d.BclearsetClick();
    EXPECT_EQ(d.mappingNumber(patrons::UpdateItemSeat), 0);
    d.LloadtaiouClick();
    EXPECT_EQ(d.mappingNumber(patrons::UpdateItemSeat), 5);
}

TEST_F(ImportDialogsTest, AnIdOfAnotherLengthOpensTheFormatPanelUntilTenDigitsAreForced)
{
    foundation::session().system.patronBarcodeFormat = {1, 7};
    patrons::TKousinDialog d(host);
    EXPECT_EQ(d.totalDigits(), 7);
    EXPECT_EQ(d.updateBarcodeMode(), 1);
    user.queuePath(tree.host("E:\\名簿\\進級.csv"));
    d.BfileClick();
    d.LBfiledataClick(2);
    const int before = int(logged().size());
    map(d, patrons::UpdateItemId, 1);
    EXPECT_EQ(user.texts(), QStringList{"ファイルのIDデータの形式が、システム設定の形式と異なります！"});
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"201", "711", "更新：ID形式不正", "1007190002"}}));
    EXPECT_TRUE(in<QWidget>(&d, "Pid")->isVisibleTo(&d));
    EXPECT_EQ(in<QLabel>(&d, "Lusbarmode")->text(), "7桁標準");

    d.BchbarmodeClick();
    EXPECT_FALSE(in<QWidget>(&d, "Pid")->isVisibleTo(&d));
    EXPECT_EQ(in<QLabel>(&d, "Lusbarmode")->text(), "10桁標準に仮設定");
    EXPECT_EQ(d.updateBarcodeMode(), 0);
    EXPECT_EQ(foundation::session().system.patronBarcodeFormat.value(1), 10);
    EXPECT_EQ(logged().last(), QStringList({"207", "220", "更新：ID形式を標準10桁で強制処理", ""}));
    EXPECT_TRUE(user.saw("更新に使用するデータのID情報を、標準10桁として処理します。"));
    user.clear();
    map(d, patrons::UpdateItemId, 1);
    EXPECT_TRUE(user.texts().isEmpty());

    // The added number is taken by "付加".
    in<QLineEdit>(&d, "Eaddid")->setText("100");
    d.BaddidClick();
    EXPECT_EQ(d.addedNumber(), 100);
    // The name replacement needs the name mapped.
    d.LopsionClick();
    auto* replace = in<QCheckBox>(&d, "CBnameTikan");
    EXPECT_TRUE(replace->isVisibleTo(&d));
    replace->setChecked(true);
    d.CBnameTikanClick();
    EXPECT_FALSE(replace->isChecked());
    EXPECT_TRUE(user.saw("氏名の置換を行う場合は、氏名の対応を指定する必要があります！"));
}

TEST_F(ImportDialogsTest, VersionThreeTwoPanelConvertsAndWritesAfterYesOnly)
{
    patrons::V32ImportPanel panel(host.context, nullptr);
    user.queuePath(tree.host("E:\\DORVAGYO\\貸出\\名前.11"));
    panel.Bv32nendoClick();
    EXPECT_EQ(in<QLineEdit>(&panel, "Ev32nendo")->text(), "11");
    EXPECT_EQ(in<QComboBox>(&panel, "CBv32us")->currentText(), "生徒");
    EXPECT_EQ(items(in<QListWidget>(&panel, "LBv32data")).size(), 3);
    auto* save = in<QPushButton>(&panel, "Bsavev32");
    EXPECT_TRUE(save->isEnabled());

    user.queueAnswer(foundation::Prompter::Answer::No);
    panel.Bsavev32Click();
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\KASIDASI\\S11"));
    EXPECT_EQ(user.shown().last().caption, "インポート実行の確認");
    EXPECT_EQ(user.shown().last().icon, foundation::Prompter::Icon::None);
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    panel.Bsavev32Click();
    EXPECT_EQ(items(in<QListWidget>(&panel, "LBv4filename")),
              QStringList({"\\WDORVAGYO\\KASIDASI\\S11\\1007110001", "\\WDORVAGYO\\KASIDASI\\S11\\1007110002",
                           "\\WDORVAGYO\\KASIDASI\\S11\\1007110004"}));
    EXPECT_FALSE(save->isEnabled());

    // Another kind or year converts again, so the IDs fit the folder.
    in<QComboBox>(&panel, "CBv32us")->setCurrentIndex(1);
    panel.CBv32usChange();
    EXPECT_EQ(items(in<QListWidget>(&panel, "LBv32data")).value(0).section(',', 0, 0), "2007000001");
    EXPECT_TRUE(save->isEnabled());
    in<QComboBox>(&panel, "CBv32us")->setCurrentIndex(0);
    panel.CBv32usChange();
    EXPECT_EQ(items(in<QListWidget>(&panel, "LBv32data")).size(), 3);
    in<QLineEdit>(&panel, "Ev32nendo")->setText("1\\"); // a year that names no folder
    panel.Ev32nendoChange();
    EXPECT_TRUE(items(in<QListWidget>(&panel, "LBv32data")).isEmpty());
    EXPECT_FALSE(save->isEnabled());

    tree.writeBytes("E:\\名前", QByteArray(48, '\0'));
    user.clear();
    user.queuePath(tree.host("E:\\名前"));
    panel.Bv32nendoClick();
    EXPECT_EQ(user.texts(), QStringList{"ファイルの年度を取得できませんでした！"});
    panel.Bcanv32Click();
    EXPECT_TRUE(in<QLineEdit>(&panel, "Ev32filename")->text().isEmpty());
}

TEST_F(ImportDialogsTest, TheMainWindowOpensTheDialogsAndListsTheUpdateRun)
{
    attachDialogs();
    EXPECT_TRUE(child<QAction>("N3")->isEnabled());
    EXPECT_TRUE(child<QAction>("N9")->isEnabled());
    // Runs `step` on the dialog once its modal loop runs and it is activated, then closes it.
    auto whileShown = [](QDialog* dialog, std::function<void()> step) {
        QTimer::singleShot(0, dialog, [dialog, step] {
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(dialog, &activate);
            step();
            dialog->close();
        });
    };

    // The registration dialog from the menu item: the class list registered into the 2019 pupils.
    const int before = int(logged().size());
    whileShown(file.get(), [&] {
        user.queuePath(tree.host("E:\\名簿\\1年1組.csv"));
        file->BfileClick();
        file->LBkariClick(1);
        map(*file, patrons::ItemGrade, 1);
        map(*file, patrons::ItemClass, 2);
        map(*file, patrons::ItemSeat, 3);
        map(*file, patrons::ItemName, 4);
        file->BtourokuClick();
    });
    child<QAction>("N3")->trigger();
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")).size(), 6);
    EXPECT_TRUE(tree.exists(S19 + "1007190011"));
    EXPECT_EQ(loggedFrom(before).size(), 3);
    EXPECT_EQ(file->lastRun().successes, 6);

    // The update dialog by name in S19: the list shows the run's files, the panels stay shut.
    open("S19");
    form->listPanel()->SGuserClick(0, 1);
    EXPECT_TRUE(child<QWidget>("Ptouroku1")->isVisibleTo(form.get()));
    whileShown(kousin.get(), [&] {
        auto* way = in<QComboBox>(kousin.get(), "CBinnendo");
        way->setCurrentIndex(way->findText("S19"));
        kousin->CBinnendoClick();
        user.queuePath(tree.host("E:\\名簿\\進級.csv"));
        kousin->BfileClick();
        kousin->LBfiledataClick(1);
        map(*kousin, patrons::UpdateItemName, 2);
        map(*kousin, patrons::UpdateItemGrade, 3);
        map(*kousin, patrons::UpdateItemClass, 4);
        map(*kousin, patrons::UpdateItemSeat, 5);
        kousin->BtourokuClick();
    });
    child<QAction>("N9")->trigger();
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")).size(), 3);
    const QStringList runFiles = kousin->lastRun().run.runFiles;
    ASSERT_EQ(runFiles.size(), 10); // the four first files and the six registered
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "1007190001");
    EXPECT_EQ(cell(0, 3), "2"); // the new grade
    EXPECT_EQ(cell(0, 4), "2:ひまわり");
    EXPECT_EQ(cell(10, 1), "");
    EXPECT_FALSE(child<QTableView>("SGuser")->isEnabled());
    EXPECT_FALSE(child<QWidget>("Ptouroku1")->isVisibleTo(form.get()));
    EXPECT_FALSE(child<QPushButton>("Badduser")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("BdelU")->isEnabled());
    // Opening the folder again lists it as it is and opens the grid.
    open("S19");
    EXPECT_TRUE(child<QTableView>("SGuser")->isEnabled());
    EXPECT_EQ(cell(0, 3), "2");

    // The help link opens the help dialog on the dialog's page.
    file->LhyouziexpClick();
    auto* help = form->helpDialog();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(
        in<QTabWidget>(help, "PageControl1")->tabText(in<QTabWidget>(help, "PageControl1")->currentIndex()),
        "ファイルを利用して登録");
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(in<QTabWidget>(help, "PageControl1")->isTabVisible(3)); // shown once activated

    // The update dialog's link shows the same dialog on its own page.
    kousin->LhyouziexpClick();
    EXPECT_EQ(
        in<QTabWidget>(help, "PageControl1")->tabText(in<QTabWidget>(help, "PageControl1")->currentIndex()),
        "ファイルを利用して更新");
    EXPECT_EQ(form->findChildren<foundation::THelpDialog*>().size(), 1);
    help->close();
}

// The help link of each dialog, shown modally from its menu item, opens the help above the dialog on
// its page, not modal, and the help takes clicks through its own window while the dialog stays
// open; once the dialog closes the help is the main window's again, still shown if it was left so.
TEST_F(ImportDialogsTest, HelpAskedForFromAModalDialogShowsAboveItAndTakesInput)
{
    attachDialogs();
    foundation::THelpDialog* help = form->helpDialog();
    ASSERT_NE(help, nullptr);
    QTabWidget* pages = in<QTabWidget>(help, "PageControl1");
    const auto clickOn = [](QWidget* widget, QPoint at) {
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), at));
    };
    const struct
    {
        QDialog* dialog;
        const char* menuItem;
        const char* page;
        bool helpLeftOpen;
    } cases[] = {
        {file.get(), "N3", "ファイルを利用して登録", false},
        {kousin.get(), "N9", "ファイルを利用して更新", true},
    };
    for (const auto& c : cases) {
        bool ran = false;
        QTimer::singleShot(0, c.dialog, [&] {
            ran = true;
            EXPECT_EQ(QApplication::activeModalWidget(), c.dialog);
            auto* link = in<QLabel>(c.dialog, "Lhyouziexp");
            clickOn(link, link->rect().center());
            EXPECT_TRUE(help->isVisible()) << c.page;
            EXPECT_EQ(pages->tabText(pages->currentIndex()), c.page);
            // Above the dialog: a window of its own, not modal, while the dialog stays the modal one.
            EXPECT_EQ(help->parentWidget(), c.dialog);
            EXPECT_EQ(help->windowHandle()->transientParent(), c.dialog->windowHandle());
            EXPECT_FALSE(help->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), c.dialog);
            // Clicks reach it: another tab, then its page again.
            const int page = pages->currentIndex(), other = page == 0 ? 1 : 0;
            clickOn(pages->tabBar(), pages->tabBar()->tabRect(other).center());
            EXPECT_EQ(pages->currentIndex(), other) << c.page;
            clickOn(pages->tabBar(), pages->tabBar()->tabRect(page).center());
            EXPECT_EQ(pages->currentIndex(), page) << c.page;
            if (!c.helpLeftOpen) help->close();
            c.dialog->close();
        });
        form->findChild<QAction*>(QString::fromLatin1(c.menuItem))->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(help->parentWidget(), form.get()) << c.page;
        EXPECT_EQ(help->isVisible(), c.helpLeftOpen) << c.page;
    }
    help->close();
}

// The help the registration dialog opens is one of the program's own dialogs: closing it hands the
// registration dialog back, whose activation sets 利用者種別 and 学年 back to their first entries.
TEST_F(ImportDialogsTest, ClosingTheHelpReactivatesTheRegistrationDialog)
{
    attachDialogs();
    foundation::THelpDialog* help = form->helpDialog();
    ASSERT_NE(help, nullptr);
    auto* kind = in<QComboBox>(file.get(), "CBusersyubetu");
    auto* grade = in<QComboBox>(file.get(), "CBgakunen");
    // Offscreen windows are not activated by the system: each activation is sent as it would be.
    const auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    };
    bool ran = false;
    QTimer::singleShot(0, file.get(), [&] {
        ran = true;
        activate(file.get());
        grade->setCurrentIndex(2);
        file->CBgakunenClick();
        kind->setCurrentIndex(1);
        file->CBusersyubetuClick();
        ASSERT_EQ(kind->currentText(), "職員");
        ASSERT_EQ(in<QLineEdit>(file.get(), "Enendo")->text(), "2017");
        EXPECT_FALSE(in<QWidget>(file.get(), "Pgakunen")->isVisibleTo(file.get()));

        file->LhyouziexpClick();
        EXPECT_TRUE(help->isVisible());
        activate(help);
        EXPECT_EQ(kind->currentText(), "職員"); // the help's showing leaves the choices
        help->close();
        activate(file.get());
        EXPECT_EQ(kind->currentIndex(), 0);
        EXPECT_EQ(kind->currentText(), "生徒");
        EXPECT_EQ(grade->currentIndex(), 0);
        EXPECT_EQ(in<QLineEdit>(file.get(), "Enendo")->text(), "2019");
        EXPECT_TRUE(in<QWidget>(file.get(), "Pgakunen")->isVisibleTo(file.get()));
        file->close();
    });
    child<QAction>("N3")->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(ImportDialogsTest, TheMenuItemTogglesTheVersionThreeTwoPanel)
{
    auto* panel = form->v32ImportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisibleTo(form.get()));
    child<QAction>("V321")->trigger();
    EXPECT_TRUE(panel->isVisibleTo(form.get()));
    form->V321Click();
    EXPECT_FALSE(panel->isVisibleTo(form.get()));
    form->V321Click();
    panel->LclosePv32Click();
    EXPECT_FALSE(panel->isVisibleTo(form.get()));

    // The panel writes with the window's school number.
    user.queuePath(tree.host("E:\\DORVAGYO\\貸出\\名前.88"));
    panel->Bv32nendoClick();
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    panel->Bsavev32Click();
    EXPECT_EQ(items(in<QListWidget>(panel, "LBv4filename")).value(0),
              "\\WDORVAGYO\\KASIDASI\\T00\\2007000001");
}

// A chosen file that cannot be read is said to be so, not shown as a file without lines; the lines
// of the file before it are gone, so no run can take them for the chosen file's.
TEST_F(ImportDialogsTest, AFileThatCannotBeReadIsReportedNotShownEmpty)
{
    patrons::TFileDialog file(host);
    patrons::TKousinDialog kousin(host);
    file.FormActivate();
    const QString unreadable = tree.host("E:\\名簿\\読めない.csv");
    QDir().mkpath(unreadable); // a folder where a file is expected
    const struct
    {
        const char* dialog;
        std::function<void()> choose;
        std::function<QStringList()> loaded;
    } dialogs[] = {
        {"registration", [&] { file.BfileClick(); }, [&] { return file.loadedLines(); }},
        {"update", [&] { kousin.BfileClick(); }, [&] { return kousin.loadedLines(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        user.queuePath(tree.host("E:\\名簿\\1年1組.csv"));
        d.choose();
        ASSERT_FALSE(d.loaded().isEmpty());
        user.clear();
        user.queuePath(unreadable);
        d.choose();
        EXPECT_EQ(user.texts(), QStringList{"ファイルを読み込めませんでした！\n" + unreadable});
        EXPECT_TRUE(d.loaded().isEmpty());
    }
}

// One class list as a spreadsheet program exported it (tests/patrons_forms/spreadsheet), in each of
// its encodings, comma- and tab-separated: every row with an ID or a name reaches both dialogs, each
// cell in its own column also where cells before it are empty, and the rows of empty texts and zeros
// below the data are set aside.
class SpreadsheetImportTest : public ImportDialogsTest, public ::testing::WithParamInterface<QString>
{
protected:
    SpreadsheetImportTest()
    {
        putExport(GetParam(), chosen);
        attachDialogs();
    }
    // A registration run that wrote every patron of `ids`: its result log, log lines and messages.
    void expectRegistered(const QStringList& ids, int logBefore)
    {
        QStringList results;
        for (const QString& id : ids)
            results << "成功：" + id;
        EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")), results);
        const QString count = QString::number(ids.size());
        EXPECT_EQ(loggedFrom(logBefore),
                  QList<QStringList>({{"201", "106", "利用者ファイル登録：開始", "－"},
                                      {"202", "107", "利用者登録成功数", count},
                                      {"204", "109", "利用者ファイル登録：終了", "－"}}));
        EXPECT_EQ(user.texts(),
                  QStringList({count + " 件の登録に成功しました。",
                               "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}));
    }
    // Patron files of S19, each of its lines (the second names the ID), byte for byte in code page
    // 932 as iconv writes it.
    void expectPatronFiles(const QList<QStringList>& files, const char* when = "")
    {
        for (const QStringList& lines : files) {
            const QString path = S19 + lines[1].mid(2);
            EXPECT_EQ(tree.readCp932(path), lines) << path.toStdString() << when;
            EXPECT_EQ(tree.readBytes(path), testsupport::iconvCp932(lines.join("\r\n") + "\r\n"))
                << path.toStdString() << when;
        }
    }
    // A list whose columns from `idColumn` on hold the ID, name, reading, grade, class, seat, address,
    // account and, where `contact`, a contact: its records registered from the first to the last.
    void registerList(int idColumn, bool contact, const std::function<void()>& look)
    {
        Mapping mapping;
        for (int item : {patrons::ItemId, patrons::ItemName, patrons::ItemReading, patrons::ItemGrade,
                         patrons::ItemClass, patrons::ItemSeat, patrons::ItemAddress, patrons::ItemAccount})
            mapping.emplace_back(item, idColumn + int(mapping.size()));
        if (contact) mapping.emplace_back(patrons::ItemContact, idColumn + int(mapping.size()));
        registerFromMenu(chosen, 1, mapping, look);
    }
    // The same list's records updated by ID, their grade, class and seat.
    void updateList(int idColumn, const std::function<void()>& look)
    {
        updateFromMenu(chosen, 1,
                       {{patrons::UpdateItemId, idColumn},
                        {patrons::UpdateItemGrade, idColumn + 3},
                        {patrons::UpdateItemClass, idColumn + 4},
                        {patrons::UpdateItemSeat, idColumn + 5}},
                       look);
    }
    // Row 2 of a dialog's mapping grid: the fields of the line last clicked.
    QStringList shownFields(QDialog* dialog) const
    {
        QTableWidget* grid = in<QTableWidget>(dialog, "SGtaiou");
        QStringList out;
        for (int c = 1; c <= 11; ++c)
            out << grid->item(2, c)->text();
        return out;
    }

    const bool tabs = GetParam().contains("_tab_");
    const QString chosen = QStringLiteral("E:\\名簿\\名簿.") + GetParam().section('.', -1);
    // The sheet's lines as the dialogs load them: its header and its five pupils. A tab-separated
    // export quotes only the cells that hold a double quote, not those with a comma.
    const QStringList sheetLines =
        tabs ? QStringList{
                   "利用者ID\t氏名\t氏名ヨミ\t住所\t学年\t組\t席\t連絡先\t保護者\t備考\tアカウント",
                   "1007190001\t青木　一郎\tあおき　いちろう\tさくら市１－２\t2\t2\t1\t\t\t\t",
                   "1007190002\t髙橋　花子\tたかはし　はなこ\tさくら市３－４　①棟\t2\t3\t2\t0120-000-000\t\t"
                   "転入,4月～\ttakahashi02",
                   "1007190003\t佐藤　三郎\t\t\t2\t4\t3\t\t\t\t",
                   "1007190016\t田中　三郎\t\t\t1\t5\t16\t0\t0\t0\t",
                   "\t山本　四郎\t\t\t1\t5\t17\t\t\t\"\"\"4月\"\"転入\"\t",
               }
             : QStringList{
                   "利用者ID,氏名,氏名ヨミ,住所,学年,組,席,連絡先,保護者,備考,アカウント",
                   "1007190001,青木　一郎,あおき　いちろう,さくら市１－２,2,2,1,,,,",
                   "1007190002,髙橋　花子,たかはし　はなこ,さくら市３－４　①棟,2,3,2,0120-000-000,,\"転入,4月～\","
                   "takahashi02",
                   "1007190003,佐藤　三郎,,,2,4,3,,,,",
                   "1007190016,田中　三郎,,,1,5,16,0,0,0,",
                   ",山本　四郎,,,1,5,17,,,\"\"\"4月\"\"転入\",",
               };
    // The fields of the last pupil's line, as row 2 shows them in either dialog.
    const QStringList lastPupilFields{"", "山本　四郎", "", "", "1", "5", "17", "", "", "\"4月\"転入", ""};

public:
    // A test's name: the export's file name after its sheet's ("calc_cp932" of moved_list_calc_cp932.csv).
    static std::string exportName(const ::testing::TestParamInfo<QString>& info)
    {
        return info.param.section('.', 0, 0).section('_', 2).toStdString();
    }
};

TEST_P(SpreadsheetImportTest, EveryRowWithDataIsRegisteredAndUpdated)
{
    // Registration: new pupils of 2019 numbered from the first free serial.
    int before = int(logged().size());
    fromMenu(file.get(), "N3", [&] {
        user.queuePath(tree.host(chosen));
        file->BfileClick();
        EXPECT_EQ(file->loadedLines(), sheetLines);
        file->LBkariClick(5);
        EXPECT_EQ(shownFields(file.get()), lastPupilFields);
        file->BstClick();
        file->LBkariClick(1);
        mapEach(*file, {{patrons::ItemName, 2},
                        {patrons::ItemReading, 3},
                        {patrons::ItemAddress, 4},
                        {patrons::ItemGrade, 5},
                        {patrons::ItemClass, 6},
                        {patrons::ItemSeat, 7},
                        {patrons::ItemContact, 8},
                        {patrons::ItemAccount, 11}});
        file->BtourokuClick();
    });
    EXPECT_EQ(in<QLineEdit>(file.get(), "Eendnum")->text(), "5");
    expectRegistered({"1007190006", "1007190007", "1007190008", "1007190009", "1007190010"}, before);
    // Empty account fields write no account line; the fifth class has no name.
    const QList<QStringList> registered{
        {"0,1", "1,1007190006", "2,0", "3,1", "4,2", "5,2:ひまわり", "6,1", "10,青木　一郎",
         "7,青木　一郎／あおき　いちろう", "8,さくら市１－２", "9,", "12,2,1"},
        {"0,1", "1,1007190007", "2,0", "3,1", "4,2", "5,3:あさがお", "6,2", "10,髙橋　花子",
         "7,高橋　花子／たかはし　はなこ", "8,さくら市３－４　①棟", "9,0120-000-000", "81,takahashi02",
         "12,3,2"},
        {"0,1", "1,1007190008", "2,0", "3,1", "4,2", "5,4:すみれ", "6,3", "10,佐藤　三郎", "7,佐藤　三郎／",
         "8,", "9,", "12,4,3"},
        {"0,1", "1,1007190009", "2,0", "3,1", "4,1", "5,5", "6,16", "10,田中　三郎", "7,田中　三郎／", "8,",
         "9,0", "11,5,16"},
        {"0,1", "1,1007190010", "2,0", "3,1", "4,1", "5,5", "6,17", "10,山本　四郎", "7,山本　四郎／", "8,",
         "9,", "11,5,17"},
    };
    expectPatronFiles(registered);

    // Update by ID: the registered pupils move up; a line whose ID has no file and a line without
    // an ID say so.
    user.clear();
    before = int(logged().size());
    fromMenu(kousin.get(), "N9", [&] {
        user.queuePath(tree.host(chosen));
        kousin->BfileClick();
        EXPECT_EQ(kousin->loadedLines(), sheetLines);
        kousin->LBfiledataClick(5);
        EXPECT_EQ(shownFields(kousin.get()), lastPupilFields);
        kousin->BstClick();
        kousin->LBfiledataClick(1);
        mapEach(*kousin, {{patrons::UpdateItemId, 1},
                          {patrons::UpdateItemGrade, 5},
                          {patrons::UpdateItemClass, 6},
                          {patrons::UpdateItemSeat, 7}});
        kousin->BtourokuClick();
    });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")),
              QStringList({"更新成功　 n=1", "更新成功　 n=2", "更新成功　 n=3",
                           "ユーザーファイル不在！ id=1007190016", "更新失敗！ n=4", "不正ID！ n=5"}));
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"202", "110", "利用者更新・開始", "IDで更新"},
                                                      {"205", "712", "更新失敗", "4"},
                                                      {"206", "112", "利用者更新・終了", "3"}}));
    const QStringList marked = items(in<QListWidget>(kousin.get(), "LBfiledata"));
    EXPECT_EQ(marked.mid(1, 4), QStringList({"o ," + sheetLines[1], "o ," + sheetLines[2],
                                             "o ," + sheetLines[3], "x ," + sheetLines[4]}));
    EXPECT_EQ(marked.value(5), sheetLines[5]);
    EXPECT_EQ(tree.readCp932(S19 + "1007190001").mid(4, 3), QStringList({"4,2", "5,2:ひまわり", "6,1"}));
    EXPECT_EQ(tree.readCp932(S19 + "1007190002").mid(4, 3), QStringList({"4,2", "5,3:あさがお", "6,2"}));
    EXPECT_EQ(tree.readCp932(S19 + "1007190003").mid(4, 3), QStringList({"4,2", "5,4:すみれ", "6,3"}));
    EXPECT_TRUE(
        user.texts().value(0).startsWith("3 件処理しました。\n\n利用者一覧画面に更新結果を表示しました。"));
}

INSTANTIATE_TEST_SUITE_P(
    CalcExports, SpreadsheetImportTest,
    ::testing::Values(QStringLiteral("class_list_cp932.csv"), QStringLiteral("class_list_utf8.csv"),
                      QStringLiteral("class_list_utf8_bom.csv"), QStringLiteral("class_list_utf16.csv"),
                      QStringLiteral("class_list_tab_cp932.txt"), QStringLiteral("class_list_tab_utf16.txt")),
    SpreadsheetImportTest::exportName);

// The second sheet (tests/patrons_forms/spreadsheet/moved_list.fods), whose cells hold line breaks
// and a tab, as both spreadsheet programs export it (gnumeric's UTF-16 without a byte-order mark),
// and a third of the same shapes (address_list.fods) whose names and addresses hold more CR and LF
// bytes in UTF-16 than line ends, exported without a byte-order mark by gnumeric and by Python's csv
// module: a record whose cell spans lines is loaded, shown, registered and updated whole, its line
// breaks becoming full-width blanks, and the tab that a comma export leaves unquoted moves no column.
class MovedListImportTest : public SpreadsheetImportTest
{
protected:
    // A sheet's rows as its exports quote them, row 2 of the grid for records 2 and 3, and the
    // patron files that registering its pupils writes.
    struct Sheet
    {
        QList<QStringList> cells;
        QStringList tabFields;
        QStringList breakFields;
        QList<QStringList> registered;
    };
    Sheet movedSheet() const
    {
        return {{{"番号", "利用者ID", "氏名", "氏名ヨミ", "学年", "組", "席", "住所", "アカウント", "備考"},
                 {"", "1007190021", "伊藤　一郎", "いとう　いちろう", "2", "2", "21", "さくら市５－６",
                  "ito21", ""},
                 {"", "1007190022", "佐藤　花子", "", "2", "3", "22", quotedTab ? "\"A棟\tB号\"" : "A棟\tB号",
                  "sato22", ""},
                 {"", "1007190023", "加藤　六郎", "かとう　ろくろう", "2", "3", "23", "\"1丁目　2番\"",
                  "kato23", ""},
                 {"", "1007190024", "山田　次郎", "", "2", "4", "24", "", "yamada24", "\"転入　4月\""},
                 {"", "1007190025", "中村　五郎", "", "2", "5", "25", "さくら市７－８", "", ""}},
                {"", "1007190022", "佐藤　花子", "", "2", "3", "22", "A棟\tB号", "sato22", "", ""},
                {"", "1007190023", "加藤　六郎", "かとう　ろくろう", "2", "3", "23", "1丁目　2番", "kato23",
                 "", ""},
                // A patron file holds neither a line break nor a tab; an empty account writes no
                // account line.
                {{"0,1", "1,1007190021", "2,0", "3,1", "4,2", "5,2:ひまわり", "6,21", "10,伊藤　一郎",
                  "7,伊藤　一郎／いとう　いちろう", "8,さくら市５－６", "9,", "81,ito21", "12,2,21"},
                 {"0,1", "1,1007190022", "2,0", "3,1", "4,2", "5,3:あさがお", "6,22", "10,佐藤　花子",
                  "7,佐藤　花子／", "8,A棟B号", "9,", "81,sato22", "12,3,22"},
                 {"0,1", "1,1007190023", "2,0", "3,1", "4,2", "5,3:あさがお", "6,23", "10,加藤　六郎",
                  "7,加藤　六郎／かとう　ろくろう", "8,1丁目　2番", "9,", "81,kato23", "12,3,23"},
                 {"0,1", "1,1007190024", "2,0", "3,1", "4,2", "5,4:すみれ", "6,24", "10,山田　次郎",
                  "7,山田　次郎／", "8,", "9,転入　4月", "81,yamada24", "12,4,24"},
                 {"0,1", "1,1007190025", "2,0", "3,1", "4,2", "5,5", "6,25", "10,中村　五郎",
                  "7,中村　五郎／", "8,さくら市７－８", "9,", "12,5,25"}}};
    }
    Sheet addressSheet() const
    {
        return {
            {{"番号", "利用者ID", "氏名", "氏名ヨミ", "学年", "組", "席", "住所", "アカウント", "備考"},
             {"", "1007190031", "伊藤　一郎", "いとう　いちろう", "2", "2", "31",
              "京都市上京区烏丸通今出川上ル１－5", "ito31", ""},
             {"", "1007190032", "井上　花子", "いのうえ　はなこ", "2", "3", "32",
              quotedTab ? "\"港区芝公園４－２－5\tA棟\"" : "港区芝公園４－２－5\tA棟", "inoue32", ""},
             {"", "1007190033", "村上　六郎", "むらかみ　ろくろう", "2", "3", "33",
              "\"京都市上京区　上立売通１－5\"", "murakami33", ""},
             {"", "1007190034", "上田　次郎", "", "2", "4", "34", "", "ueda34", "\"「転入」　《4月》\""},
             {"", "1007190035", "中村　五郎", "", "2", "5", "35", "港区芝公園４－２－5", "", ""}},
            {"", "1007190032", "井上　花子", "いのうえ　はなこ", "2", "3", "32", "港区芝公園４－２－5\tA棟",
             "inoue32", "", ""},
            {"", "1007190033", "村上　六郎", "むらかみ　ろくろう", "2", "3", "33",
             "京都市上京区　上立売通１－5", "murakami33", "", ""},
            {{"0,1", "1,1007190031", "2,0", "3,1", "4,2", "5,2:ひまわり", "6,31", "10,伊藤　一郎",
              "7,伊藤　一郎／いとう　いちろう", "8,京都市上京区烏丸通今出川上ル１－5", "9,", "81,ito31",
              "12,2,31"},
             {"0,1", "1,1007190032", "2,0", "3,1", "4,2", "5,3:あさがお", "6,32", "10,井上　花子",
              "7,井上　花子／いのうえ　はなこ", "8,港区芝公園４－２－5A棟", "9,", "81,inoue32", "12,3,32"},
             {"0,1", "1,1007190033", "2,0", "3,1", "4,2", "5,3:あさがお", "6,33", "10,村上　六郎",
              "7,村上　六郎／むらかみ　ろくろう", "8,京都市上京区　上立売通１－5", "9,", "81,murakami33",
              "12,3,33"},
             {"0,1", "1,1007190034", "2,0", "3,1", "4,2", "5,4:すみれ", "6,34", "10,上田　次郎",
              "7,上田　次郎／", "8,", "9,「転入」　《4月》", "81,ueda34", "12,4,34"},
             {"0,1", "1,1007190035", "2,0", "3,1", "4,2", "5,5", "6,35", "10,中村　五郎", "7,中村　五郎／",
              "8,港区芝公園４－２－5", "9,", "12,5,35"}}};
    }

    // Calc and Python's csv module quote a tab only where it is the separator.
    const bool quotedTab = tabs || GetParam().contains("gnumeric");
    const Sheet sheet = GetParam().startsWith("address_list") ? addressSheet() : movedSheet();

    QStringList movedLines() const
    {
        QStringList out;
        for (const QStringList& row : sheet.cells)
            out << row.join(tabs ? "\t" : ",");
        return out;
    }
    // The IDs of the sheet's pupils.
    QStringList ids() const
    {
        QStringList out;
        for (const QStringList& row : sheet.cells.mid(1))
            out << row[1];
        return out;
    }
};

TEST_P(MovedListImportTest, RecordsLandWholeAndNoColumnMoves)
{
    int before = int(logged().size());
    registerList(2, true, [&] {
        EXPECT_EQ(file->loadedLines(), movedLines());
        EXPECT_EQ(items(in<QListWidget>(file.get(), "LBkari")), movedLines());
        file->LBkariClick(2);
        EXPECT_EQ(shownFields(file.get()), sheet.tabFields);
        file->LBkariClick(3);
        EXPECT_EQ(shownFields(file.get()), sheet.breakFields);
    });
    EXPECT_EQ(in<QLineEdit>(file.get(), "Estartnum")->text(), "1");
    EXPECT_EQ(in<QLineEdit>(file.get(), "Eendnum")->text(), "5");
    expectRegistered(ids(), before);
    expectPatronFiles(sheet.registered, " registered");

    // Update by ID of the same pupils: five records, five lines counted, no value changed.
    user.clear();
    before = int(logged().size());
    updateList(2, [&] {
        EXPECT_EQ(kousin->loadedLines(), movedLines());
        kousin->LBfiledataClick(3);
        EXPECT_EQ(shownFields(kousin.get()), sheet.breakFields);
    });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")), updatedLines(5));
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"202", "110", "利用者更新・開始", "IDで更新"},
                                                      {"206", "112", "利用者更新・終了", "5"}}));
    QStringList marked = movedLines();
    for (int i = 1; i < marked.size(); ++i)
        marked[i].prepend("o ,");
    EXPECT_EQ(items(in<QListWidget>(kousin.get(), "LBfiledata")), marked);
    EXPECT_TRUE(
        user.texts().value(0).startsWith("5 件処理しました。\n\n利用者一覧画面に更新結果を表示しました。"));
    expectPatronFiles(sheet.registered, " updated");
}

INSTANTIATE_TEST_SUITE_P(CalcAndGnumericExports, MovedListImportTest,
                         ::testing::Values(QStringLiteral("moved_list_calc_cp932.csv"),
                                           QStringLiteral("moved_list_calc_utf8.csv"),
                                           QStringLiteral("moved_list_calc_utf16.csv"),
                                           QStringLiteral("moved_list_calc_tab_cp932.txt"),
                                           QStringLiteral("moved_list_calc_tab_utf16.txt"),
                                           QStringLiteral("moved_list_gnumeric_utf8.csv"),
                                           QStringLiteral("moved_list_gnumeric_utf16le.csv"),
                                           QStringLiteral("moved_list_gnumeric_tab_utf16le.txt")),
                         SpreadsheetImportTest::exportName);

INSTANTIATE_TEST_SUITE_P(UnmarkedUtf16Exports, MovedListImportTest,
                         ::testing::Values(QStringLiteral("address_list_gnumeric_utf16le.csv"),
                                           QStringLiteral("address_list_gnumeric_crlf_utf16le.csv"),
                                           QStringLiteral("address_list_python_utf16le.csv"),
                                           QStringLiteral("address_list_python_tab_utf16be.txt")),
                         SpreadsheetImportTest::exportName);

// Ten pupils as a statistics program's table writer puts them (R's write.table and
// write.csv with their row names, tests/patrons_forms/spreadsheet): every address holds a line
// break, so that no record is a line of its own, and write.table's header is a cell narrower than
// its records. Each pupil is one record, registered and updated whole under the file's ID.
class RowNamesImportTest : public SpreadsheetImportTest
{
protected:
    struct Pupil
    {
        QString id, name, reading, address, account;
        int klass = 0;
        int seat = 0;
    };
    static QList<Pupil> pupils()
    {
        const QStringList names{"山田　太郎", "石井　花子", "上野　次郎", "遠藤　三郎", "岡田　四郎",
                                "金子　五郎", "北村　六郎", "久保　七子", "近藤　八郎", "佐野　九郎"};
        const QStringList readings{
            "ヤマダ　タロウ", "イシイ　ハナコ",     "ウエノ　ジロウ", "エンドウ　サブロウ", "オカダ　シロウ",
            "カネコ　ゴロウ", "キタムラ　ロクロウ", "クボ　ナナコ",   "コンドウ　ハチロウ", "サノ　クロウ"};
        const QStringList accounts{"yamada", "ishii",    "ueno", "endo",  "okada",
                                   "kaneko", "kitamura", "kubo", "kondo", "sano"};
        QList<Pupil> out;
        for (int i = 1; i <= 10; ++i) {
            const QString n = QString::number(i);
            out << Pupil{"10071900" + QString::number(40 + i),
                         names[i - 1],
                         readings[i - 1],
                         i % 2 ? "東京都港区　芝公園４－２－" + n : "京都市上京区　烏丸通今出川上ル１－" + n,
                         accounts[i - 1] + QString::number(40 + i),
                         2 + (i - 1) % 3,
                         40 + i};
        }
        return out;
    }
    // The records as the dialogs load them, each line break of an address a full-width blank.
    QStringList records() const
    {
        QStringList out{QStringLiteral(
            R"("メモ","利用者ID","氏名","氏名ヨミ","学年","組","番号","住所","アカウント","予備")")};
        if (GetParam().contains("_csv_")) out[0].prepend("\"\",");
        int row = 0;
        for (const Pupil& p : pupils())
            out << QStringLiteral(R"("%1","",%2,"%3","%4",2,%5,%6,"%7","%8","")")
                       .arg(++row)
                       .arg(p.id, p.name, p.reading)
                       .arg(p.klass)
                       .arg(p.seat)
                       .arg(p.address, p.account);
        return out;
    }
    QStringList ids() const
    {
        QStringList out;
        for (const Pupil& p : pupils())
            out << p.id;
        return out;
    }
    QList<QStringList> registered() const
    {
        const QStringList labels{"", "", "2:ひまわり", "3:あさがお", "4:すみれ"};
        QList<QStringList> out;
        for (const Pupil& p : pupils()) {
            const QString seat = QString::number(p.seat);
            out << QStringList{"0,1",
                               "1," + p.id,
                               "2,0",
                               "3,1",
                               "4,2",
                               "5," + labels[p.klass],
                               "6," + seat,
                               "10," + p.name,
                               "7," + p.name + "／" + p.reading,
                               "8," + p.address,
                               "81," + p.account,
                               "12," + QString::number(p.klass) + "," + seat};
        }
        return out;
    }
};

TEST_P(RowNamesImportTest, EveryRecordSpanningLinesLandsWhole)
{
    const QStringList shownFirst{"1",
                                 "",
                                 "1007190041",
                                 "山田　太郎",
                                 "ヤマダ　タロウ",
                                 "2",
                                 "2",
                                 "41",
                                 "東京都港区　芝公園４－２－1",
                                 "yamada41",
                                 ""};
    int before = int(logged().size());
    registerList(3, false, [&] {
        EXPECT_EQ(file->loadedLines(), records());
        file->LBkariClick(1);
        EXPECT_EQ(shownFields(file.get()), shownFirst);
    });
    EXPECT_EQ(in<QLineEdit>(file.get(), "Eendnum")->text(), "10");
    expectRegistered(ids(), before);
    expectPatronFiles(registered(), " registered");

    user.clear();
    before = int(logged().size());
    updateList(3, [&] {
        EXPECT_EQ(kousin->loadedLines(), records());
        kousin->LBfiledataClick(1);
        EXPECT_EQ(shownFields(kousin.get()), shownFirst);
    });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")), updatedLines(10));
    EXPECT_EQ(loggedFrom(before), QList<QStringList>({{"202", "110", "利用者更新・開始", "IDで更新"},
                                                      {"206", "112", "利用者更新・終了", "10"}}));
    expectPatronFiles(registered(), " updated");
}

INSTANTIATE_TEST_SUITE_P(TableWriterExports, RowNamesImportTest,
                         ::testing::Values(QStringLiteral("row_names_r_table_utf8.csv"),
                                           QStringLiteral("row_names_r_table_cp932.csv"),
                                           QStringLiteral("row_names_r_csv_utf8.csv")),
                         SpreadsheetImportTest::exportName);

// Ten pupils written by Python's csv module in code page 932, with one NUL byte put before the CR of
// a line whose CR stands at an even offset (tests/patrons_forms/spreadsheet): the NUL and that CR
// read as one UTF-16 line end, yet the file is code page 932 and every pupil lands.
class StrayNulImportTest : public SpreadsheetImportTest
{
protected:
    QStringList lines() const
    {
        const QStringList names{"青木　一郎", "井上　花子", "上田　次郎", "江藤　三郎", "大野　四郎",
                                "加藤　五郎", "木村　六郎", "工藤　七子", "小林　八郎", "佐藤　九郎"};
        const QStringList readings{
            "あおき　いちろう", "いのうえ　はなこ", "うえだ　じろう", "えとう　さぶろう",   "おおの　しろう",
            "かとう　ごろう",   "きむら　ろくろう", "くどう　ななこ", "こばやし　はちろう", "さとう　くろう"};
        const QStringList accounts{"aoki", "inoue",  "ueda", "eto",       "ono",
                                   "kato", "kimura", "kudo", "kobayashi", "satou"};
        QStringList out{"利用者ID,氏名,氏名ヨミ,学年,組,席,住所,アカウント"};
        for (int i = 0; i < 10; ++i) {
            const QString seat = QString::number(61 + i);
            out << QStringList{"10071900" + seat,
                               names[i],
                               readings[i],
                               "3",
                               "1",
                               seat,
                               "さくら市１－" + QString::number(i + 1),
                               accounts[i] + seat}
                       .join(',');
        }
        return out;
    }
    // The loaded lines without the NUL, which ends its line's last cell.
    static QStringList withoutNul(QStringList lines)
    {
        for (QString& line : lines)
            line.remove(QChar(0));
        return lines;
    }
};

TEST_P(StrayNulImportTest, EveryPupilLands)
{
    const QStringList expected = lines();
    int before = int(logged().size());
    registerList(1, false, [&] { EXPECT_EQ(withoutNul(file->loadedLines()), expected); });
    QStringList ids;
    QList<QStringList> registered;
    for (const QString& line : expected.mid(1)) {
        const QStringList f = line.split(',');
        ids << f[0];
        registered << QStringList{"0,1",       "1," + f[0],  "2,0",
                                  "3,1",       "4,3",        "5,1:さくら",
                                  "6," + f[5], "10," + f[1], "7," + f[1] + "／" + f[2],
                                  "8," + f[6], "81," + f[7], "13,1," + f[5]};
    }
    expectRegistered(ids, before);
    expectPatronFiles(registered, " registered");

    user.clear();
    updateList(1, [&] { EXPECT_EQ(withoutNul(kousin->loadedLines()), expected); });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")), updatedLines(10));
    expectPatronFiles(registered, " updated");
}

INSTANTIATE_TEST_SUITE_P(PythonExport, StrayNulImportTest,
                         ::testing::Values(QStringLiteral("stray_nul_python_cp932.csv")),
                         SpreadsheetImportTest::exportName);

INSTANTIATE_TEST_SUITE_P(Utf32Exports, MovedListImportTest,
                         ::testing::Values(QStringLiteral("address_list_python_utf32.csv"),
                                           QStringLiteral("address_list_python_tab_utf32be.txt")),
                         SpreadsheetImportTest::exportName);

// Files picked by mistake (an image, a UTF-16 header without a line end, read as code page 932)
// show lines of garbage with nothing where the items are mapped, but for the ID cell, which
// automatic numbering does not write; clicked from the first to the last, none writes a patron,
// each counts as a failure and the result log names it.
TEST_F(ImportDialogsTest, AFilePickedByMistakeRegistersNoPatron)
{
    attachDialogs();
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const std::pair<QString, QByteArray> picked[] = {
        {"E:\\名簿\\写真.png", png},
        {"E:\\名簿\\見出し.csv", platform::encodeUtf16LE(u"利用者ID,氏名,氏名ヨミ,学年,組,席,住所")},
    };
    const QStringList patronsBefore = platform::listDirectory(tree.host(S19));
    for (const auto& [name, bytes] : picked) {
        tree.writeBytes(name, bytes);
        user.clear();
        QStringList loaded;
        // Mapped as for the school's lists, whose first two columns hold a number and the ID.
        registerFromMenu(name, 0,
                         {{patrons::ItemId, 2},
                          {patrons::ItemName, 3},
                          {patrons::ItemReading, 4},
                          {patrons::ItemGrade, 5},
                          {patrons::ItemClass, 6},
                          {patrons::ItemSeat, 7},
                          {patrons::ItemAddress, 8},
                          {patrons::ItemAccount, 9}},
                         [&] { loaded = file->loadedLines(); });
        ASSERT_FALSE(loaded.isEmpty()) << name.toStdString();
        QStringList results;
        for (const QString& line : loaded)
            results << "ID不正：" + line;
        EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")), results) << name.toStdString();
        EXPECT_EQ(user.texts(),
                  QStringList({"0 件の登録に成功しました。",
                               QString::number(loaded.size()) + " 件の登録失敗・中止があります。",
                               "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}))
            << name.toStdString();
        EXPECT_EQ(platform::listDirectory(tree.host(S19)), patronsBefore) << name.toStdString();
    }
}

// A list typed in an editor (tests/patrons_forms/spreadsheet), code page 932: the first pupil's name
// was typed with a quote before it, and the last pupil's address, which holds a comma, in quotes.
// The stray quote stays within its row: every other pupil lands value for value in both dialogs, the
// stray row's pupil under its own ID, and next year's update leaves that pupil's file as it was.
TEST_F(ImportDialogsTest, AStrayQuoteInATypedListMovesNoOtherPupil)
{
    attachDialogs();
    const QString typed = putExport("typed_stray_quote_cp932.csv", "E:\\名簿\\1年.csv");
    const QString nextYear = putExport("typed_stray_quote_next_year_cp932.csv", "E:\\名簿\\2年.csv");
    const QStringList header{"メモ,利用者ID,氏名,氏名ヨミ,学年,組,番号,住所,アカウント,予備"};
    const QString stray = ",1007190101,\"山田　太郎,ヤマダ　タロウ,%1,%2,1,上京区１－２－1,acct01,";
    const QStringList rows{
        ",1007190102,佐藤　花子,サトウ　ハナコ,%1,%2,2,上京区１－２－2,,",
        ",1007190103,鈴木　次郎,スズキ　ジロウ,%1,%2,3,上京区１－２－3,acct03,",
        ",1007190104,高橋　三郎,タカハシ　サブロウ,%1,%2,4,上京区１－２－4,,",
        ",1007190105,田中　四郎,タナカ　シロウ,%1,%2,5,\"上京区１－２－5,3F\",acct05,",
    };
    auto lines = [&](int grade, QList<int> classes) {
        QStringList out = header;
        out << stray.arg(grade).arg(classes[0]);
        for (int i = 0; i < rows.size(); ++i)
            out << rows[i].arg(grade).arg(classes[i + 1]);
        return out;
    };
    const QStringList ids{"1007190101", "1007190102", "1007190103", "1007190104", "1007190105"};
    int before = int(logged().size());
    registerFromMenu(typed, 1,
                     {{patrons::ItemId, 2},
                      {patrons::ItemName, 3},
                      {patrons::ItemReading, 4},
                      {patrons::ItemGrade, 5},
                      {patrons::ItemClass, 6},
                      {patrons::ItemSeat, 7},
                      {patrons::ItemAddress, 8},
                      {patrons::ItemAccount, 9}},
                     [&] {
                         EXPECT_EQ(file->loadedLines(), lines(1, {1, 2, 3, 1, 2}));
                         file->LBkariClick(1);
                     });
    QStringList results;
    for (const QString& id : ids)
        results << "成功：" + id;
    EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")), results);
    EXPECT_EQ(loggedFrom(before).value(1), QStringList({"202", "107", "利用者登録成功数", "5"}));
    EXPECT_EQ(user.texts().value(0), "5 件の登録に成功しました。");
    // The stray row's cells are as its line has them: its name cell runs to the line's end.
    const QStringList strayFile{"0,1",
                                "1,1007190101",
                                "2,0",
                                "3,1",
                                "4,",
                                "5,0", // an empty class under class names
                                "6,",
                                "10,山田　太郎，ヤマダ　タロウ，1，1，1，上京区１－２－1，acct01，",
                                "7,山田　太郎，ヤマダ　タロウ，1，1，1，上京区１－２－1，acct01，／",
                                "8,"};
    const QList<QStringList> registered{
        {"0,1", "1,1007190102", "2,0", "3,1", "4,1", "5,2:ひまわり", "6,2", "10,佐藤　花子",
         "7,佐藤　花子／サトウ　ハナコ", "8,上京区１－２－2", "11,2,2"},
        {"0,1", "1,1007190103", "2,0", "3,1", "4,1", "5,3:あさがお", "6,3", "10,鈴木　次郎",
         "7,鈴木　次郎／スズキ　ジロウ", "8,上京区１－２－3", "81,acct03", "11,3,3"},
        {"0,1", "1,1007190104", "2,0", "3,1", "4,1", "5,1:さくら", "6,4", "10,高橋　三郎",
         "7,高橋　三郎／タカハシ　サブロウ", "8,上京区１－２－4", "11,1,4"},
        {"0,1", "1,1007190105", "2,0", "3,1", "4,1", "5,2:ひまわり", "6,5", "10,田中　四郎",
         "7,田中　四郎／タナカ　シロウ", "8,上京区１－２－5，3F", "81,acct05", "11,2,5"},
    };
    for (const QStringList& lines : registered)
        EXPECT_EQ(tree.readCp932(S19 + lines[1].mid(2)), lines) << lines[1].toStdString();
    EXPECT_EQ(tree.readCp932(S19 + "1007190101"), strayFile);
    const QByteArray strayBytes = tree.readBytes(S19 + "1007190101");

    user.clear();
    updateFromMenu(nextYear, 1,
                   {{patrons::UpdateItemId, 2},
                    {patrons::UpdateItemGrade, 5},
                    {patrons::UpdateItemClass, 6},
                    {patrons::UpdateItemSeat, 7}},
                   [&] {
                       EXPECT_EQ(kousin->loadedLines(), lines(2, {3, 4, 2, 3, 4}));
                   });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")),
              QStringList({"利用者データ変更なし！ id=1007190101", "更新失敗！ n=1", "更新成功　 n=2",
                           "更新成功　 n=3", "更新成功　 n=4", "更新成功　 n=5"}));
    EXPECT_EQ(tree.readBytes(S19 + "1007190101"), strayBytes);
    const QStringList classes{"", "", "4:すみれ", "2:ひまわり", "3:あさがお", "4:すみれ"};
    for (int i = 2; i <= 5; ++i) {
        const QString id = ids[i - 1];
        const QString n = QString::number(i);
        const QString klass = classes[i].left(1);
        EXPECT_EQ(tree.readCp932(S19 + id).mid(4, 3), QStringList({"4,2", "5," + classes[i], "6," + n}))
            << id.toStdString();
        EXPECT_TRUE(tree.readCp932(S19 + id).contains("12," + klass + "," + n)) << id.toStdString();
    }
}

// Ten new pupils without IDs, pasted into a sheet from a web page with a row of no-break spaces after
// the fifth, as Calc exports it (tests/patrons_forms/spreadsheet): the row shows nothing, registers no
// pupil and takes no number, and the ten pupils take ten numbers in a row.
TEST_F(ImportDialogsTest, ALineThatShowsNothingTakesNoNumber)
{
    attachDialogs();
    const QStringList names{"青木　一郎", "井上　花子", "上田　次郎", "江藤　三郎", "大野　四郎",
                            "加藤　五郎", "木村　六郎", "工藤　七子", "小林　八郎", "佐藤　九郎"};
    const QStringList readings{
        "あおき　いちろう", "いのうえ　はなこ", "うえだ　じろう", "えとう　さぶろう",   "おおの　しろう",
        "かとう　ごろう",   "きむら　ろくろう", "くどう　ななこ", "こばやし　はちろう", "さとう　くろう"};
    const QStringList accounts{"aoki", "inoue",  "ueda", "eto",       "ono",
                               "kato", "kimura", "kudo", "kobayashi", "satou"};
    const QString S23 = "\\WDORVAGYO\\KASIDASI\\S23\\";
    for (const QString name : {"pasted_list_calc_utf8.csv", "pasted_list_calc_tab_utf16.txt"}) {
        SCOPED_TRACE(name.toStdString());
        QDir(tree.host(S23)).removeRecursively();
        const QString chosen = putExport(name, "E:\\名簿\\" + name);
        const QString sep = name.contains("_tab_") ? "\t" : ",";
        const QString blankLine = QStringList(8, u"\u00a0"_qs).join(sep);
        user.clear();
        QStringList loaded;
        fromMenu(file.get(), "N3", [&] {
            in<QLineEdit>(file.get(), "Enendo")->setText("2023");
            user.queuePath(tree.host(chosen));
            file->BfileClick();
            loaded = file->loadedLines();
            file->BedClick();
            file->BstClick();
            file->LBkariClick(1);
            mapEach(*file, {{patrons::ItemName, 2},
                            {patrons::ItemReading, 3},
                            {patrons::ItemGrade, 4},
                            {patrons::ItemClass, 5},
                            {patrons::ItemSeat, 6},
                            {patrons::ItemAddress, 7},
                            {patrons::ItemAccount, 8}});
            file->BtourokuClick();
        });
        ASSERT_EQ(loaded.size(), 12);
        EXPECT_EQ(loaded[6], blankLine);
        QStringList results;
        for (int i = 1; i <= 10; ++i) {
            results << QStringLiteral("成功：10072300%1").arg(i, 2, 10, QLatin1Char('0'));
            if (i == 5) results << "ID不正：" + blankLine;
        }
        EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")), results);
        EXPECT_EQ(user.texts(),
                  QStringList({"10 件の登録に成功しました。", "1 件の登録失敗・中止があります。",
                               "登録データを有効にするには、\nこのメニューを再起動する必要があります。"}));
        QStringList written;
        for (int i = 1; i <= 10; ++i) {
            const QString id = QStringLiteral("10072300%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString n = QString::number(i);
            written << id;
            EXPECT_EQ(
                tree.readCp932(S23 + id),
                QStringList({"0,1", "1," + id, "2,0", "3,1", "4,1", "5,3:あさがお", "6," + n,
                             "10," + names[i - 1], "7," + names[i - 1] + "／" + readings[i - 1],
                             "8,さくら市２－" + n,
                             QStringLiteral("81,%1%2").arg(accounts[i - 1]).arg(i, 2, 10, QLatin1Char('0')),
                             "11,3," + n}))
                << id.toStdString();
        }
        EXPECT_EQ(platform::listDirectory(tree.host(S23)), written);
    }
}

// A sheet whose cells hold control characters made by formulas (a unit separator in a name, a bell
// in another, a vertical tab in an address and in a remark), as Calc exports it without quotes
// (tests/patrons_forms/spreadsheet): every later cell stays in its column, in both dialogs, and the
// patron files hold the values without the control characters.
class ControlCharacterImportTest : public SpreadsheetImportTest
{
protected:
    QStringList rows() const
    {
        const QList<QStringList> cells{
            {"番号", "利用者ID", "氏名", "氏名ヨミ", "学年", "組", "席", "住所", "アカウント", "備考"},
            {"", "1007190051", "青木　一郎", "アオキ　イチロウ", "2", "2", "51", "上京区１－２－1", "aoki51",
             ""},
            {"", "1007190052", "吉田\x1f次郎", "ヨシダ　ジロウ", "2", "2", "52", "上京区１－２－2",
             "yoshida52", ""},
            {"", "1007190053", "加藤　三郎", "カトウ　サブロウ", "2", "3", "53", "1丁目\v2番", "kato53", ""},
            {"", "1007190054", "佐藤\a花子", "サトウ　ハナコ", "2", "3", "54", "上京区１－２－4", "sato54",
             "転入\v4月"},
            {"", "1007190055", "中村　五郎", "ナカムラ　ゴロウ", "2", "4", "55", "上京区１－２－5",
             "nakamura55", ""}};
        QStringList out;
        for (const QStringList& row : cells)
            out << row.join(tabs ? "\t" : ",");
        return out;
    }
    static QList<QStringList> registered()
    {
        return {{"0,1", "1,1007190051", "2,0", "3,1", "4,2", "5,2:ひまわり", "6,51", "10,青木　一郎",
                 "7,青木　一郎／アオキ　イチロウ", "8,上京区１－２－1", "9,", "81,aoki51", "12,2,51"},
                {"0,1", "1,1007190052", "2,0", "3,1", "4,2", "5,2:ひまわり", "6,52", "10,吉田次郎",
                 "7,吉田次郎／ヨシダ　ジロウ", "8,上京区１－２－2", "9,", "81,yoshida52", "12,2,52"},
                {"0,1", "1,1007190053", "2,0", "3,1", "4,2", "5,3:あさがお", "6,53", "10,加藤　三郎",
                 "7,加藤　三郎／カトウ　サブロウ", "8,1丁目2番", "9,", "81,kato53", "12,3,53"},
                {"0,1", "1,1007190054", "2,0", "3,1", "4,2", "5,3:あさがお", "6,54", "10,佐藤花子",
                 "7,佐藤花子／サトウ　ハナコ", "8,上京区１－２－4", "9,転入4月", "81,sato54", "12,3,54"},
                {"0,1", "1,1007190055", "2,0", "3,1", "4,2", "5,4:すみれ", "6,55", "10,中村　五郎",
                 "7,中村　五郎／ナカムラ　ゴロウ", "8,上京区１－２－5", "9,", "81,nakamura55", "12,4,55"}};
    }
};

TEST_P(ControlCharacterImportTest, EveryLaterCellStaysInItsColumn)
{
    const QStringList shown{"",  "1007190052", "吉田\x1f次郎",    "ヨシダ　ジロウ", "2",
                            "2", "52",         "上京区１－２－2", "yoshida52",      "",
                            ""};
    int before = int(logged().size());
    registerList(2, true, [&] {
        EXPECT_EQ(file->loadedLines(), rows());
        file->LBkariClick(2);
        EXPECT_EQ(shownFields(file.get()), shown);
    });
    expectRegistered({"1007190051", "1007190052", "1007190053", "1007190054", "1007190055"}, before);
    expectPatronFiles(registered(), " registered");

    user.clear();
    updateList(2, [&] {
        EXPECT_EQ(kousin->loadedLines(), rows());
        kousin->LBfiledataClick(2);
        EXPECT_EQ(shownFields(kousin.get()), shown);
    });
    EXPECT_EQ(items(in<QComboBox>(kousin.get(), "CBerrlist")), updatedLines(5));
    expectPatronFiles(registered(), " updated");
}

INSTANTIATE_TEST_SUITE_P(CalcExports, ControlCharacterImportTest,
                         ::testing::Values(QStringLiteral("control_list_calc_utf8.csv"),
                                           QStringLiteral("control_list_calc_cp932.csv"),
                                           QStringLiteral("control_list_calc_tab_cp932.txt")),
                         SpreadsheetImportTest::exportName);

// UTF-16 without a mark that is read as code page 932, since its characters hold more CR and LF bytes
// than its line ends (a pupil's name in Gurmukhi or Malayalam letters), or since an odd byte follows
// it: its lines show garbage in the ID cell alone. Clicked from the first line without an ID, as a
// new pupil's, the run numbers automatically, and no line writes an empty pupil or takes a number.
TEST_F(ImportDialogsTest, AMisreadUtf16FileWritesNoEmptyPupil)
{
    attachDialogs();
    const std::pair<QString, QByteArray> files[] = {
        {"E:\\名簿\\グルムキー.csv", platform::encodeUtf16LE(u"利用者ID,氏名,学年\r\n,ਪੰਜਾਬ,2\r\n")},
        {"E:\\名簿\\マラヤーラム.csv", platform::encodeUtf16LE(u"利用者ID,氏名,学年\r\n,മലയാളം,2\r\n")},
        // 上 (4E0A) holds an LF byte.
        {"E:\\名簿\\末尾.csv",
         platform::encodeUtf16LE(u"利用者ID,氏名,学年\r\n,山田　一郎,2\r\n,上田　二郎,3\r\n") + "\x1a"},
    };
    const QStringList patronsBefore = platform::listDirectory(tree.host(S19));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        tree.writeBytes(name, bytes);
        user.clear();
        QStringList processed;
        fromMenu(file.get(), "N3", [&] {
            user.queuePath(tree.host(name));
            file->BfileClick();
            const QStringList loaded = file->loadedLines();
            const auto noId = std::find_if(loaded.cbegin(), loaded.cend(), [](const QString& line) {
                return patrons::ImportLineFields(line, patrons::ImportSeparator::Comma).value(0).isEmpty();
            });
            ASSERT_NE(noId, loaded.cend());
            // Garbage in the ID cell of a later line.
            ASSERT_TRUE(std::any_of(noId, loaded.cend(), [](const QString& line) {
                return !patrons::ImportLineFields(line, patrons::ImportSeparator::Comma).value(0).isEmpty();
            }));
            processed = QStringList(noId, loaded.cend());
            file->BedClick();
            file->BstClick();
            file->LBkariClick(int(noId - loaded.cbegin()));
            mapEach(*file, {{patrons::ItemId, 1}, {patrons::ItemName, 2}, {patrons::ItemGrade, 3}});
            file->BtourokuClick();
        });
        QStringList results;
        for (const QString& line : processed)
            results << "ID不正：" + line;
        EXPECT_EQ(items(in<QComboBox>(file.get(), "CBkekka")), results);
        EXPECT_EQ(user.texts().value(0), "0 件の登録に成功しました。");
        EXPECT_EQ(platform::listDirectory(tree.host(S19)), patronsBefore);
    }
}

/*
 * Exercises the search panel of the main window: name search, ID search, clearing, and the switch
 * between entered and standard names. A name search goes through an index that buildIndex() makes
 * beforehand, while an ID search works without one. Hits arrive as comma-joined lines in a list,
 * and clicking one spreads its fields over the detail labels. The menu item N27 opens and closes
 * the panel, so a test triggers it before it searches.
 */
#include "tests/support/patron_window_fixture.h"

#include "patrons/forms/search/index_dialog.h"
#include "patrons/patron_search.h"
#include "platform/files.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace testsupport;

namespace {

class SearchPanelTest : public MainFormTest
{
protected:
    // Calls the dialog's handlers in the order a user would set them off, without showing it:
    // activate, select all folders, build.
    void buildIndex()
    {
        patrons::TUindexDialog* dialog = form->indexDialog();
        dialog->FormActivate();
        dialog->LselallClick();
        dialog->BmkindexClick();
    }
    QWidget* panel() const { return child<QWidget>("Puskensaku"); }
    QStringList hits() const
    {
        QStringList out;
        auto* list = child<QListWidget>("LBkensakudata");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The search starts on Return; setting the text alone does nothing the tests rely on.
    void searchName(const QString& text)
    {
        field("Eusname")->setText(text);
        QTest::keyClick(field("Eusname"), Qt::Key_Return);
    }
    // Selecting a row in code does not emit itemClicked, so the signal is sent by hand. The row
    // must exist, as item() gives null otherwise.
    void clickHit(int row)
    {
        auto* list = child<QListWidget>("LBkensakudata");
        list->setCurrentRow(row);
        Q_EMIT list->itemClicked(list->item(row));
    }
    QString shown(const char* name) const { return child<QLabel>(name)->text(); }
    QStringList years() const
    {
        QStringList out;
        auto* years = child<QComboBox>("CBgcn");
        for (int i = 0; i < years->count(); ++i)
            out << years->itemText(i);
        return out;
    }
};

TEST_F(SearchPanelTest, FindsByNameAndShowsTheDetailsOfAHit)
{
    start();
    buildIndex();
    EXPECT_TRUE(panel()->isHidden());
    child<QAction>("N27")->trigger();
    EXPECT_FALSE(panel()->isHidden());

    searchName("佐藤");
    // Fields 3 to 5 are grade, class and seat: 1,3,3 becomes 1年3組3席 in the label checked below.
    ASSERT_EQ(hits(), QStringList{"1007190003,佐藤　三郎,1,3,3,生徒,有効,1007190003,0,,,佐藤　三郎"});
    clickHit(0);
    EXPECT_EQ(shown("Lusname"), "佐藤　三郎");
    EXPECT_EQ(shown("Lussyozoku"), "1年3組3席");
    EXPECT_EQ(shown("Lussyubetu"), "生徒");
    EXPECT_EQ(shown("Lusstate"), "有効");
    EXPECT_EQ(shown("Lusid"), "1007190003");
    EXPECT_EQ(shown("Lusoldid"), "0");
    EXPECT_EQ(shown("Lusname2"), "佐藤　三郎");
    EXPECT_EQ(years(), QStringList{"1年3組3席"});

    // The reading and the name as entered find their patron; hits come in ID order, once each.
    searchName("アオキ");
    // The searched text stands only in the reading after the slash, so a hit proves that the
    // reading is indexed too.
    EXPECT_EQ(hits().size(), 1);
    EXPECT_TRUE(hits().value(0).startsWith("1007190001,青木　一郎／アオキ　イチロウ,"));
    searchName("髙橋　花子");
    ASSERT_EQ(hits().size(), 1);
    EXPECT_TRUE(hits().value(0).startsWith("1007190002,高橋　花子,"));

    // A staff hit shows its entry of the affiliation list; the grade history is for pupils only.
    searchName("山田");
    ASSERT_EQ(hits().size(), 1);
    clickHit(0);
    // Compared with the entry in the combo box instead of a fixed text, so the check follows the
    // list itself.
    EXPECT_EQ(shown("Lussyozoku"), child<QComboBox>("CBkyouka")->itemText(3));
    EXPECT_EQ(shown("Lussyubetu"), "職員");
    EXPECT_TRUE(years().isEmpty());

    // Only staff searched: the pupil is passed over. An empty text keeps the list.
    child<QCheckBox>("CBken0")->setChecked(false);
    child<QCheckBox>("CBken2")->setChecked(false);
    searchName("佐藤");
    EXPECT_TRUE(hits().isEmpty());
    searchName("山田");
    EXPECT_EQ(hits().size(), 1);
    // The search before it must leave one hit; on an empty list, keeping and clearing would look
    // the same.
    searchName("");
    EXPECT_EQ(hits().size(), 1);

    // A patron deleted since the build.
    child<QCheckBox>("CBken0")->setChecked(true);
    // The index is not rebuilt, so the name is still found there, but the patron's own file can no
    // longer be read. The hit then keeps its ID and carries a message in place of the details.
    ASSERT_TRUE(platform::removeFile(tree.host(S19 + "1007190003")));
    searchName("三郎");
    EXPECT_EQ(hits(), QStringList{"1007190003,利用者情報を取得できません！"});
}

TEST_F(SearchPanelTest, FindsByIdAndClears)
{
    // No index is built here, so the ID has to lead to the patron directly.
    start();
    child<QAction>("N27")->trigger();
    field("Eusid")->setText("1007190002");
    QTest::keyClick(field("Eusid"), Qt::Key_Return);
    EXPECT_EQ(shown("Lusname"), "高橋　花子");
    // Lusname shows the name in standard characters, Lusname2 the name as entered.
    EXPECT_EQ(shown("Lusname2"), "髙橋　花子");
    EXPECT_EQ(shown("Lussyozoku"), "1年2:ひまわり組2席");
    EXPECT_EQ(shown("Lusid"), "1007190002");
    // An ID that is not in the ten-digit form shows nothing.
    field("Eusid")->setText("100719000");
    // The previous patron is still shown at this point, so the empty label also proves that a
    // refused ID clears old details.
    QTest::keyClick(field("Eusid"), Qt::Key_Return);
    EXPECT_TRUE(shown("Lusname").isEmpty());

    field("Eusid")->setText("3007000001");
    QTest::keyClick(field("Eusid"), Qt::Key_Return);
    EXPECT_EQ(shown("Lusadrs"), "さくら市１－２");
    EXPECT_EQ(shown("Lusrenraku"), "0120");
    // Clears the details and the entry fields but, unlike the menu item, is not expected to close
    // the panel.
    Q_EMIT child<patrons::ClickLabel>("Luskenagain")->clicked();
    EXPECT_TRUE(shown("Lusadrs").isEmpty());
    EXPECT_TRUE(field("Eusid")->text().isEmpty());

    // The menu item closes the panel again, emptied.
    field("Eusname")->setText("山田");
    child<QAction>("N27")->trigger();
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_TRUE(field("Eusname")->text().isEmpty());
}

TEST_F(SearchPanelTest, WithoutAnIndexTheSearchSaysSoAndThePanelCloses)
{
    start();
    child<QAction>("N27")->trigger();
    searchName("山田");
    // Comparing the whole list of texts also proves that the message comes exactly once.
    EXPECT_EQ(user.texts(), QStringList{patrons::IndexMissingText});
    EXPECT_TRUE(panel()->isHidden());
}

TEST_F(SearchPanelTest, NameDisplaySwitchFlipsBetweenEnteredAndStandardNames)
{
    start();
    child<QAction>("N33")->trigger();
    open("S19");
    auto* label = child<patrons::ClickLabel>("Lizitaimode");
    EXPECT_FALSE(label->isHidden());
    // The label offers the other form: while entered names are shown it reads 氏名を標準字体で表示, and the
    // other way round. Row 0 is written alike in both forms and must not change.
    form->listPanel()->LizitaimodeClick();
    EXPECT_EQ(label->text(), "氏名を標準字体で表示");
    EXPECT_EQ(cell(1, patrons::ColName), "髙橋　花子");
    EXPECT_EQ(cell(0, patrons::ColName), "青木　一郎／アオキ　イチロウ");
    form->listPanel()->LizitaimodeClick();
    EXPECT_EQ(label->text(), "氏名を異字体で表示");
    EXPECT_EQ(cell(1, patrons::ColName), "高橋　花子");
}

} // namespace

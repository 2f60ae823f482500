/*
 * Drives the class-name editor panel through its click and key handlers and checks the buttons,
 * the messages and the bytes of KUMI.csv. Edits gather in the LBclass list; BsaveClassClick writes
 * them to the file and rebuilds the main panel's LBclassname list. Closing without a save leaves
 * both the file and LBclassname alone. Both tests reach the panel through open(), which passes the
 * start panel first.
 */
#include "classupdate/forms/class_name_editor.h"
#include "tests/support/classupdate_window_fixture.h"

using classupdate::ClassNameEditor;

namespace {
const QString kKumi = QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv");
} // namespace

class ClassNameEditorTest : public testsupport::ClassUpdateFormTest
{
protected:
    // A test that needs its own KUMI.csv must write it before this call, because the editor's list
    // is already filled when it returns.
    ClassNameEditor& open()
    {
        startAndContinue();
        form->BsetclassClick();
        return *form->classNameEditor();
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
};

TEST_F(ClassNameEditorTest, EditAddAndSaveRebuildTheClassList)
{
    // A byte that a decode and encode would change stays as it is in lines not edited.
    tree.writeBytes(kKumi, "1," + testsupport::iconvCp932("さくら組") + "\r\n2,\xED\x40\r\n3," +
                               testsupport::iconvCp932("Ａ") + "\r\n");
    ClassNameEditor& editor = open();
    EXPECT_TRUE(shown("Pclassname2"));
    EXPECT_EQ(items("LBclass").size(), 3);
    EXPECT_FALSE(enabled("BdelSelClass"));
    EXPECT_FALSE(enabled("BkousinClass"));
    EXPECT_FALSE(enabled("BsaveClass"));

    editor.LBclassClick(0);
    EXPECT_EQ(edit("EclassNum")->text(), "1");
    EXPECT_EQ(edit("EclassName")->text(), "さくら組");
    EXPECT_EQ(editor.editedLine(), 0);
    EXPECT_TRUE(enabled("BdelSelClass"));
    edit("EclassName")->setText("もも組");
    editor.EclassNameKeyPress(Qt::Key_Return);
    EXPECT_TRUE(enabled("BkousinClass"));
    editor.BkousinClassClick();
    EXPECT_EQ(items("LBclass").value(0), "1,もも組");
    // -1 stands for no chosen line, since 0 is the first line of the list.
    EXPECT_EQ(editor.editedLine(), -1);
    EXPECT_TRUE(edit("EclassNum")->text().isEmpty());
    EXPECT_FALSE(enabled("BkousinClass"));
    EXPECT_FALSE(enabled("BdelSelClass"));
    EXPECT_TRUE(enabled("BsaveClass"));

    // A number above 20 is refused on Enter, but the update button takes it.
    editor.BaddClassClick();
    edit("EclassNum")->setText("25");
    editor.EclassNumKeyPress(Qt::Key_Return);
    EXPECT_EQ(user.texts(), QStringList{"1～20の値を入力して下さい。"});
    EXPECT_FALSE(enabled("BkousinClass"));
    edit("EclassName")->setText("ほし組");
    editor.EclassNameKeyPress(Qt::Key_Return);
    editor.BkousinClassClick();
    // The list held three classes, so the added one lands at index 3, after the existing lines.
    EXPECT_EQ(items("LBclass").value(3), "25,ほし組");

    editor.BsaveClassClick();
    EXPECT_EQ(user.texts().last(), "クラスデータを更新しました。");
    EXPECT_FALSE(shown("Pclassname2"));
    EXPECT_FALSE(enabled("BsaveClass"));
    EXPECT_EQ(tree.readBytes(kKumi), "1," + testsupport::iconvCp932("もも組") + "\r\n2,\xED\x40\r\n3," +
                                         testsupport::iconvCp932("Ａ") + "\r\n25," +
                                         testsupport::iconvCp932("ほし組") + "\r\n");
    // Class 25 is in the file but outside 1 to 20, so the main panel leaves it out and shows
    // LclfileErr instead.
    EXPECT_EQ(items("LBclassname"), (QStringList{"1:もも組", "2:纊", "3:Ａ"}));
    EXPECT_TRUE(shown("LclfileErr"));
}

TEST_F(ClassNameEditorTest, MissingValuesDeletionCancelAndClosingWithoutSaving)
{
    ClassNameEditor& editor = open();
    struct Case
    {
        const char* number;
        const char* name;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "ほし組", "組番号が未入力です！", "EclassNum"},
        {"4", "", "クラス名が未入力です！", "EclassName"},
    };
    for (const Case& c : cases) {
        editor.BaddClassClick();
        edit("EclassNum")->setText(c.number);
        edit("EclassName")->setText(c.name);
        editor.BkousinClassClick();
        EXPECT_EQ(user.texts().last(), c.message);
        // A refused update adds nothing: the sample's three classes remain.
        EXPECT_EQ(items("LBclass").size(), 3) << c.message;
    }

    editor.LBclassClick(1);
    editor.BcanClassClick();
    EXPECT_EQ(editor.editedLine(), -1);
    EXPECT_TRUE(edit("EclassName")->text().isEmpty());
    EXPECT_FALSE(enabled("BdelSelClass"));

    editor.LBclassClick(1);
    editor.BdelSelClassClick();
    EXPECT_EQ(items("LBclass"), (QStringList{"1,さくら組", "3,Ａ"}));
    EXPECT_TRUE(enabled("BsaveClass"));

    // Read after the deletion, so the comparison below covers the close alone.
    const QByteArray before = tree.readBytes(kKumi);
    editor.LclosePclassClick();
    EXPECT_FALSE(shown("Pclassname2"));
    EXPECT_FALSE(enabled("BsaveClass"));
    EXPECT_EQ(tree.readBytes(kKumi), before);
    // The unsaved deletion stays in the list until the next save.
    form->BsetclassClick();
    // The editor's list lacks class 2 while the main panel still shows it, because that list
    // follows the saved file.
    EXPECT_EQ(items("LBclass"), (QStringList{"1,さくら組", "3,Ａ"}));
    EXPECT_EQ(items("LBclassname"), (QStringList{"1:さくら組", "2:ひまわり組", "3:Ａ"}));
}

/*
 * Checks how ConvertClassLine turns the key-5 line of a pupil's file into the form number:name,
 * both in the single check and in the bulk run. Each row of a table is written to a file, loaded,
 * converted and compared in both modes: the lines, the result, the failure list, the result text
 * and the bytes on disk. The names come from the class list the fixture loads, where number 3
 * stands for two classes. The other tests cover the lookups and a save that fails.
 */
#include "classupdate/class_conversion.h"
#include "tests/classupdate/fixture.h"

using namespace classupdate;

namespace {

const QString kPath = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\1005190001");

// Writes the texts to disk and loads them back, so the file and the lines in memory start out
// equal and the file can be compared after the conversion.
TextLines linesOf(testsupport::TempTree& tree, const QStringList& texts)
{
    tree.writeCp932(kPath, texts);
    TextLines lines;
    EXPECT_EQ(lines.load(tree.host(kPath)), TextLines::Status::Ok);
    return lines;
}

} // namespace

class ConvertClassLineTest : public testsupport::ClassUpdateTest
{
};

TEST_F(ConvertClassLineTest, EveryFormOfTheClassLine)
{
    // 5,3 becomes 5,3:Ａ because the first entry of a number wins, while 5,Ｂ finds its own entry
    // and becomes 5,3:Ｂ. 5,03 is read as the number 3 and loses its zero. An empty value ends the
    // search, so a 5,3 after it stays as it is; a line already in the new form does not end it, so
    // 5,1 after 5,3:Ａ is still converted.
    struct Case
    {
        const char* name;
        QStringList lines;
        ConversionResult result;
        QStringList after; // the lines after the check
        // Begins with the comma because it is joined to the pupil's number: ",no_name" gives the
        // entry 1005190001,no_name.
        QString failure;   // added to the failure list ("" none)
        // Can be set together with Converted: a new line followed by an old one leaves the text
        // for the new line in place.
        QString label;     // the single check's result text ("" none)
    } cases[] = {
        {"number only",
         {"0,1", "4,2", "5,3", "6,1"},
         ConversionResult::Converted,
         {"0,1", "4,2", "5,3:Ａ", "6,1"},
         "",
         ""},
        {"number with a leading zero", {"5,03"}, ConversionResult::Converted, {"5,3:Ａ"}, "", ""},
        {"number followed by text", {"5,3組,x"}, ConversionResult::Converted, {"5,3:Ａ"}, "", ""},
        {"number after a blank", {"5, 1"}, ConversionResult::Converted, {"5,1:さくら組"}, "", ""},
        {"name only", {"5,Ａ"}, ConversionResult::Converted, {"5,3:Ａ"}, "", ""},
        {"name of the second entry of a number", {"5,Ｂ"}, ConversionResult::Converted, {"5,3:Ｂ"}, "", ""},
        {"empty lines passed over", {"", "5,20"}, ConversionResult::Converted, {"", "5,20:にじ組"}, "", ""},
        {"already new",
         {"5,3:Ａ", "6,1"},
         ConversionResult::NotConverted,
         {"5,3:Ａ", "6,1"},
         "",
         AlreadyNewText},
        {"already new, then an old line",
         {"5,3:Ａ", "5,1"},
         ConversionResult::Converted,
         {"5,3:Ａ", "5,1:さくら組"},
         "",
         AlreadyNewText},
        {"unknown number",
         {"5,9"},
         ConversionResult::NotConverted,
         {"5,9"},
         ",no_name",
         "クラス名を取得できませんでした。"},
        {"unknown name",
         {"5,Ｚ"},
         ConversionResult::NotConverted,
         {"5,Ｚ"},
         ",no_num",
         "組番号を取得できませんでした。"},
        {"name followed by a blank",
         {"5,Ａ "},
         ConversionResult::NotConverted,
         {"5,Ａ "},
         ",no_num",
         "組番号を取得できませんでした。"},
        {"negative number", {"5,-1"}, ConversionResult::NotConverted, {"5,-1"}, "", ""},
        {"colon without a number", {"5,:Ａ"}, ConversionResult::NotConverted, {"5,:Ａ"}, "", ""},
        {"empty value",
         {"5,", "5,3"},
         ConversionResult::NotConverted,
         {"5,", "5,3"},
         ",no_data_1",
         "組データが不正です。"},
        {"no class line",
         {"0,1", "4,2", "6,1"},
         ConversionResult::NoClassLine,
         {"0,1", "4,2", "6,1"},
         ",no_data_0",
         "利用者データに「組情報」が不在です。"},
        {"a key-15 line is no class line",
         {"15,3", " 5,3"},
         ConversionResult::NoClassLine,
         {"15,3", " 5,3"},
         ",no_data_0",
         "利用者データに「組情報」が不在です。"},
    };
    for (const Case& c : cases) {
        // The file is written anew for each mode, so nothing saved in one round reaches the next.
        for (int mode : {SingleCheck, BulkRun}) {
            // The expected bytes are built from the texts, with CR LF after each line including
            // the last; the file must still hold them when nothing is saved.
            const QByteArray before = testsupport::iconvCp932(c.lines.join("\r\n") + "\r\n");
            TextLines lines = linesOf(tree, c.lines);
            // Starts with another pupil's entry to show that failures are appended and earlier
            // ones stay.
            QStringList failures{"1005190000,no_name"};
            QString label;
            const ConversionResult r =
                ConvertClassLine(mode, kPath, "1005190001", lines, ConversionContext{&failures, &label});
            EXPECT_EQ(r, c.result) << c.name << " mode " << mode;
            EXPECT_EQ(lines.texts(), c.after) << c.name << " mode " << mode;
            QStringList expected{"1005190000,no_name"};
            if (!c.failure.isEmpty()) expected << "1005190001" + c.failure;
            EXPECT_EQ(failures, expected) << c.name << " mode " << mode;
            // A bulk run leaves the text empty even though it is given a place for it.
            EXPECT_EQ(label, mode == SingleCheck ? c.label : QString()) << c.name << " mode " << mode;
            // Only a bulk run saves, and only what it converted.
            const bool saved = mode == BulkRun && c.result == ConversionResult::Converted;
            EXPECT_EQ(tree.readBytes(kPath),
                      saved ? testsupport::iconvCp932(c.after.join("\r\n") + "\r\n") : before)
                << c.name << " mode " << mode;
        }
    }
}

TEST_F(ConvertClassLineTest, ReasonTextsAndNameLookup)
{
    EXPECT_EQ(ReasonText(ReasonNoClassLine), "利用者データに「組情報」が不在です。");
    EXPECT_EQ(ReasonText(ReasonEmptyValue), "組データが不正です。");
    EXPECT_EQ(ReasonText(ReasonNoName), "クラス名を取得できませんでした。");
    EXPECT_EQ(ReasonText(ReasonNoNumber), "組番号を取得できませんでした。");
    EXPECT_EQ(ReasonText(ReasonNotSaved), QString());
    EXPECT_EQ(ClassLabelByName("Ａ"), "3:Ａ");
    EXPECT_EQ(ClassLabelByName("さくら"), QString()); // the whole name, exactly
    EXPECT_EQ(ClassLabelByName(""), QString());
    EXPECT_EQ(foundation::ClassLabelByNumber(3), "3:Ａ"); // the first entry of a number
    // The fixture's list has only the numbers 1, 3 and 20.
    EXPECT_EQ(foundation::ClassLabelByNumber(2), QString());
}

TEST_F(ConvertClassLineTest, ABulkRunThatCannotSaveLeavesTheFileAndListsIt)
{
    TextLines lines = linesOf(tree, {"0,1", "5,3"});
    const QByteArray before = tree.readBytes(kPath);
    testsupport::FailingReplaceFile failing;
    // With each rename refused, the new content cannot take the place of the old file.
    failing.ops().rename = [](const char*, const char*) { return EACCES; };
    QStringList failures;
    // The line itself can be converted, so the result NotSaved comes from the save alone; it is
    // reported in the failure list, and no place for a result text is passed.
    EXPECT_EQ(ConvertClassLine(BulkRun, kPath, "1005190001", lines, ConversionContext{&failures, nullptr}),
              ConversionResult::NotSaved);
    EXPECT_EQ(failures, QStringList{"1005190001,write_error"});
    EXPECT_EQ(tree.readBytes(kPath), before);
}

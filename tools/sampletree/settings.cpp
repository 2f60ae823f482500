// Settings files of a school that has set the suite up: one terminal, locking on automatic,
// ten-digit patron barcodes, class names in use.
#include "tools/sampletree/sample_tree.h"

namespace sampletree {

bool writeSettings(TreeWriter& tree)
{
    const Options& o = tree.options();
    bool ok = true;
    auto put = [&](const char* path, const QStringList& lines) {
        ok = tree.writeCp932(QString::fromUtf8(path), lines) && ok;
    };

    // Key 0 is the clock's own copy of the terminal number.
    put("C:\\LV41LENV\\wtanmatu.txt", {QStringLiteral("0,%1").arg(o.terminalNumber),
                                       QStringLiteral("1,%1").arg(o.terminalNumber), "4,0", "9,1"});
    put("\\WDORVAGYO\\LVI\\wsysenv41.txt",
        {"3,2,5",
         // book barcode: mode, digits, type part, library part, registration-number part
         "4,0,6,0,0,0,0,1,6",
         // patron barcode: mode 0 (10 digits), kind 1+1, id -, library 2+3, year 5+2, number 7+4
         "5,0,10,1,1,0,0,2,3,5,2,7,4", "7,0", "9,0", "10,0"});
    put("\\WDORVAGYO\\LVI\\school41.txt",
        {QStringLiteral("1,%1").arg(o.schoolNumber), QStringLiteral("2,%1").arg(o.schoolName),
         QStringLiteral("3,%1").arg(o.highestGrade), QStringLiteral("4,%1").arg(o.classes),
         QStringLiteral("5,%1").arg(o.seats), "9,4101"});
    put("\\WDORVAGYO\\LVI\\KASIENV41.txt", {"18,1", "19,1"});
    {
        QStringList kumi;
        for (int c = 1; c <= o.classes && c <= kClassNameCount; ++c)
            kumi << QStringLiteral("%1,%2").arg(c).arg(className(c));
        put("\\WDORVAGYO\\LVI\\KUMI.csv", kumi);
    }
    put("\\WDORVAGYO\\LVI\\logenv41.txt", {"1,1", "33,0,111111111,3", "31,0,11111111,3", "22,0,111111111,2",
                                           "27,0,111111111,3", "55,0,111111111,3"});
    put("\\WDORVAGYO\\LVI\\SIRYOU.csv", {"0,一般図書", "1,絵本", "2,紙芝居", "3,雑誌", "4,視聴覚資料"});
    put("\\WDORVAGYO\\LVI\\HIMOKU.csv", {"0,未設定", "1,公費", "2,寄贈", "3,PTA", "4,学級費"});
    put("\\WDORVAGYO\\LVI\\SYUBETU.csv", {"0,一般", "1,参考図書", "2,郷土資料"});
    put("\\WDORVAGYO\\LVI\\BETU.csv", {"0,なし", "1,大型本", "2,文庫"});
    put("\\WDORVAGYO\\LVI\\MISE.csv", {"1,さくら書店", "2,ひかり堂", "3,図書館流通"});
    put("\\WDORVAGYO\\LVI\\KYOUKA.csv",
        {"1,国語", "2,社会", "3,算数", "4,理科", "5,音楽", "6,図画工作", "7,家庭", "8,体育", "9,外国語"});
    put("\\WDORVAGYO\\LVI\\TANA.csv", {"1,開架Ａ", "2,開架Ｂ", "3,書庫"});
    put("\\LV41\\Menu\\lv41bldlist.txt", {"33,40", "31,48", "22,26", "27,28", "55,18"});
    for (const char* folder :
         {"\\WDORVAGYO\\HAITA41", "\\WDORVAGYO\\LVLGS41", "\\WDORVAGYO\\KIDOU41", "\\WDORVAGYO\\KASIDASI",
          "\\WDORVADAT", "\\LV41\\Bin", "C:\\LV41TMP", "C:\\LV4FPTMP", "C:\\LV4tmp"})
        ok = tree.makeFolder(QString::fromUtf8(folder)) && ok;
    return ok;
}

} // namespace sampletree

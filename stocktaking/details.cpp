/*
 * Turns the files of a work medium into the texts of the details dialog and its report. The code
 * lists are loaded first, because DetailRows names a code by using it as an index into its list.
 * FillDetailGrid reads a block and hands it to DetailRows; ExtractRows filters the finished texts,
 * and detailReportLines joins them with commas. Data passes through arguments and results, with no
 * state kept here between calls. Failed reads come back as status values or as empty cells.
 */
#include "stocktaking/details.h"

#include "foundation/prompter.h"
#include "holdings/registration.h"
#include "platform/commatext.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "stocktaking/results.h"
#include "stocktaking_run/run_core.h"

namespace stocktaking {

using stocktaking_run::StocktakeRecord;

namespace {

void message(const QString& text)
{
    foundation::Prompter::current().showMessage(text);
}

QStringList texts(std::initializer_list<const char16_t*> items)
{
    QStringList list;
    for (const char16_t* t : items)
        list << QString::fromUtf16(t);
    return list;
}

// The given first entry takes index 0, so the first line of the file is reached by code 1. The
// list is cleared before the read, which leaves it empty when the file is missing.
[[nodiscard]] CodeListLoad loadLines(const QString& fileName, const QString& first, QStringList& list)
{
    list.clear();
    QStringList lines;
    const QString path = platform::resolvePath(QStringLiteral("\\WDORVAGYO\\LVI\\") + fileName);
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok)
        return CodeListLoad::Missing;
    list << first << lines;
    return CodeListLoad::Loaded;
}

// The entry of a value, or the list's default entry for a value outside it; empty for an empty list.
QString entry(const QStringList& list, int value, int fallback)
{
    if (list.isEmpty()) return QString();
    if (value < 0 || value >= list.size()) value = fallback;
    // The fallback is checked too, since a short list may not reach it: fallback 10 in a list of
    // three entries gives an empty text.
    return value < list.size() ? list[value] : QString();
}

// Commas separate the columns of a report line, so one inside a cell would shift the columns after
// it. "1,登録" is written as "1:登録".
QString reportCell(QString cell)
{
    return cell.replace(QLatin1Char(','), QLatin1Char(':')).replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

DetailLists fixedDetailLists()
{
    // For the lists that DetailRows looks up, the position of an entry is the stored code, so
    // entries must keep their order: biblioRead 2 picks "2,除籍". The same texts serve as extraction
    // criteria, which are compared exactly with the cells.
    DetailLists l;
    l[ListTouroku] = texts({u"未登録", u"1,登録", u"2,除籍", u"3,不明", u"4,破棄・廃棄"});
    l[ListKari] = texts({u"0,通常", u"仮登録"});
    l[ListBunrui] = texts({u"0,総記", u"1,哲学", u"2,歴史", u"3,社会", u"4,自然", u"5,技術", u"6,産業",
                           u"7,芸術", u"8,言語", u"9,文学", u"10,不明"});
    l[ListSyozoku] = texts({u"0a:開架", u"0b:閉架"});
    l[ListYoyaku] = texts({u"0,なし", u"1,あり", u"2,保留"});
    l[ListKasi] = texts({u"0,未貸出", u"1,貸出中", u"2,予約あり", u"3,予約保留"});
    l[ListSyozou] = texts({u"0,非公開", u"1,表示", u"2,閲覧", u"3,貸出"});
    l[ListTenken] = texts({u"未点検", u"点検済", u"点検異状"});
    return l;
}

CodeListLoad LoadCodeList(DetailLists& lists)
{
    CodeListLoad r = CodeListLoad::Loaded;
    // One missing file makes the whole result Missing, but the remaining lists are still loaded.
    auto load = [&r](const QString& fileName, const QString& first, QStringList& list) {
        if (loadLines(fileName, first, list) != CodeListLoad::Loaded) r = CodeListLoad::Missing;
    };
    load(QStringLiteral("HIMOKU.csv"), QStringLiteral("0:不明"), lists[ListHimoku]);
    load(QStringLiteral("SIRYOU.csv"), QStringLiteral("0:不明"), lists[ListSiryou]);
    load(QStringLiteral("SYUBETU.csv"), QStringLiteral("0:不明"), lists[ListUsyubetu]);
    load(QStringLiteral("BETU.csv"), QStringLiteral("0:未設定"), lists[ListBetu]);
    return r;
}

CodeListLoad LoadLocationList(DetailLists& lists)
{
    QStringList loaded;
    // The empty first entry is a placeholder that mid(1) drops again. Loading into a separate list
    // keeps the two fixed entries in place whether or not the file is found, so the file's lines
    // start at index 2, as locationOf counts them.
    const CodeListLoad r = loadLines(QStringLiteral("KYOUKA.csv"), QString(), loaded);
    lists[ListSyozoku] = texts({u"0a:開架", u"0b:閉架"});
    if (r == CodeListLoad::Loaded) lists[ListSyozoku] << loaded.mid(1);
    return r;
}

DetailRow detailHeadings()
{
    const char16_t* h[kDetailColumns] = {
        u"番号",   u"登録番号", u"点検結果", u"zfn",  u"zdn",    u"登録状況", u"仮登録", u"分類区分",
        u"出版年", u"資料種別", u"受入区分", u"費目", u"受入年", u"月",       u"所属",   u"別置",
        u"複本GR", u"複番号",   u"所蔵設定", u"送信", u"除籍",   u"貸出",     u"予約"};
    DetailRow row;
    for (int c = 0; c < kDetailColumns; ++c)
        row[size_t(c)] = QString::fromUtf16(h[c]);
    return row;
}

QList<DetailRow> DetailRows(const stocktaking_run::StocktakeBlock& block, int k, const DetailLists& l)
{
    QList<DetailRow> rows;
    rows.reserve(stocktaking_run::kRecordsPerBlock);
    for (int s = 0; s < stocktaking_run::kRecordsPerBlock; ++s) {
        const StocktakeRecord& r = block[size_t(s)];
        DetailRow row;
        row[0] = QString::number(s + 1);
        // Results 1 and 2 count as registered. Other slots get their number and the one text in
        // column 5; their empty column 1 is what later ends the report and makes a click on them
        // do nothing.
        if (r.biblioRead != 1 && r.biblioRead != 2) {
            row[5] = QStringLiteral("未登録");
            rows << row;
            continue;
        }
        row[1] = QString::number(holdings::numberAt(k, s));
        row[2] = r.checked > 0 ? QStringLiteral("点検済") : QStringLiteral("未点検");
        row[5] = entry(l[ListTouroku], r.biblioRead, 1);
        // The list has two entries, so codes 2 and 3 show the text, while 0 and 1 leave the cell
        // empty.
        if (r.provisional >= l[ListKari].size()) row[6] = QStringLiteral("仮登録");
        // An unknown division falls back to entry 10, "10,不明", where the other lookups below use
        // entry 0.
        row[7] = entry(l[ListBunrui], r.classDivision, 10);
        row[8] = QString::number(r.publicationYear);
        row[9] = entry(l[ListSiryou], r.materialType, 0);
        row[10] = entry(l[ListUsyubetu], r.acquisitionKind, 0);
        row[11] = entry(l[ListHimoku], r.expenseItem, 0);
        row[12] = QString::number(r.receiptYear);
        row[13] = QString::number(r.receiptMonth);
        row[14] = entry(l[ListSyozoku], r.location, 0);
        row[15] = entry(l[ListBetu], r.separatePlacement, 0);
        row[16] = QString::number(r.duplicateGroup);
        row[17] = QString::number(r.copyNumber);
        // The tens digit selects the entry: level 30 gives 3, "3,貸出", and a level below 10 gives
        // entry 0.
        row[18] = entry(l[ListSyozou], r.publicationLevel / 10, 0);
        row[19] = QString::number(r.sentFlag);
        row[20] = r.itemState == 1   ? QStringLiteral("1,除籍")
                  : r.itemState == 2 ? QStringLiteral("2,不明")
                                     : QStringLiteral("0,通常");
        row[21] = entry(l[ListKasi], r.lendingFlag, 0);
        row[22] = entry(l[ListYoyaku], r.reservationFlag, 0);
        rows << row;
    }
    return rows;
}

QList<DetailRow> FillDetailGrid(QChar drive, int k, const DetailLists& lists)
{
    stocktaking_run::StocktakeBlock block;
    stocktaking_run::RunCore core(stocktaking_run::RunVariant::Management);
    // A failed read still yields a full set of numbered rows, so the grid keeps its shape. With
    // column 1 empty in each of them, a report of such a block has its headings but no data rows.
    if (core.ReadStocktakeBlock(drive, k, block) != stocktaking_run::BlockRead::Read) {
        QList<DetailRow> rows(stocktaking_run::kRecordsPerBlock);
        for (int s = 0; s < rows.size(); ++s)
            rows[s][0] = QString::number(s + 1);
        return rows;
    }
    return DetailRows(block, k, lists);
}

// Each line is a key followed by its values, in any order; a repeated key overwrites the earlier
// value. Fields whose line is absent or too short keep what the caller passed in, so pass a fresh
// header.
bool ReadDetailHeader(QChar drive, DetailHeader& h)
{
    stocktaking_run::MediumLines lines;
    const QString path = stocktaking_run::mediumHostPath(drive, stocktaking_run::kHeaderFile);
    if (path.isEmpty() || stocktaking_run::readMediumLines(path, lines) != stocktaking_run::LinesRead::Read) {
        message(QStringLiteral("tenkenbase.txt ファイルが見つかりません！"));
        return false;
    }
    for (const QString& line : lines.text) {
        if (line.isEmpty()) continue;
        const QStringList f = platform::splitCommaText(line);
        if (f.size() < 2) continue;
        const QString& key = f[0];
        if (key == QLatin1String("0")) h.creationDate = f[1];
        if (key == QLatin1String("1") && f.size() >= 3) {
            h.schoolNumber = f[1];
            h.schoolName = f[2];
        }
        if (key == QLatin1String("3") && f.size() >= 3) {
            h.startNumber = f[1];
            h.endNumber = f[2];
        }
        if (key == QLatin1String("5") && f.size() >= 3) h.itemsToCheck = f[1];
        if (key == QLatin1String("10")) h.lastRun = f[1];
    }
    return true;
}

BlockListRead ReadDetailBlockList(QChar drive, QStringList& entries)
{
    return ReadBlockList(drive, entries, QStringLiteral("tenkenentory.txt ファイルが見つかりません！"));
}

// Fields are cut to fixed lengths, and a repeated tag replaces the earlier value. The result
// reports on the title alone: without "$T" it is -1, yet the other fields found are still filled.
// An empty "$T" counts as found.
int ShowTitleDetail(QStringView recordText, TitleDetail& d)
{
    d = TitleDetail();
    bool title = false;
    for (const QString& e : platform::splitCommaText(recordText)) {
        const QStringView tag = QStringView(e).left(2);
        const QStringView value = QStringView(e).mid(2);
        if (tag == u"$T") {
            d.title = value.left(50).toString();
            title = true;
        } else if (tag == u"$b") {
            d.classNumber = value.left(6).toString();
        } else if (tag == u"$i") {
            d.isbn = value.left(13).toString();
        } else if (tag == u"$L") {
            d.nationalNumber = value.left(10).toString();
        } else if (tag == u"$Q") {
            d.recordId = value.left(10).toString();
        }
    }
    return title ? 0 : -1;
}

// The criteria are joined by "and", the columns within one criterion by "or". With all criteria
// empty, each row is taken, unregistered ones included.
QList<DetailRow> ExtractRows(const QList<DetailRow>& rows,
                             const std::array<QString, DetailListCount>& criteria)
{
    QList<DetailRow> taken;
    for (const DetailRow& row : rows) {
        bool all = true;
        for (const QString& c : criteria) {
            if (c.isEmpty()) continue;
            bool any = false;
            // Starting at column 2 keeps the row number and the registration number out of the
            // comparison.
            for (int col = 2; col < kDetailColumns && !any; ++col)
                any = row[size_t(col)] == c;
            if (!any) {
                all = false;
                break;
            }
        }
        if (!all) continue;
        // The number changes in a copy, so the caller's rows keep their slot numbers. The size is
        // read before the append, which makes the first match number 1.
        DetailRow copy = row;
        copy[0] = QString::number(taken.size() + 1);
        taken << copy;
    }
    return taken;
}

QStringList detailReportLines(const DetailReport& r, int mode, bool preview)
{
    QStringList lines;
    // Modes 0 and 1 differ in nothing here; the second figure of this line comes from the preview
    // argument.
    if (mode == 0 || mode == 1) lines << (preview ? QStringLiteral("1,1") : QStringLiteral("1,0"));
    // The + operators bind tighter than <<, so creation date and last run end up on one line. Six
    // lines are added here: three with text, each followed by one of two spaces.
    lines << QStringLiteral("蔵書点検データ詳細,") + r.date << QStringLiteral("  ")
          << QStringLiteral("作業ファイル作成日：,") + r.creationDate + QStringLiteral(",最終点検日時：,") +
                 r.lastRun
          << QStringLiteral("  ") << QStringLiteral("点検データファイル名,") + r.blockEntry
          << QStringLiteral("  ");
    // The headings go through the same loop as the data. Their column 1 holds "登録番号", so the test
    // for an empty number does not stop at them.
    QList<DetailRow> all{detailHeadings()};
    all << r.rows;
    // The report ends at the first row without a registration number.
    for (const DetailRow& row : all) {
        if (row[1].isEmpty()) break;
        QString line = row[0];
        for (int c = 1; c < kDetailColumns; ++c)
            line += QLatin1Char(',') + reportCell(row[size_t(c)]);
        lines << line;
    }
    return lines;
}

ReportWrite WriteDetailReport(const QString& hostPath, const DetailReport& report, int mode, bool preview)
{
    return writeReportFile(hostPath, detailReportLines(report, mode, preview));
}

} // namespace stocktaking

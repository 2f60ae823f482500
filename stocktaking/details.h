#pragma once
// What the details dialog shows of a work medium, apart from its widgets: the header values, the
// block list, one block as 1000 rows of 23 columns with its codes named through the code lists,
// the title of a holding, the extraction of rows by up to twelve criteria, and the detail report.
//
// A criterion matches a row when any of its columns 2 to 22 holds the criterion's text exactly; the
// report ends at the first row without a registration number; "仮登録" stands for the codes from
// the number of entries of its list up. The dialog reads every file of a medium on the one letter
// of its own drive box.
#include "stocktaking/report_file.h"
#include "stocktaking_run/medium_files.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace stocktaking {

// The criterion lists in their order; each list's entries as the dialog shows them.
enum DetailList {
    ListTouroku = 0, // 登録状態
    ListKari,        // 仮登録
    ListSiryou,      // 資料種別 (SIRYOU.csv)
    ListUsyubetu,    // 受入区分 (SYUBETU.csv)
    ListHimoku,      // 費目 (HIMOKU.csv)
    ListBunrui,      // 分類区分
    ListBetu,        // 別置 (BETU.csv)
    ListSyozoku,     // 開架・閉架・教科 (KYOUKA.csv)
    ListYoyaku,      // 予約状態
    ListKasi,        // 貸出状態
    ListSyozou,      // WEB所蔵設定
    ListTenken,      // 点検結果
    DetailListCount
};
using DetailLists = std::array<QStringList, DetailListCount>;
// The fixed lists, the code lists empty.
DetailLists fixedDetailLists();
enum class CodeListLoad { Loaded = 0, Missing = -1 };
// HIMOKU.csv, SIRYOU.csv, SYUBETU.csv and BETU.csv of \WDORVAGYO\LVI, each as its first entry
// and the file's lines unchanged: Missing when a file is missing (that list stays empty).
[[nodiscard]] CodeListLoad LoadCodeList(DetailLists& lists);
// "0a:開架", "0b:閉架" and the lines of KYOUKA.csv: Missing without the file (the two entries).
[[nodiscard]] CodeListLoad LoadLocationList(DetailLists& lists);

constexpr int kDetailColumns = 23;
using DetailRow = std::array<QString, kDetailColumns>;
// Row 0 of both grids.
DetailRow detailHeadings();
// The 1000 rows of block k (row r - 1 for slot r - 1), column 0 the row number; a slot not
// registered shows only "未登録" in column 5.
QList<DetailRow> DetailRows(const stocktaking_run::StocktakeBlock& block, int k, const DetailLists& lists);
// FillDetailGrid: the rows of block k of `drive`; empty rows (with their numbers) when it cannot be
// read.
QList<DetailRow> FillDetailGrid(QChar drive, int k, const DetailLists& lists);

struct DetailHeader
{
    QString creationDate, lastRun, startNumber, endNumber, itemsToCheck, schoolNumber, schoolName;
    QString schoolText() const { return schoolNumber + QLatin1Char(':') + schoolName; }
};
// The header of the medium: false when there is none (message "tenkenbase.txt
// ファイルが見つかりません！").
[[nodiscard]] bool ReadDetailHeader(QChar drive, DetailHeader& header);
// The block list entries "<k>,TENKEN4.<k>": NoFile with "tenkenentory.txt ファイルが見つかりません！",
// Empty with "指定したドライブに、点検ファイルが見つかりません！".
using stocktaking_run::BlockListRead;
[[nodiscard]] BlockListRead ReadDetailBlockList(QChar drive, QStringList& entries);

struct TitleDetail
{
    QString title, classNumber, isbn, nationalNumber, recordId;
};
// ShowTitleDetail: 0 when a title element was found, else -1.
int ShowTitleDetail(QStringView recordText, TitleDetail& detail);

// The rows matching every non-empty criterion (texts in list order), renumbered from 1 in column 0.
QList<DetailRow> ExtractRows(const QList<DetailRow>& rows,
                             const std::array<QString, DetailListCount>& criteria);

// The detail report: print data (mode 0 or 1, with the line "1,<preview>") or a CSV file (any other
// mode); rows are the 1000 rows of the grid.
struct DetailReport
{
    QString date, creationDate, lastRun, blockEntry;
    QList<DetailRow> rows;
};
QStringList detailReportLines(const DetailReport& report, int mode, bool preview);
// Deletes the file and writes the report: Written when the file exists afterwards.
[[nodiscard]] ReportWrite WriteDetailReport(const QString& hostPath, const DetailReport& report, int mode,
                                            bool preview);

} // namespace stocktaking

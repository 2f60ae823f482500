#pragma once
// The print data and user files of the lending program's lists, written from plain row data: the
// loan and overdue list, the per-patron list (or its overdue reminders) and the reminder letters of
// the ticked loans. Code page 932, CR LF after every line, fields joined by commas and never
// quoted; the target is deleted first and the whole text written at once through replaceFile, so a
// failed write leaves no file and gives ReportWrite::NotWritten (-1: the print route then opens no
// template).
//
// Free text of a record (titles, classifications) never adds fields: commas are taken out of every
// cell, and an item cell of the per-patron list is split only at its first and its last slash.
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/patron_grid.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

// CleanReportText: mode 0 deletes every comma; mode 1 turns every comma directly before a slash
// into a slash; any other mode returns the text unchanged.
QString CleanReportText(const QString& text, int mode);

// What the loan list prints besides the rows.
struct ListReportInput
{
    const LoanStore* store = nullptr;
    const LoanGrid* grid = nullptr;
    QString dateText;                                       // "2019/7/3"
    QString yearLoans, itemsLent, reservations;             // Lnkasinum, Lckasinum, Lcyoyakunum
    QString originText, patronText, materialText, sortText; // the combos' texts
    bool ascending = true;                                  // RBasnd
    bool preview = false;                                   // CBout1prev
    bool selectedOnly = false;                              // CBout1SEL
};
// What a writer gives; the number is the code the user and the log are shown.
enum class ReportWrite { Written = 0, NotWritten = -1 };

// WriteListReport: mode 0 print data, 1 user file.
[[nodiscard]] ReportWrite WriteListReport(int mode, const QString& path, const ListReportInput& in);

struct UserListReportInput
{
    const QList<PatronGridRow>* rows = nullptr;
    QString schoolName;
    QString dateText;
    bool reminders = false;    // CBtokusoku: only overdue items, only patrons with some
    bool preview = false;      // CBout2prev
    bool selectedOnly = false; // CBout2SEL
};
[[nodiscard]] ReportWrite WriteUserListReport(int mode, const QString& path, const UserListReportInput& in);

struct ReminderReportInput
{
    const LoanStore* store = nullptr;
    const LoanGrid* grid = nullptr;
    QString schoolName;
    QString dateText;
    bool preview = false; // CBtokuPre
};
// WriteReminderReport (always print data): one line per run of adjacent ticked rows of one patron.
[[nodiscard]] ReportWrite WriteReminderReport(const QString& path, const ReminderReportInput& in);

// Deletes the target (a Windows-form or host path) and writes the lines whole: Written when the
// file is there afterwards.
[[nodiscard]] ReportWrite saveReportLines(const QString& path, const QStringList& lines);

// The three fields of an item cell "[+]number/title/classification": split at the first and the
// last slash, so a title holding slashes stays one field.
QStringList splitItemCell(const QString& cell);

} // namespace lending

#pragma once
// The inspection grid SGsyousai of one block of 1000 registration numbers: for every number its
// registration state, lending flag, reservation flag and reservation file as marks, in row groups
// of five rows and up to 250 number columns. Built from one read each of the holdings flag block
// and the lending-state block and one listing of the reservation folder; the scan's loan list is
// left as the last scan made it.
#include <QList>
#include <QString>
#include <QStringList>

namespace lending {

constexpr int kInspectionRows = 30;
constexpr int kInspectionColumns = 300;
constexpr int kInspectionGroupColumns = 250;

struct InspectionGrid
{
    QList<QStringList> rows; // kInspectionRows rows of kInspectionColumns cells
    InspectionGrid();
    void clear();
    QString& at(int row, int column) { return rows[row][column]; }
    const QString& at(int row, int column) const { return rows[row][column]; }
};

// The five labels of a row group in column 0.
QStringList inspectionLabels(); // "登録番号", "　登録状況", "　貸出状態", "　予約状態", "　予約ﾌｧｲﾙ"

// The end number the range mode shows for a start number b: ((b + 999) div 1000) × 1000.
int inspectionEndNumber(int start);

// BuildInspectionMatrix: mode 1 shows block `value` whole; mode 0 shows the block of start number
// `value` from that number on.
enum class InspectionBuild {
    Filled = 0,
    NoBlock = -1, // the holdings flag block is missing, or the start or block is outside the
                  // collection's numbers (nothing is read)
    Short = -3,   // the flag block is short
};
[[nodiscard]] InspectionBuild BuildInspectionMatrix(int mode, int value, InspectionGrid& grid);

// The registration number shown for a click on (row, column): the number row of the row's group.
int inspectionNumberAt(const InspectionGrid& grid, int row, int column);

} // namespace lending

#pragma once
// The staff timetable window "時間割" (not modal): the staff list, and the grid of eight periods by
// six school days of the selected member, with today's column highlighted from Monday to Friday.
#include "clock/forms/clock_window.h"
#include "clock/timetable.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tokei {

class TZikanwariDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TZikanwariDialog(ClockWindow& window, QWidget* parent = nullptr);

    void FormCreate();
    void FormActivate();
    void LBtantousyaClick();
    void EnameKeyPress(); // the Enter key
    void BaddClick();
    void BeditClick();
    void BdelClick();
    void BsavetantousyaClick();
    void BsaveClick();
    void BcanClick();
    void BBcloseClick();

    void LoadStaffList();
    [[nodiscard]] TimetableRead LoadTimetable(const QString& name);
    [[nodiscard]] bool SaveTimetable(const QString& name);
    void ClearTimetableGrid();
    // The column highlighted today (1 Monday .. 5 Friday), 0 on Saturday and Sunday.
    int todayColumn() const;

    QTableWidget* SGdata;
    QListWidget* LBtantousya;
    QLineEdit* Ename;
    QLabel *Lname, *Lsetumei;
    QPushButton *Badd, *Bedit, *Bdel, *Bcan, *Bsavetantousya, *Bsave, *BBclose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void writeHeadings();
    TimetableCells cells() const;
    QStringList staffNames() const;
    ClockWindow& m_window;
};

} // namespace tokei

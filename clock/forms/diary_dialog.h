#pragma once
// "ダイアリースケジュール起動設定": the time and the weekdays on which the clock starts the diary.
// The schedule is loaded when the dialog is created at program start; every close hands the
// dialog's values to the running schedule, saved or not.
#include "clock/forms/clock_window.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tokei {

class TDialysetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDialysetDialog(ClockWindow& window, QWidget* parent = nullptr);
    [[nodiscard]] DiaryScheduleRead FormCreate();
    void FormCloseQuery();
    void EscheKeyPress(); // the Enter key
    void LscheallClick();
    void LdelschedulrClick();
    void BsavescheduleClick();

    QLineEdit* Esche;
    std::array<QCheckBox*, 6> CBsche; // CBsche1 (Monday) .. CBsche6 (Saturday)
    QLabel *Lscheall, *Ldelschedulr;
    QPushButton *Bsaveschedule, *BBclose;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DiaryScheduleFile shown() const;
    ClockWindow& m_window;
    bool m_allSelected = false;
};

} // namespace tokei

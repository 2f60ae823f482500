#pragma once
// The settings dialogs of the three alarms (one design, three classes) and the alarm message
// window. Each alarm dialog loads its alarm when it is created at program start and marks its dial
// label; "登録" saves the alarm through SaveAlarm.
#include "clock/forms/clock_window.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tokei {

// Fires alarm N: its message window when it shows one, then its sound, played to its end.
void FireAlarmNow(ClockWindow& window, int n);

class TAlarmDialog : public QDialog
{
    Q_OBJECT
public:
    TAlarmDialog(int n, ClockWindow& window, QWidget* parent = nullptr);
    int alarmNumber() const { return m_n; }

    void FormCreate();
    void BtourokuClick();
    void CBalarmClick();
    void CBdateClick();
    void CBtimeClick();
    void BtodayClick();
    void BnowClick();

    QLineEdit *Eyear, *Emon, *Eday, *Ehour, *Emin, *Esec;
    QSpinBox *UDyear, *UDmon, *UDday, *UDhour, *UDmin, *UDsec;
    QCheckBox *CBdate, *CBtime, *CBalarm, *CBmessage, *CBsound;
    QPushButton *Btoday, *Bnow, *Btouroku, *BBclose;
    QPlainTextEdit* Mdata;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // the Enter key moves on

private:
    int dialLabel() const { return 8 + m_n; } // L9, L10, L11
    QString enabledHint() const;
    int m_n;
    ClockWindow& m_window;
};

class TAlarm1Dialog : public TAlarmDialog
{
    Q_OBJECT
public:
    TAlarm1Dialog(ClockWindow& w, QWidget* parent = nullptr) : TAlarmDialog(1, w, parent) {}
};
class TAlarm2Dialog : public TAlarmDialog
{
    Q_OBJECT
public:
    TAlarm2Dialog(ClockWindow& w, QWidget* parent = nullptr) : TAlarmDialog(2, w, parent) {}
};
class TAlarm3Dialog : public TAlarmDialog
{
    Q_OBJECT
public:
    TAlarm3Dialog(ClockWindow& w, QWidget* parent = nullptr) : TAlarmDialog(3, w, parent) {}
};

// "アラームメッセージ": fires the alarms due at start when it is created; shows the remembered
// message file whenever it is activated.
class THalarmDialog : public QDialog
{
    Q_OBJECT
public:
    explicit THalarmDialog(ClockWindow& window, QWidget* parent = nullptr);
    void FormCreate();
    void FormActivate();
    QPlainTextEdit* Mdata;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ClockWindow& m_window;
};

} // namespace tokei

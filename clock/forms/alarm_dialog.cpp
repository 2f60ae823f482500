/*
 * Builds the alarm settings dialogs and the alarm message window, and fires an alarm. A
 * TAlarmDialog fills its boxes from the shared alarm store at the end of its constructor, through
 * FormCreate; BtourokuClick copies the boxes back and saves them, while CBalarmClick changes the
 * enabled flag in the store at once. FireAlarmNow links to the message window: it leaves the
 * message file name in the ClockRun and asks the clock window to show the message, and
 * THalarmDialog reads that file when it is shown. Alarms are numbered from 1.
 */
#include "clock/forms/alarm_dialog.h"

#include "foundation/forms/placement.h"

#include "clock/alarm_store.h"
#include "clock/sounds.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace tokei {

namespace {
const QString kDigits[4] = {QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};

QLineEdit* box(QWidget* parent, const char* name, const QString& text, bool digitsOnly = false)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (digitsOnly) e->setValidator(nullptr);
    e->setFixedWidth(60);
    return e;
}

// An up-down beside its box: its value goes into the box's text.
QSpinBox* upDown(QWidget* parent, const char* name, QLineEdit* buddy, int low, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setFixedWidth(18);
    // Starts from the box's text, so the box must be filled before its up-down is made; a number
    // outside the range is clamped. The connection follows this line, so the starting value does
    // not rewrite the box.
    s->setValue(std::clamp(platform::cAtoi(buddy->text()), low, high));
    QObject::connect(s, &QSpinBox::valueChanged, buddy,
                     [buddy](int v) { buddy->setText(QString::number(v)); });
    return s;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Inside a dialog a push button is auto-default unless told otherwise, and an Enter that
    // reaches the dialog would press one.
    b->setAutoDefault(false);
    return b;
}
} // namespace

void FireAlarmNow(ClockWindow& window, int n)
{
    ClockRun& run = window.run();
    const AlarmFiring f = run.alarmRunner.FireAlarm(run.alarms, n);
    if (f.showMessage) {
        // The name has to be in place before the window is shown, because
        // THalarmDialog::FormActivate reads it from there.
        run.alarmMessageFile = f.messageFile;
        window.showAlarmMessage();
    }
    // Played after the message has been asked for, as this call returns only when the sound has
    // ended. Alarm 1 takes Alarm1Sound, alarm 3 the entry two further on.
    if (f.playSound) PlaySoundSync(run.settings.current.sounds[Alarm1Sound + n - 1]);
}

TAlarmDialog::TAlarmDialog(int n, ClockWindow& window, QWidget* parent)
    : QDialog(parent), m_n(n), m_window(window)
{
    setObjectName(QStringLiteral("TAlarm%1Dialog").arg(n));
    setWindowTitle(QStringLiteral("アラーム") + kDigits[n]);
    resize(522, 327);

    Eyear = box(this, "Eyear", QStringLiteral("1950"), true);
    Emon = box(this, "Emon", QStringLiteral("1"));
    Eday = box(this, "Eday", QStringLiteral("1"));
    Ehour = box(this, "Ehour", QStringLiteral("0"));
    Emin = box(this, "Emin", QStringLiteral("0"));
    Esec = box(this, "Esec", QStringLiteral("0"));
    Eyear->setValidator(nullptr);
    // textEdited comes from the user's editing and not from setText, so the correction below does
    // not call this handler again. "19a5" becomes "195"; the test against 128 also drops
    // full-width digits, which isDigit accepts.
    connect(Eyear, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString digits;
        for (QChar c : t)
            if (c.isDigit() && c.unicode() < 128) digits += c;
        if (digits != t) Eyear->setText(digits);
    });
    UDyear = upDown(this, "UDyear", Eyear, 1950, 2050);
    UDmon = upDown(this, "UDmon", Emon, 1, 12);
    UDday = upDown(this, "UDday", Eday, 1, 31);
    UDhour = upDown(this, "UDhour", Ehour, 0, 23);
    UDmin = upDown(this, "UDmin", Emin, 0, 59);
    UDsec = upDown(this, "UDsec", Esec, 0, 59);
    CBdate = check(this, "CBdate", QStringLiteral("日付を指定しない"));
    CBtime = check(this, "CBtime", QStringLiteral("時刻を指定しない"));
    Btoday = button(this, "Btoday", QStringLiteral("今日"));
    Bnow = button(this, "Bnow", QStringLiteral("今時"));
    Mdata = new QPlainTextEdit(this);
    Mdata->setObjectName(QStringLiteral("Mdata"));
    QFont f = Mdata->font();
    f.setBold(true);
    f.setPixelSize(15);
    Mdata->setFont(f);
    Btouroku = button(this, "Btouroku", QStringLiteral("登録"));
    CBalarm = check(this, "CBalarm", QStringLiteral("アラームを有効にする"));
    CBmessage = check(this, "CBmessage", QStringLiteral("メッセージを表示する"));
    CBsound = check(this, "CBsound", QStringLiteral("アラーム音を鳴らす"));
    BBclose = button(this, "BBclose", QStringLiteral("閉じる"));

    auto* grid = new QGridLayout(this);
    auto row = [&](int r, QLineEdit* e1, QSpinBox* u1, const QString& l1, QLineEdit* e2, QSpinBox* u2,
                   const QString& l2, QLineEdit* e3, QSpinBox* u3, const QString& l3, QWidget* extra) {
        auto* h = new QHBoxLayout;
        for (auto [e, u, l] : {std::tuple{e1, u1, l1}, std::tuple{e2, u2, l2}, std::tuple{e3, u3, l3}}) {
            h->addWidget(e);
            h->addWidget(u);
            h->addWidget(new QLabel(l, this));
        }
        h->addWidget(extra);
        h->addStretch();
        grid->addLayout(h, r, 0, 1, 2);
    };
    row(0, Eyear, UDyear, QStringLiteral("年"), Emon, UDmon, QStringLiteral("月"), Eday, UDday,
        QStringLiteral("日"), Btoday);
    grid->addWidget(CBdate, 1, 0);
    row(2, Ehour, UDhour, QStringLiteral("時"), Emin, UDmin, QStringLiteral("分"), Esec, UDsec,
        QStringLiteral("秒"), Bnow);
    grid->addWidget(CBtime, 3, 0);
    // The buttons stand beside the time's check box: under the message the three switches take
    // the width of the dialog.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btouroku);
    buttons->addWidget(BBclose);
    grid->addLayout(buttons, 3, 1);
    grid->addWidget(Mdata, 4, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(CBalarm), static_cast<QWidget*>(CBmessage), static_cast<QWidget*>(CBsound)})
        bottom->addWidget(w);
    bottom->addStretch();
    grid->addLayout(bottom, 5, 0, 1, 2);

    // Lets eventFilter see Enter before the box does. Mdata is left out, so Enter there still
    // starts a new line.
    for (QLineEdit* e : {Eyear, Emon, Eday, Ehour, Emin, Esec})
        e->installEventFilter(this);
    connect(Btouroku, &QPushButton::clicked, this, &TAlarmDialog::BtourokuClick);
    // clicked answers the user only; setChecked in FormCreate does not raise it, so loading does
    // not run these handlers.
    connect(CBalarm, &QCheckBox::clicked, this, &TAlarmDialog::CBalarmClick);
    connect(CBdate, &QCheckBox::clicked, this, &TAlarmDialog::CBdateClick);
    connect(CBtime, &QCheckBox::clicked, this, &TAlarmDialog::CBtimeClick);
    connect(Btoday, &QPushButton::clicked, this, &TAlarmDialog::BtodayClick);
    connect(Bnow, &QPushButton::clicked, this, &TAlarmDialog::BnowClick);
    connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

QString TAlarmDialog::enabledHint() const
{
    return alarmEnabledHint(m_n, Eyear->text(), Emon->text(), Eday->text(), Ehour->text(), Emin->text(),
                            Esec->text());
}

void TAlarmDialog::FormCreate()
{
    // LoadAlarms mode N: the boxes, the switches and the memo from the store and the message file.
    ClockRun& run = m_window.run();
    bool loaded = LoadAlarms(run.alarms);
    if (loaded) {
        const Alarm& a = run.alarms.alarm(m_n);
        Mdata->clear();
        const int values[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
        QLineEdit* boxes[6] = {Eyear, Emon, Eday, Ehour, Emin, Esec};
        for (int i = 0; i < 6; ++i)
            boxes[i]->setText(QString::number(values[i]));
        CBmessage->setChecked(a.showMessage != 0);
        CBsound->setChecked(a.playSound != 0);
        QString message;
        // The message file counts as part of the load: if it fails, the boxes stay filled but the
        // alarm switch ends up off and the dial label is left as it is.
        loaded = LoadAlarmMessage(m_n, message);
        if (loaded) Mdata->setPlainText(message);
    }
    if (!loaded) {
        // Only the check box is cleared; the enabled flag in the store keeps its value, because
        // CBalarmClick does not run.
        CBalarm->setChecked(false);
        return;
    }
    const Alarm& a = run.alarms.alarm(m_n);
    CBalarm->setChecked(a.enabled != 0);
    if (a.enabled == 1) m_window.setDialLabel(dialLabel(), Qt::red, enabledHint());
}

void TAlarmDialog::BtourokuClick()
{
    ClockRun& run = m_window.run();
    Alarm& a = run.alarms.alarm(m_n);
    // The reference points into the store, so the new values are there before SaveAlarm is given
    // it. The enabled flag is not copied, since CBalarmClick has already put it there.
    a.year = qint16(platform::cAtoi(Eyear->text()));
    a.month = qint16(platform::cAtoi(Emon->text()));
    a.day = qint16(platform::cAtoi(Eday->text()));
    a.hour = qint16(platform::cAtoi(Ehour->text()));
    a.minute = qint16(platform::cAtoi(Emin->text()));
    a.second = qint16(platform::cAtoi(Esec->text()));
    a.showMessage = CBmessage->isChecked() ? 1 : 0;
    a.playSound = CBsound->isChecked() ? 1 : 0;
    const bool saved = SaveAlarm(run.alarms, m_n, Mdata->toPlainText());
    foundation::Prompter::current().showMessage(saved ? QStringLiteral("保存しました。")
                                                      : QStringLiteral("保存できませんでした！"));
    // The label follows the check box, not the result of the save: red with a hint built from the
    // boxes when on, the plain colour and hint when off.
    if (CBalarm->isChecked())
        m_window.setDialLabel(dialLabel(), Qt::red, enabledHint());
    else
        m_window.setDialLabel(dialLabel(), m_window.dialLabelColour(4), alarmPlainHint(m_n));
}

void TAlarmDialog::CBalarmClick()
{
    // Takes effect in the store at once; no file is written here.
    m_window.run().alarms.alarm(m_n).enabled = CBalarm->isChecked() ? 1 : 0;
}

namespace {
// A ticked "not given" box sets its three boxes to "0" and disables them.
void leaveOpen(bool ticked, std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* e : boxes) {
        e->setEnabled(!ticked);
        // Unticking enables the boxes again but leaves the "0" in them.
        if (ticked) e->setText(QStringLiteral("0"));
    }
}
} // namespace

void TAlarmDialog::CBdateClick()
{
    leaveOpen(CBdate->isChecked(), {Eyear, Emon, Eday});
}

void TAlarmDialog::CBtimeClick()
{
    leaveOpen(CBtime->isChecked(), {Ehour, Emin, Esec});
}

void TAlarmDialog::BtodayClick()
{
    const DateTexts& d = m_window.run().date;
    // Unblocked, the up-downs would write their own number into the boxes: May is " 5" in the date
    // texts and would turn into "5", and a year outside 1950 to 2050 would be clamped.
    const QSignalBlocker b1(UDyear), b2(UDmon), b3(UDday);
    Eyear->setText(d.year);
    Emon->setText(d.month);
    Eday->setText(d.day);
    UDyear->setValue(platform::cAtoi(d.year));
    UDmon->setValue(platform::cAtoi(d.month));
    UDday->setValue(platform::cAtoi(d.day));
}

void TAlarmDialog::BnowClick()
{
    const QTime now = platform::Clock::current().now().time();
    UDhour->setValue(now.hour());
    UDmin->setValue(now.minute());
    UDsec->setValue(now.second());
    // valueChanged is raised only when the value differs, so an up-down already at the current
    // hour would leave another text, such as the "0" of leaveOpen, in the box; the texts are
    // therefore set directly as well.
    Ehour->setText(QString::number(now.hour()));
    Emin->setText(QString::number(now.minute()));
    Esec->setText(QString::number(now.second()));
}

bool TAlarmDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (watched == Eyear)
                next = Emon;
            else if (watched == Emon)
                next = Eday;
            else if (watched == Eday)
                next = Ehour->isEnabled() ? static_cast<QWidget*>(Ehour) : Mdata;
            else if (watched == Ehour)
                next = Emin;
            else if (watched == Emin)
                next = Esec;
            else if (watched == Esec)
                next = Mdata;
            if (next) {
                next->setFocus();
                // Swallows the key, so neither the box nor the dialog acts on Enter too.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

THalarmDialog::THalarmDialog(ClockWindow& window, QWidget* parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("THalarmDialog"));
    setWindowTitle(QStringLiteral("アラームメッセージ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(315, 164);
    setModal(false);
    Mdata = new QPlainTextEdit(this);
    Mdata->setObjectName(QStringLiteral("Mdata"));
    QFont f = Mdata->font();
    f.setBold(true);
    f.setPixelSize(13);
    Mdata->setFont(f);
    foundation::inDesignColour(Mdata, Qt::blue);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Mdata);
}

void THalarmDialog::FormCreate()
{
    // Alarms due at start fire in order of their number, and a sound is played out before the next
    // alarm is looked at. When several show a message, the later file name replaces the earlier
    // one in the ClockRun.
    for (int n = 1; n <= kAlarmCount; ++n)
        if (m_window.run().alarmRunner.armState(n) == DueAtStart) FireAlarmNow(m_window, n);
}

void THalarmDialog::FormActivate()
{
    // Cleared first, so a file that gives no text leaves an empty window instead of the previous
    // message.
    Mdata->clear();
    if (const std::optional<QString> text = ReadAlarmWindowText(m_window.run().alarmMessageFile))
        Mdata->setPlainText(*text);
}

void THalarmDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Being shown counts as activation, so the message file is read afresh at each showing.
    FormActivate();
}

} // namespace tokei

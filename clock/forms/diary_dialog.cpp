/*
 * Shows the diary's start time and six weekday boxes, and carries them between three places: the
 * stored schedule, the controls and the running schedule in the clock's run state. The constructor
 * builds the controls and ends with the load, which needs them in place. Afterwards the save
 * button writes the controls to the store, while closing the dialog passes them to the running
 * schedule, so the two can differ.
 */
#include "clock/forms/diary_dialog.h"

#include "foundation/forms/placement.h"

#include "foundation/prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace tokei {

namespace {
// A QLabel has no clicked signal, so the dialog must also install its event filter on the label to
// notice the mouse.
QLabel* link(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    foundation::inDesignColour(l, QStringLiteral("color: blue; text-decoration: underline;"));
    return l;
}
} // namespace

TDialysetDialog::TDialysetDialog(ClockWindow& window, QWidget* parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("TDialysetDialog"));
    setWindowTitle(QStringLiteral("ダイアリースケジュール起動設定"));
    setFixedSize(300, 255);
    // 16768959 in the stored colour order is RGB BF DF FF.
    foundation::fillInColour(this, QStringLiteral("#BFDFFF"));
    Esche = new QLineEdit(this);
    Esche->setObjectName(QStringLiteral("Esche"));
    // Keeps full-width input out, since EscheKeyPress looks for the ASCII colon.
    Esche->setAttribute(Qt::WA_InputMethodEnabled, false);
    const QString days[6] = {QStringLiteral("月曜日"), QStringLiteral("火曜日"), QStringLiteral("水曜日"),
                             QStringLiteral("木曜日"), QStringLiteral("金曜日"), QStringLiteral("土曜日")};
    for (int d = 0; d < 6; ++d) {
        CBsche[d] = new QCheckBox(days[d], this);
        CBsche[d]->setObjectName(QStringLiteral("CBsche%1").arg(d + 1));
    }
    Ldelschedulr = link(this, "Ldelschedulr", QStringLiteral("スケジュールを解除"));
    Lscheall = link(this, "Lscheall", QStringLiteral("全て選択"));
    Bsaveschedule = new QPushButton(QStringLiteral("設定を保存"), this);
    Bsaveschedule->setObjectName(QStringLiteral("Bsaveschedule"));
    // QDialog would otherwise let Enter press one of the push buttons.
    Bsaveschedule->setAutoDefault(false);
    BBclose = new QPushButton(QStringLiteral("閉じる"), this);
    BBclose->setObjectName(QStringLiteral("BBclose"));
    BBclose->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(6, 6, 6, 6); // the fixed width holds the widest link whole
    g->addWidget(new QLabel(QStringLiteral("◇ダイアリー起動スケジュール"), this), 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("時刻："), this), 1, 0);
    g->addWidget(Esche, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("エンター"), this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("午後４時の場合は、１６：００"), this), 2, 1, 1, 2);
    g->addWidget(Ldelschedulr, 3, 1);
    g->addWidget(Lscheall, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("スケジュール："), this), 4, 0);
    // Two boxes to a row from row 4: Thursday, d = 3, goes to row 5, column 2.
    for (int d = 0; d < 6; ++d)
        g->addWidget(CBsche[d], 4 + d / 2, 1 + d % 2);
    g->addWidget(Bsaveschedule, 7, 1);
    g->addWidget(BBclose, 7, 2);

    Esche->installEventFilter(this);
    Lscheall->installEventFilter(this);
    Ldelschedulr->installEventFilter(this);
    connect(Bsaveschedule, &QPushButton::clicked, this, &TDialysetDialog::BsavescheduleClick);
    connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
    std::ignore = FormCreate(); // a schedule that is refused starts nothing
}

// Clears the seven day flags first, so a schedule that cannot be loaded leaves no day set. The
// time text is shown even then, but the boxes and the running schedule take values only from a
// loaded one.
DiaryScheduleRead TDialysetDialog::FormCreate()
{
    ClockRun& run = m_window.run();
    run.diary.flags = QStringLiteral("0000000");
    DiaryScheduleFile file;
    int time = 0;
    const DiaryScheduleRead r = LoadDiarySchedule(file, time);
    Esche->setText(file.time);
    if (r == DiaryScheduleRead::Loaded) {
        for (int d = 0; d < 6; ++d)
            CBsche[d]->setChecked(file.days[d]);
        run.diary.loaded(file, time);
    }
    return r;
}

DiaryScheduleFile TDialysetDialog::shown() const
{
    DiaryScheduleFile f;
    f.time = Esche->text();
    for (int d = 0; d < 6; ++d)
        f.days[d] = CBsche[d]->isChecked();
    return f;
}

void TDialysetDialog::FormCloseQuery()
{
    ClockRun& run = m_window.run();
    run.diary.take(shown(), run.weekday);
}

// accept, reject and the window's close button all end in done, so the values are handed over
// whichever way the dialog closes.
void TDialysetDialog::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

// Warns about a missing colon and changes nothing: "1600" brings the message, "16:00" and an empty
// box do not.
void TDialysetDialog::EscheKeyPress()
{
    const QString t = Esche->text();
    if (!t.isEmpty() && !t.contains(QLatin1Char(':')))
        foundation::Prompter::current().showMessage(QStringLiteral("時刻の入力形式が不正です！"));
}

// The flag follows the links and not the boxes: after six ticks by hand it is still false, and the
// next click selects all again.
void TDialysetDialog::LscheallClick()
{
    m_allSelected = !m_allSelected;
    for (QCheckBox* c : CBsche)
        c->setChecked(m_allSelected);
    Lscheall->setText(m_allSelected ? QStringLiteral("全て解除") : QStringLiteral("全て選択"));
}

// Clears the controls alone; the stored schedule stays until the save button is pressed.
void TDialysetDialog::LdelschedulrClick()
{
    Esche->clear();
    for (QCheckBox* c : CBsche)
        c->setChecked(false);
    m_allSelected = false;
    Lscheall->setText(QStringLiteral("全て選択"));
}

void TDialysetDialog::BsavescheduleClick()
{
    // SaveDiarySchedule sets this to tell a removal from an update, which picks the pair of
    // messages.
    bool deleted = false;
    // The running schedule takes the values at the close, saved or not.
    const bool saved = SaveDiarySchedule(shown(), deleted);
    foundation::Prompter::current().showMessage(
        deleted ? (saved ? QStringLiteral("スケジュールを削除しました！")
                         : QStringLiteral("スケジュールを削除できませんでした！"))
                : (saved ? QStringLiteral("スケジュールを更新しました！")
                         : QStringLiteral("スケジュールを更新できませんでした！")));
}

bool TDialysetDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Esche && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EscheKeyPress();
            // Swallows the key, so that neither the line edit nor the dialog acts on Enter.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Lscheall) LscheallClick();
        if (watched == Ldelschedulr) LdelschedulrClick();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tokei

/*
 * Edits the clock's numbered memos in one reusable dialog and keeps their dial labels in step. The
 * number of the open memo lives in the ClockRun shared through the window, where 0 means none.
 * OpenMemo sets it before showing the text, the save and erase handlers read it to choose the file
 * and label, and done() resets it.
 */
#include "clock/forms/memo_dialog.h"

#include "clock/memos.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace tokei {

namespace {
constexpr int kFirstMemoLabel = 4; // memo N is dial label N + 4
const QColor kSavedColour(0, 128, 0);
} // namespace

void MarkSavedMemos(ClockWindow& window)
{
    for (int n = 1; n <= kMemoCount; ++n)
        if (memoExists(n)) window.setDialLabel(kFirstMemoLabel + n, kSavedColour, memoSavedHint(n));
}

TMemoDialog::TMemoDialog(ClockWindow& window, QWidget* parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("TMemoDialog"));
    resize(426, 293);
    Mdata = new QPlainTextEdit(this);
    Mdata->setObjectName(QStringLiteral("Mdata"));
    QFont f = Mdata->font();
    f.setPixelSize(13);
    Mdata->setFont(f);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default otherwise, so Enter could press one of them.
        b->setAutoDefault(false);
        return b;
    };
    Bsave = button("Bsave", QStringLiteral("保存"));
    Bdel = button("Bdel", QStringLiteral("消去"));
    BBclose = button("BBclose", QStringLiteral("閉じる"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Mdata);
    auto* h = new QHBoxLayout;
    h->addWidget(Bsave);
    h->addWidget(Bdel);
    h->addStretch();
    h->addWidget(BBclose);
    v->addLayout(h);
    connect(Bsave, &QPushButton::clicked, this, &TMemoDialog::BsaveClick);
    connect(Bdel, &QPushButton::clicked, this, &TMemoDialog::BdelClick);
    connect(BBclose, &QPushButton::clicked, this, &TMemoDialog::BBcloseClick);
}

void TMemoDialog::OpenMemo(int n, bool modal)
{
    ClockRun& run = m_window.run();
    // With memo 2 open, a call for memo 3 returns here, leaving the number at 2 and the text being
    // edited untouched.
    if (run.openMemo > 0) return;
    run.openMemo = n;
    setWindowTitle(memoCaption(n));
    // The same editor serves each memo, so the previous text must go; a memo without a file then
    // opens empty.
    Mdata->clear();
    if (memoExists(n)) Mdata->setPlainText(LoadMemo(n));
    if (modal)
        exec();
    else
        show();
}

void TMemoDialog::BsaveClick()
{
    ClockRun& run = m_window.run();
    // Copied before the reset below, because the file and label calls still need the number.
    const int n = run.openMemo;
    if (n < 1) return;
    // The dialog closes as after a save even when the file could not be written.
    std::ignore = SaveMemo(n, Mdata->toPlainText());
    m_window.setDialLabel(kFirstMemoLabel + n, kSavedColour, memoSavedHint(n));
    run.openMemo = 0;
    accept();
}

void TMemoDialog::BdelClick()
{
    ClockRun& run = m_window.run();
    const int n = run.openMemo;
    if (n < 1) return;
    Mdata->clear();
    std::ignore = EraseMemo(n); // a file that stays is shown again at the next opening
    m_window.setDialLabel(kFirstMemoLabel + n, Qt::black, memoCaption(n));
    run.openMemo = 0;
    accept();
}

void TMemoDialog::BBcloseClick()
{
    m_window.run().openMemo = 0;
    accept();
}

void TMemoDialog::FormActivate()
{
    Mdata->setFocus();
}

void TMemoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TMemoDialog::done(int result)
{
    // accept() from the buttons and reject() from Escape both arrive here, so the next OpenMemo is
    // not refused.
    m_window.run().openMemo = 0;
    QDialog::done(result);
}

} // namespace tokei

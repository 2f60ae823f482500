#pragma once
// The memo dialog: memo N opened from its dial label, saved ("保存") or erased ("消去").
#include "clock/forms/clock_window.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tokei {

class TMemoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMemoDialog(ClockWindow& window, QWidget* parent = nullptr);
    // L5Click .. L7Click: opens memo N modally, unless a memo is open already. With `modal` false
    // the dialog is only shown (tests).
    void OpenMemo(int n, bool modal = true);
    void BsaveClick();
    void BdelClick();
    void BBcloseClick();
    void FormActivate();

    QPlainTextEdit* Mdata;
    QPushButton *BBclose, *Bsave, *Bdel;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override; // every way of closing frees the memo

private:
    ClockWindow& m_window;
};

// The main window's activation: every memo with a file is marked green with its saved hint.
void MarkSavedMemos(ClockWindow& window);

} // namespace tokei

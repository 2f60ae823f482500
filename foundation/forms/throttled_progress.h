#pragma once
// The progress of a long pass on the window's thread (a count, an index build, a medium's
// creation, an extraction). The event loop does not run meanwhile, so the pass paints its bar or
// label by hand; painting after every step costs more than the steps themselves. A step is shown
// only when kShowEveryMs of the suite's clock have passed since the last showing (or the pass's
// start), and the end is always shown. A bar is first painted kShowEveryMs into its pass: a pass
// done sooner leaves its bar to the event loop, which shows its end (or nothing, once it is hidden)
// as soon as the handler returns.
//
//   foundation::ThrottledProgress bar(m_progress); // from the bar's value; its maximum at once
//   scan([&bar](int) { bar.advance(); });
//
//   foundation::ThrottledRepaint label([&] { Lznum->setText(text(last)); Lznum->repaint(); });
//   extract([&](int n) { last = n; label.changed(); });
//   label.finish(); // the last number, when it is not on screen yet
#include <QtGlobal>

#include <functional>

class QProgressBar;
class QWidget;

namespace foundation {

// Paints `w` at once, as a pass shows its progress by hand. The painter hands each long run of
// antialiased pixels (a bar's lines) to the application's thread pool in pieces and waits for
// them: with the pool held to one thread meanwhile, a run waits for one thread to wake, not for
// several, which on a busy machine takes longer than the painting itself.
void paintNow(QWidget* w);

class ThrottledRepaint
{
public:
    static constexpr qint64 kShowEveryMs = 50;

    // `show` puts the pass's latest state on screen (setting a control's text first where making
    // the text costs). The clock's time now counts as the last showing.
    explicit ThrottledRepaint(std::function<void()> show);

    // The state moved on: shown now when due.
    void changed();
    // Shows at once (the last step of a pass).
    void showNow();
    // Shows a change not on screen yet: at the end of a pass, or before a step that takes long.
    void finish();
    bool pending() const { return m_pending; }
    bool hasShown() const { return m_hasShown; }

private:
    std::function<void()> m_show;
    qint64 m_shownAt;
    bool m_pending = false;
    bool m_hasShown = false;
};

// A progress bar moved by a pass: the value is handed to the bar and painted when due, and at once
// when it reaches the bar's maximum after the bar was painted in this pass.
class ThrottledProgress
{
public:
    explicit ThrottledProgress(QProgressBar* bar);
    ThrottledProgress(const ThrottledProgress&) = delete;
    ThrottledProgress& operator=(const ThrottledProgress&) = delete;

    void setValue(int value);
    void advance() { setValue(m_value + 1); }
    // The pass's value, also while the bar still shows an earlier one.
    int value() const { return m_value; }
    void finish()
    {
        if (m_repaint.pending()) showEnd();
    }

private:
    void showEnd();

    QProgressBar* m_bar;
    int m_value;
    int m_maximum;
    ThrottledRepaint m_repaint;
};

} // namespace foundation

#include "foundation/forms/throttled_progress.h"

#include "platform/clock.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QThreadPool>

namespace foundation {

namespace {

qint64 nowMs()
{
    return platform::Clock::current().msecsSinceEpoch();
}

// The bar paints itself at once at some values (its ends among them); here it only asks for a
// paint, which the event loop or paintNow makes.
void setValueUnpainted(QProgressBar* bar, int value)
{
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

} // namespace

void paintNow(QWidget* w)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int most = pool->maxThreadCount();
    const auto restore = qScopeGuard([pool, most] { pool->setMaxThreadCount(most); });
    pool->setMaxThreadCount(1);
    w->repaint();
}

ThrottledRepaint::ThrottledRepaint(std::function<void()> show) : m_show(std::move(show)), m_shownAt(nowMs())
{
}

void ThrottledRepaint::changed()
{
    m_pending = true;
    const qint64 since = nowMs() - m_shownAt;
    // A clock set back shows at once rather than holding the progress until it catches up.
    if (since >= kShowEveryMs || since < 0) showNow();
}

void ThrottledRepaint::showNow()
{
    m_pending = false;
    m_hasShown = true;
    m_show();
    m_shownAt = nowMs();
}

void ThrottledRepaint::finish()
{
    if (m_pending) showNow();
}

ThrottledProgress::ThrottledProgress(QProgressBar* bar)
    : m_bar(bar), m_value(bar->value()), m_maximum(bar->maximum()), m_repaint([this] {
          setValueUnpainted(m_bar, m_value); // each showing paints once
          paintNow(m_bar);
      })
{
}

void ThrottledProgress::setValue(int value)
{
    m_value = value;
    if (value >= m_maximum)
        showEnd();
    else
        m_repaint.changed();
}

// Painting the end of a pass that never showed its bar would paint a bar that is hidden a moment
// later, and for a short pass cost more than the pass.
void ThrottledProgress::showEnd()
{
    if (m_repaint.hasShown())
        m_repaint.showNow();
    else
        setValueUnpainted(m_bar, m_value);
}

} // namespace foundation

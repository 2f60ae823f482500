/*
 * Moves the focus on Enter and shows the web hint through event filters installed on the controls,
 * and hands a closing window's layout and geometry to the close handler. A WebSwitchHint is a
 * child of its mark and is destroyed with it.
 */
#include "foundation/forms/main_form_features.h"

#include "foundation/features/main_form_features.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/web/web_links.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QWidget>

namespace foundation {

void FocusNextOnEnter::addPair(QWidget* edit, QWidget* next)
{
    // A second pair for the same edit replaces the first.
    m_next.insert(edit, next);
    edit->installEventFilter(this);
}

bool FocusNextOnEnter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Null for a control without a pair and for a next control since destroyed; the key then goes
    // on to the edit.
    QWidget* next = m_next.value(watched);
    if (!next) return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

WebSwitchHint::WebSwitchHint(QWidget* mark, QStatusBar* statusBar)
    : QObject(mark), m_mark(mark), m_statusBar(statusBar)
{
    mark->setMouseTracking(true);
    mark->installEventFilter(this);
}

bool WebSwitchHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mark) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            ShowWebSwitchHint();
        else if (event->type() == QEvent::Leave)
            ClearWebSwitchHint();
    }
    return false;
}

void WebSwitchHint::ShowWebSwitchHint()
{
    if (m_statusBar) m_statusBar->showMessage(WebSwitchHintText());
}

void WebSwitchHint::ClearWebSwitchHint()
{
    if (m_statusBar) m_statusBar->clearMessage();
}

void CloseMainForm(WindowLayoutKeeper* keeper, QWidget* form)
{
    // Calls the overload that takes a layout and a geometry, not this one again.
    CloseMainForm(keeper ? &keeper->layout() : nullptr, formGeometry(form));
}

} // namespace foundation

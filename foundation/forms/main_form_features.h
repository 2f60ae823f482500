#pragma once
// Small behaviours shared by the main windows: Enter moving to the next control, the web-switch
// hint of the web mark, and the close handler bound to a window.
#include <QHash>
#include <QObject>
#include <QPointer>

class QStatusBar;
class QWidget;

namespace foundation {

class WindowLayoutKeeper;

// FocusNextOnEnter: Enter in an edit gives the focus to its next control; other keys pass.
class FocusNextOnEnter : public QObject
{
    Q_OBJECT
public:
    explicit FocusNextOnEnter(QObject* parent = nullptr) : QObject(parent) {}
    void addPair(QWidget* edit, QWidget* next);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QPointer<QWidget>> m_next;
};

// ShowWebSwitchHint / ClearWebSwitchHint on the web mark Lidhttp: the status bar tells whether web
// communication is on while the mouse is over the mark.
class WebSwitchHint : public QObject
{
    Q_OBJECT
public:
    WebSwitchHint(QWidget* mark, QStatusBar* statusBar);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowWebSwitchHint();
    void ClearWebSwitchHint();

private:
    QWidget* m_mark;
    QPointer<QStatusBar> m_statusBar;
};

// CloseMainForm for a window (keeper may be null where the program keeps no layout).
void CloseMainForm(WindowLayoutKeeper* keeper, QWidget* form);

} // namespace foundation

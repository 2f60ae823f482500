/*
 * Checks the Enter key's move between paired controls and the status-bar hint of the web mark, on
 * bare windows with no program started. Events are sent straight to the widgets, so their effect
 * can be read on the next line. The hint depends on the shared session, which is why only that
 * test guards the process state.
 */
#include "foundation/forms/main_form_features.h"

#include "foundation/session.h"
#include "tests/support/process_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void key(QWidget* w, int k, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

TEST(FocusNextOnEnter, EnterMovesToTheNextControlOtherKeysAreTyped)
{
    QWidget window;
    auto* box = new QVBoxLayout(&window);
    auto* ename = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* badd = new QPushButton("追加", &window);
    box->addWidget(ename);
    box->addWidget(other);
    box->addWidget(badd);
    foundation::FocusNextOnEnter enter(&window);
    // The pair skips the edit between them: landing on the button shows that Enter follows the
    // pair and not the tab order.
    enter.addPair(ename, badd);
    window.show();
    ename->setFocus();
    key(ename, Qt::Key_A, "a");
    key(ename, Qt::Key_B, "b");
    EXPECT_EQ(ename->text(), "ab");
    // The window's own focusWidget() is asked, which holds even if the desktop never activates the
    // window.
    EXPECT_EQ(window.focusWidget(), ename);
    key(ename, Qt::Key_Return, "\r");
    EXPECT_EQ(window.focusWidget(), badd);
    other->setFocus();
    key(other, Qt::Key_Enter, "\r"); // an edit without a pair keeps the focus
    EXPECT_EQ(window.focusWidget(), other);
}

TEST(WebSwitchHint, StatusBarTellsTheSwitchWhileTheMouseIsOverTheMark)
{
    testsupport::CleanProcessState processState;
    QWidget window;
    auto* mark = new QLabel("◇", &window);
    auto* status = new QStatusBar(&window);
    foundation::WebSwitchHint hint(mark, status);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(mark, &enter);
    EXPECT_EQ(status->currentMessage(), "QTR-WEB通信許可");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(mark, &leave);
    EXPECT_EQ(status->currentMessage(), "");
    // The same hint object now gives the other message, so the switch is read at each entry, not
    // once at construction.
    foundation::session().system.webOff = true;
    QCoreApplication::sendEvent(mark, &enter);
    EXPECT_EQ(status->currentMessage(), "QTR-WEB通信無効");
}

} // namespace

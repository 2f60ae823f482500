/*
 * Builds the help window from the profile's values, then shows, re-parents and closes it. A show
 * runs through setVisible, which chooses the parent window before the base class shows the dialog,
 * and then showEvent, which uncovers the hidden tabs. While a modal dialog is the parent, an event
 * filter on it returns the help to m_owner once that dialog hides.
 */
#include "foundation/forms/help_dialog.h"

#include "foundation/features/program_features.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace foundation {

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 32;
constexpr int kButtonWidth = 150;

} // namespace

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent), m_owner(parent)
{
    const HelpDialogValues& v = currentFeatures().help;
    setObjectName(QStringLiteral("THelpDialog"));
    setWindowTitle(v.caption);
    setModal(false);
    resize(v.width, v.height);
    const bool closeButton = !v.closeCaption.isEmpty();
    // The tabs get what the margins and the button leave: a height of 400 gives 400 - 16 = 384, or
    // 344 with a button, which takes 32 and one more margin of 8.
    const int pagesHeight = v.height - 2 * kMargin - (closeButton ? kButtonHeight + kMargin : 0);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(kMargin, kMargin, v.width - 2 * kMargin, pagesHeight);
    for (const HelpPage& page : v.pages) {
        auto* text = new QPlainTextEdit(page.text);
        text->setReadOnly(true);
        const int index = m_pages->addTab(text, page.title);
        m_pages->setTabVisible(index, !page.hiddenUntilActivated);
    }
    if (closeButton) {
        auto* close = new QPushButton(v.closeCaption, this);
        close->setObjectName(QStringLiteral("BBclose"));
        close->setGeometry(v.width - kMargin - kButtonWidth, v.height - kMargin - kButtonHeight, kButtonWidth,
                           kButtonHeight);
        connect(close, &QPushButton::clicked, this, &THelpDialog::BBcloseClick);
    }
}

void THelpDialog::FormActivate()
{
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabVisible(i, true);
}

void THelpDialog::BBcloseClick()
{
    close();
}

void THelpDialog::showPage(const QString& title)
{
    // Showing comes first so that showEvent has uncovered the hidden pages before one is selected.
    // Where two pages share a title, the last one wins.
    show();
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == title) m_pages->setCurrentIndex(i);
    raise();
}

void THelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_shownOnce = true;
    FormActivate();
}

void THelpDialog::setVisible(bool visible)
{
    if (visible) {
        // A modal dialog blocks every window but its own: the help shows as one of them.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == this) modal = nullptr;
        if (modal != m_modal) {
            if (m_modal) m_modal->removeEventFilter(this);
            m_modal = modal;
            if (modal) modal->installEventFilter(this);
        }
        // Done before the base class shows the dialog, because setParent hides a widget.
        moveUnder(modal ? modal : m_owner.data());
    }
    QDialog::setVisible(visible);
}

bool THelpDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_modal && event->type() == QEvent::Hide) {
        m_modal->removeEventFilter(this);
        m_modal = nullptr;
        // Read before moveUnder, whose setParent hides the window and would lose the answer.
        const bool shown = isVisible();
        moveUnder(m_owner);
        if (shown) show(); // over the dialog that was modal before this one, if any
    }
    return QDialog::eventFilter(watched, event);
}

void THelpDialog::moveUnder(QWidget* parent)
{
    if (parentWidget() == parent) return;
    // A help shown before keeps its place; one shown for the first time is centred on its parent.
    const QRect frame = geometry();
    // Passing the present flags keeps the help a window of its own; setParent with the parent
    // alone would embed it as a child control.
    setParent(parent, windowFlags());
    if (m_shownOnce) setGeometry(frame);
}

} // namespace foundation

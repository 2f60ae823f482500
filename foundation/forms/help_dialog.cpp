#include "foundation/forms/help_dialog.h"

#include "foundation/features/program_features.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace foundation {

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 32;
constexpr int kButtonWidth = 150;

} // namespace

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent)
{
    const HelpDialogValues& v = currentFeatures().help;
    setObjectName(QStringLiteral("THelpDialog"));
    setWindowTitle(v.caption);
    setModal(false);
    resize(v.width, v.height);
    const bool closeButton = !v.closeCaption.isEmpty();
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
    show();
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == title) m_pages->setCurrentIndex(i);
    raise();
}

void THelpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

} // namespace foundation

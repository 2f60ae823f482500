/*
 * Builds a framed panel from the headings and lines of the current features, starts it hidden and
 * toggles it on request. The closing link is a plain label without a click signal, so the panel
 * filters the label's events and hides itself on a left release.
 */
#include "foundation/forms/build_history_panel.h"

#include "foundation/features/program_features.h"
#include "foundation/forms/placement.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace foundation {

BuildHistoryPanel::BuildHistoryPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Pkousinrireki"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* box = new QVBoxLayout(this);
    const ProgramFeatures& f = currentFeatures();
    for (const QString& heading : f.buildHistoryHeadings)
        box->addWidget(new QLabel(heading, this));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Mrireki"));
    m_memo->setReadOnly(true);
    m_memo->setPlainText(f.buildHistoryLines.join(QLatin1Char('\n')));
    box->addWidget(m_memo);
    m_close = new QLabel(QStringLiteral("このパネルを閉じる"), this);
    m_close->setObjectName(QStringLiteral("LclosePrireki"));
    m_close->setCursor(Qt::PointingHandCursor);
    QFont linkFont = m_close->font();
    linkFont.setUnderline(true);
    m_close->setFont(linkFont);
    foundation::inDesignColour(m_close, QStringLiteral("color: blue;"));
    m_close->installEventFilter(this);
    box->addWidget(m_close, 0, Qt::AlignRight);
    resize(420, 300);
    hide();
}

void BuildHistoryPanel::ShowBuildHistory()
{
    // isHidden() reads the panel's own flag, not whether it is on screen: under a parent not yet
    // shown, isVisible() stays false and a second call could not switch the panel off again.
    setVisible(isHidden());
    if (!isHidden()) raise();
}

void BuildHistoryPanel::CloseBuildHistory()
{
    hide();
}

bool BuildHistoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_close && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        CloseBuildHistory();
    // The release is not swallowed, so the label still handles it as usual.
    return QFrame::eventFilter(watched, event);
}

} // namespace foundation

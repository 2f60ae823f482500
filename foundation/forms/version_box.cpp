/*
 * Builds the version box and the clickable label; the box takes its title from the session's
 * profile, which must be set before.
 */
#include "foundation/forms/version_box.h"

#include "foundation/session.h"
#include "foundation/web/web_links.h"

#include <QMessageBox>
#include <QMouseEvent>

namespace foundation {

QMessageBox* createVersionBox(QWidget* parent)
{
    // Nothing here makes the box delete itself on closing: it lives until its parent or the caller
    // deletes it.
    auto* box = new QMessageBox(QMessageBox::NoIcon, session().profile.title, VersionInfoText(),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("VersionBox"));
    return box;
}

VersionLabel::VersionLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void VersionLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) ShowVersionInfo();
}

} // namespace foundation

/*
 * Puts each prompt on screen as a modal Qt dialog and translates between the Prompter's enums and
 * Qt's. The active window becomes the parent, so the dialog stays above it and blocks it. The
 * caller waits in the dialog's own event loop, in which timers and posted events still run.
 */
#include "foundation/forms/widget_prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace foundation {

namespace {
QMessageBox::Icon toIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None:
        return QMessageBox::NoIcon;
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enum; the switch has no default, so that a compiler can
    // warn when a new icon lacks its case.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}
} // namespace

void WidgetPrompter::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Prompter::Answer WidgetPrompter::messageBox(const QString& text, const QString& caption, Icon icon,
                                            Buttons buttons)
{
    QMessageBox box(toIcon(icon), caption, text, toButtons(buttons), QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Ok arrives here, and so does a result that is none of the buttons above; a Yes/No box
        // has no Ok to report, so there it counts as No.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

QString WidgetPrompter::askOpenFile(const QString& caption, const QString& folder, const QString& filter)
{
    // A cancelled dialog gives a null string, in the two functions below as well.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString WidgetPrompter::askSaveFile(const QString& caption, const QString& suggested, const QString& filter)
{
    // Where the suggestion includes a file name, the dialog opens in its folder with that name
    // filled in.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

QString WidgetPrompter::askFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
}

} // namespace foundation

#pragma once
// The Prompter of a running program: QMessageBox and QFileDialog, owned by the active window.
#include "foundation/prompter.h"

namespace foundation {

class WidgetPrompter : public Prompter
{
public:
    // `title` is the caption of plain messages (the program's title, as ShowMessage used).
    explicit WidgetPrompter(QString title = QString()) : m_title(std::move(title)) {}
    void showMessage(const QString& text) override;
    Answer messageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;

protected:
    QString askOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& caption, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& caption, const QString& folder) override;

private:
    QString m_title;
};

} // namespace foundation

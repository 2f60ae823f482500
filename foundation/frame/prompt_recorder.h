#pragma once
// A prompter for process tests of the real programs: with LV41_PROMPT_LOG=<file> in the
// environment the frame installs it in place of the message boxes. It appends each prompt to the
// file as one UTF-8 line "<caption>\t<text>" (line breaks of the text written as "\n") and
// answers at once with No, Cancel or OK, so nothing runs that a user would have to agree to.
#include "foundation/prompter.h"

namespace foundation {

class PromptRecorder : public Prompter
{
public:
    PromptRecorder(QString path, QString title) : m_path(std::move(path)), m_title(std::move(title)) {}
    void showMessage(const QString& text) override;
    Answer messageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;

    // The records of a log file, as (caption, text) with the line breaks restored.
    static QList<QPair<QString, QString>> read(const QString& path);

protected:
    QString askOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& caption, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& caption, const QString& folder) override;

private:
    void record(const QString& caption, const QString& text) const;
    QString m_path;
    QString m_title;
};

} // namespace foundation

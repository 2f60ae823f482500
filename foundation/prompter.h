#pragma once
// Every message, question and file choice of the suite goes through the Prompter, so the same code
// runs in a window and under a test that answers for the user. The real one (foundation/forms)
// uses QMessageBox and QFileDialog; ScriptedPrompter answers from a script and records each text.
#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

class Prompter
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    // A plain message with an OK button, captioned with the program's title (ShowMessage).
    virtual void showMessage(const QString& text) = 0;
    // A message box with caption, icon and buttons; the answer the user gave.
    virtual Answer messageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons) = 0;
    // A file to open or save, or a folder; empty when the user cancelled. Whatever the dialog did
    // to the working folder, SystemPath is the working folder again when it returns.
    QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter);
    QString chooseSaveFile(const QString& caption, const QString& suggested, const QString& filter);
    QString chooseFolder(const QString& caption, const QString& folder);

    // Convenience forms.
    bool askYesNo(const QString& text, const QString& caption, Icon icon = Icon::Question)
    {
        return messageBox(text, caption, icon, Buttons::YesNo) == Answer::Yes;
    }
    void inform(const QString& text, const QString& caption, Icon icon = Icon::Information)
    {
        messageBox(text, caption, icon, Buttons::Ok);
    }

    // The prompter in use (not owned). Without one installed, a silent prompter that records
    // nothing and answers "No"/"Cancel" keeps core code from ever blocking.
    static Prompter& current();
    static void install(Prompter* prompter);

protected:
    // The choices themselves, as each prompter makes them.
    virtual QString askOpenFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString askSaveFile(const QString& caption, const QString& suggested, const QString& filter) = 0;
    virtual QString askFolder(const QString& caption, const QString& folder) = 0;
};

// Answers from a script, in order, and records every prompt.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        enum Kind { Message, Box, OpenFile, SaveFile, Folder } kind;
        QString text;
        QString caption;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    // Answers for message boxes, in order; when they run out, the first button's answer.
    void queueAnswer(Answer a) { m_answers << a; }
    // Answers for file and folder choices, in order; when they run out, empty (cancelled).
    void queuePath(const QString& path) { m_paths << path; }

    void showMessage(const QString& text) override;
    Answer messageBox(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const; // the texts of all prompts, in order
    bool saw(const QString& text) const { return texts().contains(text); }
    void clear() { m_shown.clear(); }

protected:
    QString askOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& caption, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& caption, const QString& folder) override;

private:
    QList<Answer> m_answers;
    QStringList m_paths;
    QList<Shown> m_shown;
};

// Installs a prompter for the lifetime of a scope.
class ScopedPrompter
{
public:
    explicit ScopedPrompter(Prompter& p) { Prompter::install(&p); }
    ~ScopedPrompter() { Prompter::install(nullptr); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;
};

} // namespace foundation

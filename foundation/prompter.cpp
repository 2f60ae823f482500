/*
 * Chooses which prompter answers the suite's messages and file choices, and supplies two that need
 * no window: a silent one and a scripted one. Callers go through Prompter::current(), which gives
 * the installed prompter or, without one, the silent fallback. The public choose functions wrap
 * the protected ask functions, so a prompter supplies only the choice itself and the return to
 * SystemPath stays here.
 */
#include "foundation/prompter.h"

#include "foundation/system_path.h"

namespace foundation {

namespace {
class SilentPrompter : public Prompter
{
public:
    void showMessage(const QString&) override {}
    Answer messageBox(const QString&, const QString&, Icon, Buttons buttons) override
    {
        // The refusing answer where the buttons offer one: YesNo gives No, while OkCancel and
        // YesNoCancel give Cancel.
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

protected:
    QString askOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString askFolder(const QString&, const QString&) override { return {}; }
};

// Returns a reference to the one shared pointer, so install() can assign through it.
Prompter*& installed()
{
    static Prompter* p = nullptr;
    return p;
}

Prompter::Answer firstButton(Prompter::Buttons b)
{
    switch (b) {
    case Prompter::Buttons::Ok:
    case Prompter::Buttons::OkCancel:
        return Prompter::Answer::Ok;
    case Prompter::Buttons::YesNo:
    case Prompter::Buttons::YesNoCancel:
        return Prompter::Answer::Yes;
    }
    return Prompter::Answer::Ok;
}
} // namespace

Prompter& Prompter::current()
{
    static SilentPrompter silent;
    Prompter* p = installed();
    return p ? *p : silent;
}

void Prompter::install(Prompter* prompter)
{
    // Only the pointer is stored, so the prompter must outlive its installation; nullptr brings
    // the silent one back.
    installed() = prompter;
}

QString Prompter::chooseOpenFile(const QString& caption, const QString& folder, const QString& filter)
{
    const QString chosen = askOpenFile(caption, folder, filter);
    enterSystemPath();
    return chosen;
}

QString Prompter::chooseSaveFile(const QString& caption, const QString& suggested, const QString& filter)
{
    const QString chosen = askSaveFile(caption, suggested, filter);
    enterSystemPath();
    return chosen;
}

QString Prompter::chooseFolder(const QString& caption, const QString& folder)
{
    const QString chosen = askFolder(caption, folder);
    enterSystemPath();
    return chosen;
}

void ScriptedPrompter::showMessage(const QString& text)
{
    m_shown << Shown{Shown::Message, text, QString(), Icon::None, Buttons::Ok};
}

Prompter::Answer ScriptedPrompter::messageBox(const QString& text, const QString& caption, Icon icon,
                                              Buttons buttons)
{
    m_shown << Shown{Shown::Box, text, caption, icon, buttons};
    // An Ok box uses up no queued answer: with Yes queued, inform() leaves it for the next
    // askYesNo().
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (!m_answers.isEmpty()) return m_answers.takeFirst();
    return firstButton(buttons);
}

QString ScriptedPrompter::askOpenFile(const QString& caption, const QString& folder, const QString&)
{
    m_shown << Shown{Shown::OpenFile, folder, caption};
    // One queue serves all three kinds of choice, so paths must be queued in the order the code
    // asks.
    return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
}

QString ScriptedPrompter::askSaveFile(const QString& caption, const QString& suggested, const QString&)
{
    m_shown << Shown{Shown::SaveFile, suggested, caption};
    return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
}

QString ScriptedPrompter::askFolder(const QString& caption, const QString& folder)
{
    m_shown << Shown{Shown::Folder, folder, caption};
    return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    // File and folder prompts are left out, as their text holds a path; saw() therefore does not
    // find them.
    for (const Shown& s : m_shown)
        if (s.kind == Shown::Message || s.kind == Shown::Box) out << s.text;
    return out;
}

} // namespace foundation

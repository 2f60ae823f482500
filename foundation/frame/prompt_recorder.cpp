/*
 * Answers prompts without opening a window: each one is appended to the log and gets a fixed reply
 * at once, so an unattended run does not stop. A record is one line, the caption and the text with
 * a tab between them, and escaping keeps line breaks inside a message from splitting it. read()
 * reverses this into pairs.
 */
#include "foundation/frame/prompt_recorder.h"

#include <QFile>

namespace foundation {

namespace {
QString escaped(QString text)
{
    // Backslashes must be doubled first; the other way round, the backslash written for a line
    // break would be doubled as well and read back as plain text.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString unescaped(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            ++i;
            out += text[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

void PromptRecorder::record(const QString& caption, const QString& text) const
{
    QFile f(m_path);
    // Opened and closed for each record, so earlier records are in the file even if the program
    // ends abruptly.
    if (f.open(QIODevice::Append))
        f.write((escaped(caption) + QLatin1Char('\t') + escaped(text) + QLatin1Char('\n')).toUtf8());
}

void PromptRecorder::showMessage(const QString& text)
{
    record(m_title, text);
}

Prompter::Answer PromptRecorder::messageBox(const QString& text, const QString& caption, Icon,
                                            Buttons buttons)
{
    record(caption, text);
    // The declining answer wherever there is a choice: Cancel for OkCancel, No for both Yes/No
    // sets.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::No;
    }
    return Answer::Ok;
}

QString PromptRecorder::askOpenFile(const QString& caption, const QString&, const QString&)
{
    record(caption, QString());
    // An empty path is what a cancelled file dialog gives.
    return QString();
}

QString PromptRecorder::askSaveFile(const QString& caption, const QString&, const QString&)
{
    record(caption, QString());
    return QString();
}

QString PromptRecorder::askFolder(const QString& caption, const QString&)
{
    record(caption, QString());
    return QString();
}

QList<QPair<QString, QString>> PromptRecorder::read(const QString& path)
{
    QList<QPair<QString, QString>> records;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return records;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The line break that ends the last record leaves an empty piece behind it.
        if (line.isEmpty()) continue;
        const QString text = QString::fromUtf8(line);
        const int tab = text.indexOf(QLatin1Char('\t'));
        records << qMakePair(unescaped(text.left(tab)), unescaped(text.mid(tab + 1)));
    }
    return records;
}

} // namespace foundation

/*
 * Routes event delivery through a try block, so an exception thrown by a receiver ends in a
 * message box and notify returns false. The catch block hands over to a rethrow that sorts the
 * exception by type, and the box takes its caption from the session's program profile.
 */
#include "foundation/forms/application.h"

#include "foundation/prompter.h"
#include "foundation/session.h"

#include <QTranslator>

#include <exception>

namespace foundation {

bool Lv41Application::notify(QObject* receiver, QEvent* event)
{
    return Guarded([&] { return QApplication::notify(receiver, event); });
}

bool Lv41Application::Guarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ShowCurrentException();
    }
    return false;
}

void Lv41Application::ShowException(const QString& text)
{
    const ProgramProfile& p = session().profile;
    Prompter::current().messageBox(text, p.title.isEmpty() ? p.fileName : p.title, Prompter::Icon::Error,
                                   Prompter::Buttons::Ok);
}

void Lv41Application::ShowCurrentException()
{
    try {
        // Throws the exception in flight again to sort it by type here; with none in flight this
        // would end in std::terminate.
        throw;
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
}

QTranslator* installToolkitTranslations(const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), folder) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace foundation

#pragma once
// The application object of every program: an exception that leaves an event handler is shown
// through the application's exception display and the event loop goes on (the rest of that
// handler is skipped): one failed handler never ends the program.
#include <QApplication>
#include <QLibraryInfo>
#include <QString>

#include <functional>

class QTranslator;

namespace foundation {

class Lv41Application : public QApplication
{
public:
    Lv41Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; an exception that leaves it is shown and the delivery counts as unhandled.
    static bool Guarded(const std::function<bool()>& deliver);
    // The exception display: an error box with the text (empty for an exception of no known kind).
    static void ShowException(const QString& text);
    // Shows the exception being handled (call inside a catch block).
    static void ShowCurrentException();
};

// Installs the toolkit's own Japanese texts (qtbase_ja.qm of `folder`) into the running application,
// whatever the machine's locale, so that the standard buttons and dialogs read Japanese. The
// translator belongs to the application; nullptr, and nothing changed, when the file is missing.
QTranslator*
installToolkitTranslations(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace foundation

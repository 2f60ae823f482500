#include "foundation/forms/suite_fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QtMessageHandler toolkitHandler = nullptr;

// A warning of the suite's own logging categories ("lv41.…") tells of a fault in the code: it fails
// the test that meets it. Every message goes on to the toolkit's own handler.
void failOnSuiteWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        std::strncmp(context.category, "lv41.", 5) == 0)
        ADD_FAILURE() << context.category << ": " << message.toStdString();
    if (toolkitHandler) toolkitHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    foundation::setupSuiteFonts(); // the forms are tested in the fonts the programs draw in
    toolkitHandler = qInstallMessageHandler(failOnSuiteWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

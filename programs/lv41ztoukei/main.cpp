// Collection statistics. For now a window that shows where the data tree was found.
#include "platform/paths.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("蔵書統計"));
    const auto& map = platform::DriveMap::current();
    auto* label = new QLabel(QStringLiteral("システムドライブ %1: %2")
                                 .arg(map.systemDrive())
                                 .arg(map.drive(map.systemDrive()) ? map.drive(map.systemDrive())->root : QString()));
    label->setMargin(24);
    window.setCentralWidget(label);
    window.resize(640, 400);
    window.show();
    return app.exec();
}

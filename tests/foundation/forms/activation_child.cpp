// A child program for the activation tests, run on a real X server: `lv41_activation_child <style>`
// sets the programs' style over <style>, as the programs set theirs, and shows a window of controls
// behind an active dialog, activates the window, then the dialog, then the window again. The
// window's controls stand on its face, on a raised panel that fills its own ground, on a panel in a
// colour of the design's and on a raised panel inside two plain containers; one more raised panel is
// opened while the window is in the background.
// After each step it prints one line per shown control of both, "<step> <control> same" where the
// control's pixels on the screen are what it paints now, "<step> <control> differs" where they are
// not:
//   shown      the window has been shown behind the active dialog
//   active     the window has been activated
//   backdrop   the dialog has been activated again and the last panel opened behind it
//   again      the window has been activated again
// Exit 0, or 3 when a window could not be shown or activated as the steps need.
#include "foundation/forms/grid_style.h"
#include "foundation/forms/placement.h"
#include "foundation/forms/suite_fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

// Runs the event loop until `done` holds or the deadline passes; whether it held.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired()) loop.quit();
    });
    poll.start(10);
    if (!done()) loop.exec();
    return done();
}

QImage onScreen(const QWidget* w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window paints now where `w` stands: the control over the ground it stands on (a grab of
// the control alone lays it on the window's colour, not on its panel's).
QImage painted(QWidget* w)
{
    QWidget* window = w->window();
    return window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether every control shows what it paints now, waiting for the paints that are due.
bool allShowNow(const QList<QWidget*>& controls, int ms)
{
    return waitFor(
        [&] {
            for (QWidget* c : controls)
                if (onScreen(c) != painted(c)) return false;
            return true;
        },
        ms);
}

void report(const char* step, const QList<QWidget*>& all)
{
    QList<QWidget*> controls;
    for (QWidget* c : all)
        if (c->isVisible()) controls << c;
    allShowNow(controls, 2000);
    for (QWidget* c : controls)
        std::printf("%s %s %s\n", step, qPrintable(c->objectName()),
                    onScreen(c) == painted(c) ? "same" : "differs");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    foundation::setupSuiteFonts();
    if (!foundation::setSuiteStyle(QString::fromLatin1(argv[1]))) return 2;

    // A window of controls and a dialog over its top-left corner, where the window has none.
    QWidget window;
    window.setWindowTitle(QStringLiteral("窓"));
    window.setGeometry(100, 60, 880, 320);
    QList<QWidget*> controls;
    controls << foundation::button(&window, QStringLiteral("検索"), {120, 80, 75, 25},
                                   QStringLiteral("Bkensaku"))
             << foundation::button(&window, QStringLiteral("終了"), {210, 80, 75, 25},
                                   QStringLiteral("Bend"));
    auto* box = foundation::place(new QComboBox(&window), 120, 130, 120, 22, QStringLiteral("CBkubun"));
    box->addItems({QStringLiteral("全て"), QStringLiteral("一部")});
    auto* progress = foundation::place(new QProgressBar(&window), 120, 180, 200, 20, QStringLiteral("PBbar"));
    progress->setValue(40);
    controls << box << progress;

    // Panels that fill their own ground, as the programs' panels do: a raised one, one in a colour of
    // the design's on it (a style sheet's ground), and one opened while the window is behind. The
    // toolkit's repaint of the window does not reach what stands on them.
    QFrame* raised = foundation::raisedPanel(&window, QStringLiteral("Panel1"), {330, 10, 300, 210});
    QFrame* coloured = foundation::place(new QFrame(raised), 10, 90, 280, 100, QStringLiteral("Pdata"));
    foundation::boxInColour(coloured, QStringLiteral("#eef4ff"));
    QFrame* later = foundation::raisedPanel(&window, QStringLiteral("Psyousai"), {120, 230, 280, 70});
    later->hide();
    // A raised panel two plain containers down, as one on a page of a tab stands: a repaint of the
    // window's direct children does not reach it either. It stands near the top: lower down, a grab
    // rounds Fusion's progress gradient a shade apart from the screen.
    auto* outer = foundation::place(new QWidget(&window), 640, 10, 240, 85, QStringLiteral("Wsoto"));
    auto* inner = foundation::place(new QWidget(outer), 5, 5, 235, 80, QStringLiteral("Wnaka"));
    QFrame* deep = foundation::raisedPanel(inner, QStringLiteral("Pshita"), {0, 0, 235, 80});
    for (QFrame* panel : {raised, coloured, later, deep}) {
        const QString name = panel->objectName();
        controls << foundation::button(panel, QStringLiteral("実行"), {10, 10, 75, 25},
                                       QStringLiteral("B") + name)
                 << foundation::place(new QComboBox(panel), 100, 10, 120, 22, QStringLiteral("CB") + name);
    }
    for (QFrame* panel : {raised, deep}) {
        auto* bar = foundation::place(new QProgressBar(panel), 10, 50, 200, 20,
                                      QStringLiteral("PB") + panel->objectName());
        bar->setValue(60);
        controls << bar;
    }

    QDialog front;
    front.setWindowTitle(QStringLiteral("前"));
    front.setGeometry(0, 0, 200, 120);
    controls << foundation::button(&front, QStringLiteral("OK"), {10, 10, 75, 25}, QStringLiteral("Bok"))
             << foundation::button(&front, QStringLiteral("取消"), {10, 50, 75, 25},
                                   QStringLiteral("Bcancel"));
    front.show();
    front.activateWindow();
    if (!waitFor([&] { return front.isActiveWindow(); })) return 3;

    // Shown while the dialog is active, behind it.
    window.show();
    if (!waitFor([&] { return window.windowHandle()->isExposed(); }) || window.isActiveWindow()) return 3;
    front.raise();
    report("shown", controls);

    window.raise();
    window.activateWindow();
    if (!waitFor([&] { return window.isActiveWindow(); })) return 3;
    report("active", controls);

    front.activateWindow();
    if (!waitFor([&] { return front.isActiveWindow(); })) return 3;
    later->show();
    report("backdrop", controls);

    window.raise();
    window.activateWindow();
    if (!waitFor([&] { return window.isActiveWindow(); })) return 3;
    report("again", controls);
    return 0;
}

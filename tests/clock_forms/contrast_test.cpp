// The clock's texts read in every style, a dark one too: its face, the dialogs the program makes at
// start, and every panel and dialog its dial numbers open.
#include "clock/forms/create_forms.h"
#include "programs/lv41tokei/profile.h"
#include "tests/clock_forms/dialog_walk.h"
#include "tests/support/contrast_walk.h"
#include "tests/support/sample_windows.h"

#include <QImage>
#include <QLabel>

namespace {

// What the face paints under each dial number: the clock's own colours, read from the face drawn
// without its numbers.
QList<testsupport::PaintedBehind> dialGrounds(QWidget* form)
{
    QList<QLabel*> dial;
    for (int n = 1; n <= 12; ++n)
        if (auto* l = form->findChild<QLabel*>(QStringLiteral("L%1").arg(n)); l && l->isVisible()) dial << l;
    for (QLabel* l : dial)
        l->hide();
    const QImage face = form->grab().toImage();
    QList<testsupport::PaintedBehind> grounds;
    for (QLabel* l : dial) {
        l->show();
        grounds << testsupport::PaintedBehind{QString::fromLatin1(form->metaObject()->className()),
                                              l->objectName(), face.pixelColor(l->geometry().center())};
    }
    return grounds;
}

using ClockContrast = testsupport::StyledProgramWindows<lv41tokei::Profile>;

TEST_P(ClockContrast, EveryFormPanelAndDialogReadsInEveryStyle)
{
    QWidget* form = start(tokei::CreateForms, {});
    ASSERT_NE(form, nullptr);
    testsupport::expectReadableThroughout(*this, clockforms::forEachDialogOfClock, {}, dialGrounds(form));
}

INSTANTIATE_TEST_SUITE_P(Styles, ClockContrast, testsupport::suiteStyles(), testsupport::styleName);

} // namespace

// Writes docs/screenshots/lv41tokei.png: the clock face with both panels at a fixed time on the
// sample tree. Run on purpose only: test_clock_forms --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*' (LV41_SCREENSHOT names another file).
#include "clock/forms/create_forms.h"
#include "clock/forms/main_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "programs/lv41tokei/profile.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

// Everything process-wide (prompter, clock, sound player, session) is put in place before the
// forms are created, so whatever they read while being built is already the fixed one.
TEST(ClockScreenshot, DISABLED_Screenshot)
{
    testsupport::TempTree tree;
    sampletree::Options o;
    o.root = tree.root();
    ASSERT_TRUE(sampletree::writeSampleTree(o));
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter(prompter);
    platform::ManualClock clock(QDateTime(QDate(2025, 6, 2), QTime(10, 8, 37)));
    platform::ScopedClock scopedClock(clock);
    platform::RecordingSoundPlayer player;
    platform::ScopedSoundPlayer scopedPlayer(player);
    foundation::resetSession();
    foundation::session().profile = lv41tokei::Profile();
    QList<QWidget*> forms = tokei::CreateForms({});
    auto* form = qobject_cast<tokei::TMainForm*>(forms.value(0));
    ASSERT_NE(form, nullptr);
    // Both timers stop before the hands are drawn, so no tick during processEvents can move them.
    // The hands get the manual clock's 10:08:37 by hand, and TtokeiTimer is called once directly
    // in place of a tick.
    form->Tdousa->stop();
    form->Ttokei->stop();
    form->DrawSecondHand(37);
    form->DrawMinuteHand(8);
    form->DrawHourHand(10, 8);
    form->TtokeiTimer();
    form->show();
    QCoreApplication::processEvents();
    // The shaped window over a plain desktop colour, as it stands on the screen.
    QPixmap shot(form->size());
    shot.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&shot);
    // The clip keeps the grabbed picture inside the form's shape, so the corners outside it keep
    // the fill colour.
    p.setClipRegion(form->shape());
    p.drawPixmap(0, 0, form->grab());
    // The painter must let go of the pixmap before it is saved.
    p.end();
    const QString file =
        qEnvironmentVariableIsSet("LV41_SCREENSHOT")
            ? qEnvironmentVariable("LV41_SCREENSHOT")
            : qEnvironmentVariable("LV41_SOURCE_DIR") + QStringLiteral("/docs/screenshots/lv41tokei.png");
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(shot.save(file));
    // Deletes from the back of the list, so the main form, which is first in it, goes last.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete *it;
}

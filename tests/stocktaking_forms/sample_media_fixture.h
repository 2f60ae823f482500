#pragma once
// A dialog of stocktaking management offscreen on the sample tree and its media (E: this year's,
// F: last year's, G: a second scanner's), on a fixed clock, with the scripted prompter and the
// management state the main window would give it; controls are found by name.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/preparation_panel.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

template <typename Dialog> class SampleMediaDialog : public ::testing::Test
{
protected:
    SampleMediaDialog()
        : clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0))), scopedClock(clock), scopedPrompter(prompter)
    {
        sampletree::Options o;
        o.root = tree.root();
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        platform::DriveMap map = platform::DriveMap::parse(sampletree::drivesText(tree.root()));
        map.setSystemDrive(QLatin1Char('D'));
        platform::DriveMap::setCurrent(map);
        foundation::session().profile = lv41ztenken::Profile();
        foundation::session().systemPath = tree.binFolder();
        state.dateText = QStringLiteral("2024/05/01");
        // The backup folders, as the program's start makes them.
        tree.makeFolder("\\WDORVADAT\\BKup\\ZBDATA41");
        tree.makeFolder("\\WDORVADAT\\BKup\\ZLDATA41");
        dialog = std::make_unique<Dialog>(state);
        dialog->show();
    }
    ~SampleMediaDialog() override { dialog.reset(); }
    template <typename W> W* control(const char* name) const
    {
        W* w = dialog->template findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void pick(const char* box, const QString& text)
    {
        auto* b = control<QComboBox>(box);
        b->setCurrentIndex(b->findText(text));
        Q_EMIT b->activated(b->currentIndex());
    }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter;
    stocktaking::ManagementState state;
    std::unique_ptr<Dialog> dialog;
};

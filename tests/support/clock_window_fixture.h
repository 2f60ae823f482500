#pragma once
// The clock's windows on a temporary tree on Monday 2025-06-02 at the time a test's fixture
// names: the user answers from a script and sounds are recorded, not played.
#include "foundation/prompter.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace testsupport {

struct ClockWindowFixture : ::testing::Test
{
    explicit ClockWindowFixture(QTime time) : clock{QDateTime(QDate(2025, 6, 2), time)} {}

    CleanProcessState processState;
    TempTree tree;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::RecordingSoundPlayer player;
    platform::ScopedSoundPlayer scopedPlayer{player};
};

} // namespace testsupport

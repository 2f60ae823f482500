#pragma once
// A data tree with the class list of the pupil class update: KUMI.csv holds classes 1 and 3 (twice,
// "Ａ" first), and 20; the session is the program's own (lv41upuser).
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "platform/files.h"
#include "programs/lv41upuser/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

namespace testsupport {

class ClassUpdateTest : public ::testing::Test
{
protected:
    ClassUpdateTest()
    {
        foundation::session().profile = lv41upuser::Profile();
        tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv"),
                        {"1,さくら組", "3,Ａ", "3,Ｂ", "20,にじ組"});
        foundation::LoadClassNames();
    }
    CleanProcessState processState;
    TempTree tree;
};

} // namespace testsupport

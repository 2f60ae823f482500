// The patron walk fails, and goes no further, where the program made none of a dialog it opens.
#include "patrons/forms/create_forms.h"
#include "programs/lv41user/profile.h"
#include "tests/patrons_forms/dialog_walk.h"
#include "tests/support/sample_windows.h"

#include <gtest/gtest-spi.h>

#include <memory>
#include <string>

namespace {

using PatronWalk = testsupport::ProgramWindows<lv41user::Profile>;

TEST_F(PatronWalk, AMissingDialogEndsTheWalkWithAFailure)
{
    ASSERT_NE(start(patrons::CreateForms, {QStringLiteral("33")}), nullptr);
    auto* file = testsupport::formOf<patrons::TFileDialog>(*this);
    ASSERT_NE(file, nullptr);
    forms.removeOne(file);
    const std::unique_ptr<QWidget> kept(file);
    QList<QWidget*> visited;
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        patronsforms::forEachDialogOfPatrons(*this, [&](QWidget* w) { visited << w; });
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no TFileDialog"), std::string::npos);
    EXPECT_FALSE(visited.isEmpty()); // the panels over the list came first
    EXPECT_FALSE(visited.contains(testsupport::formOf<patrons::TKousinDialog>(*this)));
}

} // namespace

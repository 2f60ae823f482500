/*
 * Describes the class update program to StartProgram as one value, built afresh on each call.
 * Start values go into p first, main-window values follow through a reference into the same
 * object.
 */
#include "programs/lv41upuser/profile.h"

namespace lv41upuser {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("lv41upuser");
    p.programNumber = 65;
    p.programNumberText = QStringLiteral("065");
    p.buildTag = QStringLiteral("BBLD1002 2019/02/25$");
    p.title = QStringLiteral("利用者データ変換・クラス名");
    p.singleInstance = false;
    p.forms = {QStringLiteral("TMainForm")};

    // System is not among the steps, and accordingly no systemKeys are set below.
    p.startSteps = {StartStep::School, StartStep::ClassNames, StartStep::Lending};

    p.schoolKeys = {1, 2, 3, 4}; // shown on the main panel
    p.lendingKeys = {19};
    p.lendingMissingResult = SettingsRead::Read;
    p.classList = ClassListKind::OneToTwenty;
    p.classLabelEmptyWhenNone = true;

    // Main-window values; the program keeps no window layout.
    ProgramFeatures& f = p.features;
    // Must stay ahead of versionLines, because the assignment overwrites all features.
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.002 2019/03/03"), QStringLiteral("WinDorvaV4.1 lv41upuser.exe")};
    return p;
}

} // namespace lv41upuser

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

    p.startSteps = {StartStep::School, StartStep::ClassNames, StartStep::Lending};

    p.schoolKeys = {1, 2, 3, 4, 5};
    p.lendingKeys = {19};
    p.lendingMissingResult = 0;
    p.classList = ClassListKind::OneToTwenty;
    p.classLabelEmptyWhenNone = true;
    return p;
}

} // namespace lv41upuser

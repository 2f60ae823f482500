#include "programs/ztenkenrun/profile.h"

namespace ztenkenrun {

using namespace foundation;

ProgramProfile Profile()
{
    ProgramProfile p;
    p.fileName = QStringLiteral("ztenkenrun");
    p.programNumber = 62;
    p.programNumberText = QStringLiteral("062");
    p.buildTag = QStringLiteral("BBLD1012,2018/11/17$");
    p.forms = {QStringLiteral("TTenkenDialog")};

    // Main-window values: the run dialog keeps the layout file it shares with stocktaking
    // management (lvz_ztenken_3) and saves it at closing when it was loaded.
    ProgramFeatures& f = p.features;
    f = CommonFeatures(p.fileName);
    f.versionLines = {QStringLiteral("Bld.012 2018.11.17"),
                      QStringLiteral("WinDorvaV4.1 蔵書点検実行 ztenkenrun.exe")};
    f.layoutPrefix = QStringLiteral("ztenken");
    f.mainLayoutNumber = 3;
    f.closeLayoutSave = CloseLayoutSave::WhenLoaded;
    return p;
}

} // namespace ztenkenrun

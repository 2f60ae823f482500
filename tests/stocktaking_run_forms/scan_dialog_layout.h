#pragma once
// What the scanning dialog lays under other controls on purpose, in both programs that show it.
#include "tests/support/layout_fit.h"

namespace stocktakingrunforms {

inline const QList<testsupport::PlacementExemption> kScanDialogPlacementExemptions = {
    {"stocktaking_run::TTenkenDialog", "Etaihi", "under Panel4",
     "the parking edit lies behind the drive panel, where it takes the focus unseen"},
    {"stocktaking_run::TTenkenDialog",
     {},
     "under Psyousai",
     "the information panel, opened, stands over the scanning panels"},
    {"stocktaking_run::TTenkenDialog",
     {},
     "under Prireki",
     "the history stands over the scanning panels while it is open"},
};

} // namespace stocktakingrunforms

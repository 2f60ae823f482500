/*
 * Stores the spreadsheet choice as key 9 of a settings file: 1 for kind 1, 0 otherwise.
 */
#include "statistics/settings.h"

#include "foundation/settings/keyed_settings_file.h"

namespace statistics {

foundation::SettingsKeyWrite saveSpreadsheetKind(int kind)
{
    return foundation::RewriteSettingsKey(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"), 9,
                                          QString::number(kind == 1 ? 1 : 0));
}

} // namespace statistics

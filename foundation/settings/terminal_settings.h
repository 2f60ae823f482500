#pragma once
// The two settings files every data program reads at start: the terminal's
// C:\LV41LENV\wtanmatu.txt and the library's \WDORVAGYO\LVI\wsysenv41.txt. Both fill session() by
// the rules of the running program's profile (keys read, defaults, missing-file results).
#include "foundation/settings/settings_read.h"

#include <QString>

namespace foundation {

// Read, or Missing when wtanmatu.txt does not exist.
[[nodiscard]] SettingsRead ReadTerminalSettings();
// Read; the profile's missing result (Unusable, lv41tien Missing) when wsysenv41.txt does not
// exist; Unusable also where the profile checks the digit settings and no key-4 or key-5 line gave
// a value 2 (after the message).
[[nodiscard]] SettingsRead ReadSystemSettings();
// The name of a patron barcode mode (0-3) from the profile; empty when out of range.
QString BarcodeModeName(int mode);

} // namespace foundation

#pragma once
// The calculator of dial number 3: the first of "C:\Windows\System32\calc.exe" and
// "C:\WINNT\System32\calc.exe" on the drive map (started with the argument "0"), then the
// program the deployment names in LV41_CALCULATOR (a full path), then the desktop's usual
// calculators; started by full path with an argument list, without waiting.
#include <QString>
#include <QStringList>

namespace tokei {

// The program (host path) and its arguments; empty when there is no calculator.
QStringList CalculatorCommand();
// Starts it: false when there is none or it could not be started (the caller shows
// "電卓が見つかりません！").
[[nodiscard]] bool StartCalculator();

} // namespace tokei

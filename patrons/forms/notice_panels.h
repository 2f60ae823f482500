#pragma once
// The two notices over the patron list of lv41user: the barcode explanation panel Psetumei, with
// its box CBexpnoagain ("次回から表示しない", kept in a flag file the next start reads) and its
// button Bcloseexp, and the barcode-mode panel Pusbarmode, whose label Lbarmode names the terminal's
// patron barcode mode and whose link Lpbmode closes it.
//
//   auto* explanation = new ExplanationPanel(central);
//   explanation->showAtStart(); // hidden and ticked while the flag file exists
#include <QWidget>

class QCheckBox;
class QLabel;

namespace patrons {

class ExplanationPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ExplanationPanel(QWidget* parent);

    void showAtStart();
    void BcloseexpClick();
    void CBexpnoagainClick();

private:
    QCheckBox* CBexpnoagain = nullptr;
};

class BarcodeModePanel : public QWidget
{
    Q_OBJECT
public:
    explicit BarcodeModePanel(QWidget* parent);

    void showMode(int mode); // the terminal's patron barcode mode
    void LpbmodeClick();

private:
    QLabel* Lbarmode = nullptr;
};

} // namespace patrons

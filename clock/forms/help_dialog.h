#pragma once
// "ヘルプと設定": the help items with their mouse-over texts, and the clock's settings: the seven
// colours (applied at once), the six sounds (chosen with the file dialog, played at once), start
// minimised and remote control; "設定登録" applies the two options and saves the record.
#include "clock/forms/clock_window.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tokei {

class THelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit THelpDialog(ClockWindow& window, QWidget* parent = nullptr);

    void FormCreate();
    // Colour buttons, in the order of ClockColourIndex.
    void BcolframeClick() { chooseColour(0); }
    void BcolmojibanClick() { chooseColour(1); }
    void BcoltoumeiClick() { chooseColour(2); }
    void BcolzisinClick() { chooseColour(3); }
    void BcolhunsinClick() { chooseColour(4); }
    void BcolbyousinClick() { chooseColour(5); }
    void BcolcloseClick() { chooseColour(6); }
    void BseijiClick() { chooseSound(HourlySound); }
    void BhanClick() { chooseSound(HalfHourSound); }
    void BtimerClick() { chooseSound(TimerSound); }
    void Balarm1Click() { chooseSound(Alarm1Sound); }
    void Balarm2Click() { chooseSound(Alarm2Sound); }
    void Balarm3Click() { chooseSound(Alarm3Sound); }
    void SBseijiClick() { playSound(HourlySound); }
    void SBhanClick() { playSound(HalfHourSound); }
    void SBtimerClick() { playSound(TimerSound); }
    void SBalarm1Click() { playSound(Alarm1Sound); }
    void SBalarm2Click() { playSound(Alarm2Sound); }
    void SBalarm3Click() { playSound(Alarm3Sound); }
    void BokClick();
    void BcanClick();
    void LverClick();

    // The values SaveClockSettings stores: the samples, the path boxes and the two check boxes,
    // with the main window's position.
    ClockSettingsValues shownValues(qint16 left, qint16 top) const;

    // The colour dialog; tests replace it. Gives the chosen colour, or nothing when cancelled.
    std::function<std::optional<QColor>(const QColor& initial)> colourChooser;

    std::array<QPushButton*, 7> colourButtons;         // Bcolframe .. Bcolclose
    std::array<QLabel*, 7> colourSamples;              // Lcolframe .. Lcolclose
    std::array<QPushButton*, SoundCount> soundButtons; // Bseiji .. Balarm3
    std::array<QLineEdit*, SoundCount> pathBoxes;      // Eseiji .. Ealarm3
    std::array<QToolButton*, SoundCount> playButtons;  // SBseiji .. SBalarm3
    QCheckBox *CBkidousize, *CBtatanmatu;
    QPushButton *Bok, *Bcan, *BBclose;
    QLabel *Lver, *Lsetumei;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColour(int index);
    void chooseSound(int sound);
    void playSound(int sound);
    void setSample(int index, TColor colour);
    ClockWindow& m_window;
    std::array<TColor, 7> m_samples{};
};

} // namespace tokei

#pragma once
// The clock's per-PC settings: the 2000-byte record C:\LV41LENV\tokei.lvi (colours, six sound
// paths, window position, start minimised, remote control). The record is kept as an image of the
// bytes last read; a save writes the current values into that image, so every byte the clock does
// not interpret goes back as it was read.
#include "clock/colour.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace tokei {

inline constexpr int kSettingsRecordSize = 2000;
inline constexpr int kSoundPathUnits = 100; // UTF-16 units per path field, NUL included
inline constexpr int kSoundPathMax = 99;
inline const QString kSettingsFile = QStringLiteral("C:\\LV41LENV\\tokei.lvi");
inline const QString kDefaultSound = QStringLiteral("notify.wav");

// The six sounds, in the record's order.
enum Sound { HourlySound, HalfHourSound, TimerSound, Alarm1Sound, Alarm2Sound, Alarm3Sound, SoundCount };

// The seven colours; also the order of the settings dialog's samples.
struct ClockColours
{
    TColor frame = clMaroon;
    TColor dial = clWhite;
    TColor transparent = clBtnFace;
    TColor hourHand = clRed;
    TColor minuteHand = clGreen;
    TColor secondHand = clPurple;
    TColor centre = clNavy;
    bool operator==(const ClockColours&) const = default;
};

struct ClockSettingsValues
{
    ClockColours colours;
    std::array<QString, SoundCount> sounds;
    qint16 left = 0;
    qint16 top = 0;
    bool startMinimised = false;
    bool remoteControl = false;
    bool operator==(const ClockSettingsValues&) const = default;
};

// Record byte offsets.
namespace settings_offsets {
inline constexpr int frame = 0, dial = 4, hourHand = 12, minuteHand = 16, secondHand = 20, centre = 24;
inline constexpr int transparent = 40, sounds = 244, left = 1644, top = 1646, startMinimised = 1648,
                     remoteControl = 1650;
} // namespace settings_offsets
static_assert(settings_offsets::sounds + SoundCount * kSoundPathUnits * 2 == 1444);
static_assert(settings_offsets::remoteControl + 2 + 348 == kSettingsRecordSize);

// A path cut to the 99 units a field holds, never splitting a surrogate pair.
QString cutSoundPath(const QString& path);

// Reads the values out of a 2000-byte image. An empty path field gives an empty text.
ClockSettingsValues decodeSettings(const QByteArray& image);
// Writes the values into `image` (2000 bytes); the bytes between the fields stay.
void encodeSettings(const ClockSettingsValues& values, QByteArray& image);

// What the clock holds of its record: the image as last read (zero until a record was read)
// and the current values (the defaults until a record was applied).
struct ClockSettingsState
{
    QByteArray image = QByteArray(kSettingsRecordSize, '\0');
    ClockSettingsValues current = defaults();
    static ClockSettingsValues defaults();
};

// What a read of tokei.lvi gave.
enum class ClockSettingsRead {
    Applied = 0,
    Missing = -1, // the file does not exist
    Short = -2,   // fewer than 2000 bytes
};
// Reads tokei.lvi into `state`; on a failure nothing is applied and the image stays as it was. A
// non-empty path field replaces that sound; an empty one keeps the current sound.
[[nodiscard]] ClockSettingsRead LoadClockSettings(ClockSettingsState& state);
// Writes `values` into the image and the image to tokei.lvi through replaceFile: true when written.
// The current values are not touched.
[[nodiscard]] bool SaveClockSettings(ClockSettingsState& state, const ClockSettingsValues& values);

} // namespace tokei

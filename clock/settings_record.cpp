/*
 * Converts between the fixed-size settings record and ClockSettingsValues, and loads and saves
 * that record. Loading keeps the raw bytes in state.image; saving overlays the known fields on a
 * copy of them, which carries the uninterpreted bytes through. SaveClockSettings() leaves
 * state.current alone, so a caller that wants the saved values in effect must set them itself.
 */
#include "clock/settings_record.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"

namespace tokei {

namespace o = settings_offsets;

namespace {
// Must list the colours in the same order as colourFields(), since both are walked with one index.
const int kColourOffsets[7] = {o::frame,      o::dial,       o::transparent, o::hourHand,
                               o::minuteHand, o::secondHand, o::centre};

std::array<TColor*, 7> colourFields(ClockColours& c)
{
    return {&c.frame, &c.dial, &c.transparent, &c.hourHand, &c.minuteHand, &c.secondHand, &c.centre};
}
} // namespace

QString cutSoundPath(const QString& path)
{
    if (path.size() <= kSoundPathMax) return path;
    int n = kSoundPathMax;
    // If unit 98 is the first half of a surrogate pair, the cut falls at 98 units instead of 99,
    // so no half character is stored.
    if (path.at(n - 1).isHighSurrogate()) --n;
    return path.left(n);
}

// Does not check the size: the image must hold a full record, which LoadClockSettings() ensures.
ClockSettingsValues decodeSettings(const QByteArray& image)
{
    ClockSettingsValues v;
    const char* p = image.constData();
    auto fields = colourFields(v.colours);
    for (int i = 0; i < 7; ++i)
        *fields[i] = platform::loadU32(p + kColourOffsets[i]);
    for (int s = 0; s < SoundCount; ++s) {
        // Each field takes 200 bytes, so sound 2 starts at 244 + 2 * 200 = 644.
        const char* f = p + o::sounds + s * kSoundPathUnits * 2;
        QString text;
        // The limit ends the text even when a field has no NUL.
        for (int u = 0; u < kSoundPathMax; ++u) {
            const char16_t c = platform::loadU16(f + 2 * u);
            if (c == 0) break;
            text.append(QChar(c));
        }
        v.sounds[s] = cutSoundPath(text);
    }
    v.left = platform::loadI16(p + o::left);
    v.top = platform::loadI16(p + o::top);
    // Only the value 1 means true; any other number reads as false.
    v.startMinimised = platform::loadU16(p + o::startMinimised) == 1;
    v.remoteControl = platform::loadU16(p + o::remoteControl) == 1;
    return v;
}

void encodeSettings(const ClockSettingsValues& values, QByteArray& image)
{
    image.resize(kSettingsRecordSize, '\0');
    char* p = image.data();
    ClockColours colours = values.colours;
    auto fields = colourFields(colours);
    for (int i = 0; i < 7; ++i)
        platform::storeU32(p + kColourOffsets[i], normalised(*fields[i]));
    for (int s = 0; s < SoundCount; ++s) {
        char* f = p + o::sounds + s * kSoundPathUnits * 2;
        // Zeroing the field first removes the tail of a longer old path and supplies the closing
        // NUL.
        std::fill(f, f + kSoundPathUnits * 2, '\0');
        const QString text = cutSoundPath(values.sounds[s]);
        for (int u = 0; u < text.size(); ++u)
            platform::storeU16(f + 2 * u, text.at(u).unicode());
    }
    platform::storeI16(p + o::left, values.left);
    platform::storeI16(p + o::top, values.top);
    platform::storeU16(p + o::startMinimised, values.startMinimised ? 1 : 0);
    platform::storeU16(p + o::remoteControl, values.remoteControl ? 1 : 0);
}

ClockSettingsValues ClockSettingsState::defaults()
{
    ClockSettingsValues v;
    v.sounds.fill(kDefaultSound);
    return v;
}

ClockSettingsRead LoadClockSettings(ClockSettingsState& state)
{
    const QString path = platform::resolvePath(kSettingsFile);
    QByteArray bytes;
    // Any failed read gives Missing, not just an absent file.
    if (path.isEmpty() || platform::readWholeFile(path, bytes) != platform::FileStatus::Ok)
        return ClockSettingsRead::Missing;
    if (bytes.size() < kSettingsRecordSize) return ClockSettingsRead::Short;
    state.image = bytes.left(kSettingsRecordSize);
    const ClockSettingsValues read = decodeSettings(state.image);
    ClockSettingsValues applied = read;
    for (int s = 0; s < SoundCount; ++s)
        applied.sounds[s] = read.sounds[s].isEmpty() ? state.current.sounds[s] : read.sounds[s];
    state.current = applied;
    return ClockSettingsRead::Applied;
}

bool SaveClockSettings(ClockSettingsState& state, const ClockSettingsValues& values)
{
    const QString path = platform::resolvePath(kSettingsFile);
    if (path.isEmpty()) return false;
    // Works on a copy, so a failed write leaves state.image matching what was last read or saved.
    QByteArray image = state.image;
    encodeSettings(values, image);
    if (platform::replaceFile(path, image) != platform::FileStatus::Ok) return false;
    state.image = image;
    return true;
}

} // namespace tokei

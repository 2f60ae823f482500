/*
 * Checks the fixed-size settings record down to single bytes: values are decoded from it, changed
 * and written back. The state keeps the raw image it was loaded from, and a save encodes the
 * values over that image, which is how uninterpreted bytes survive. The tests plant values at
 * literal offsets and compare the file with what the loader and the encoder make of it, so a moved
 * field fails here.
 */
#include "clock/colour.h"
#include "clock/settings_record.h"
#include "platform/records.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <random>

using namespace tokei;

namespace {
// Bytes the clock does not interpret: they must come back as they were read.
bool isPreserved(int offset)
{
    // What these ranges leave out is what a save may change: bytes 0 to 7, 12 to 27 and 40 to 43,
    // six 200-byte paths from 244 to 1443, and four 16-bit values from 1644 to 1651. A new field
    // has to be taken out of its range here.
    return (offset >= 8 && offset < 12) || (offset >= 28 && offset < 40) || (offset >= 44 && offset < 244) ||
           (offset >= 1444 && offset < 1644) || offset >= 1652;
}

// Noise makes a byte that is dropped, zeroed or shifted show; the fixed seed gives the same bytes
// on each run.
QByteArray noisyRecord(unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray b(kSettingsRecordSize, '\0');
    for (char& c : b)
        c = char(rng());
    return b;
}

void putPath(QByteArray& image, int sound, const QString& text)
{
    // Paths are 200 bytes apart, so sound 2 starts at 644. Clearing the field first ends the path
    // after its text; a text of 100 units leaves no NUL, and a longer one would run into the next
    // field.
    char* f = image.data() + 244 + sound * 200;
    std::fill(f, f + 200, '\0');
    for (int i = 0; i < text.size(); ++i)
        platform::storeU16(f + 2 * i, text.at(i).unicode());
}
} // namespace

TEST(ClockColour, StoredValuesMapBothWays)
{
    struct Case
    {
        TColor stored;
        Rgb painted;
        TColor written; // the stored value a save writes
    };
    // Plain colours are stored with red in the lowest byte, so 0x00123456 paints as 0x563412.
    const Case cases[] = {
        {clMaroon, 0x800000, clMaroon},     {clNavy, 0x000080, clNavy},
        {clRed, 0xFF0000, clRed},           {clGreen, 0x008000, clGreen},
        {clPurple, 0x800080, clPurple},     {clWhite, 0xFFFFFF, clWhite},
        {9502720, 0x000091, 9502720},       {0x00123456, 0x563412, 0x00123456},
        {0xFF00000F, 0xF0F0F0, 0xFF00000F}, {0x8000000F, 0xF0F0F0, 0xFF00000F}, // button face, both encodings
        {0xFF000005, 0xFFFFFF, 0xFF000005}, {0x80000008, 0x000000, 0xFF000008}, // window, window text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toRgb(c.stored), c.painted) << std::hex << c.stored;
        EXPECT_EQ(normalised(c.stored), c.written) << std::hex << c.stored;
        // A system colour cannot be found again from what it paints: 0xFF000005 paints white, and
        // white maps back to clWhite.
        if (systemColourIndex(c.stored) < 0) {
            EXPECT_EQ(fromRgb(c.painted), c.stored) << std::hex << c.stored;
        }
    }
    EXPECT_EQ(systemColourIndex(clBtnFace), 15);
    EXPECT_EQ(systemColourIndex(0xFF00001F), -1); // no such system colour
    EXPECT_EQ(systemColourIndex(0x0100000F), -1);
}

TEST(ClockSettings, ARoundTripKeepsEveryByteItDoesNotInterpret)
{
    testsupport::TempTree tree;
    QByteArray original = noisyRecord(7);
    putPath(original, HourlySound, "C:\\Sounds\\bell.wav");
    putPath(original, HalfHourSound, ""); // keeps notify.wav
    platform::storeI16(original.data() + 1644, -160);
    platform::storeI16(original.data() + 1646, 300);
    platform::storeU16(original.data() + 1648, 1);
    platform::storeU16(original.data() + 1650, 0);
    platform::storeU32(original.data() + 40, 0x8000000F);
    tree.writeBytes(kSettingsFile, original);

    ClockSettingsState state;
    ASSERT_EQ(LoadClockSettings(state), ClockSettingsRead::Applied);
    // The image keeps the bytes as read, even the 0x80 colour encoding at 40; normalising happens
    // in the save.
    EXPECT_EQ(state.image, original);
    const ClockSettingsValues& v = state.current;
    EXPECT_EQ(v.colours.frame, platform::loadU32(original.constData()));
    EXPECT_EQ(v.colours.transparent, 0x8000000Fu);
    EXPECT_EQ(v.sounds[HourlySound], "C:\\Sounds\\bell.wav");
    EXPECT_EQ(v.sounds[HalfHourSound], kDefaultSound);
    EXPECT_EQ(v.left, -160);
    EXPECT_EQ(v.top, 300);
    EXPECT_TRUE(v.startMinimised);
    EXPECT_FALSE(v.remoteControl);

    ClockSettingsValues changed = v;
    changed.colours.dial = clNavy;
    changed.sounds[TimerSound] = "timer.wav";
    changed.left = -3;
    changed.remoteControl = true;
    ASSERT_TRUE(SaveClockSettings(state, changed));
    const QByteArray saved = tree.readBytes(kSettingsFile);
    ASSERT_EQ(saved.size(), kSettingsRecordSize);
    for (int i = 0; i < kSettingsRecordSize; ++i)
        if (isPreserved(i)) {
            ASSERT_EQ(saved[i], original[i]) << "offset " << i;
        }
    EXPECT_EQ(platform::loadU32(saved.constData() + 4), clNavy);
    EXPECT_EQ(platform::loadU32(saved.constData() + 40), 0xFF00000Fu); // one encoding on writing
    EXPECT_EQ(platform::loadI16(saved.constData() + 1644), -3);
    EXPECT_EQ(platform::loadU16(saved.constData() + 1650), 1);
    // A path field is zero past its text.
    EXPECT_EQ(saved.mid(644, 200), QByteArray("t\0i\0m\0e\0r\0.\0w\0a\0v\0", 18) + QByteArray(182, '\0'));

    ClockSettingsState again;
    ASSERT_EQ(LoadClockSettings(again), ClockSettingsRead::Applied);
    // The values still hold 0x8000000F, while the save wrote 0xFF00000F.
    changed.colours.transparent = 0xFF00000F;
    EXPECT_EQ(again.current, changed);
}

TEST(ClockSettings, MissingAndShortFilesApplyNothing)
{
    testsupport::TempTree tree;
    ClockSettingsState state;
    EXPECT_EQ(LoadClockSettings(state), ClockSettingsRead::Missing);
    // One byte short, and noisy, so a partly applied record would show in the image or the values.
    tree.writeBytes(kSettingsFile, noisyRecord(3).left(kSettingsRecordSize - 1));
    EXPECT_EQ(LoadClockSettings(state), ClockSettingsRead::Short);
    EXPECT_EQ(state.image, QByteArray(kSettingsRecordSize, '\0'));
    EXPECT_EQ(state.current, ClockSettingsState::defaults());
    // The next save writes the default values over zeros, not half of the short file.
    ASSERT_TRUE(SaveClockSettings(state, state.current));
    QByteArray expected(kSettingsRecordSize, '\0');
    encodeSettings(ClockSettingsState::defaults(), expected);
    EXPECT_EQ(tree.readBytes(kSettingsFile), expected);
    EXPECT_EQ(platform::loadU32(expected.constData() + 0), clMaroon);
    EXPECT_EQ(platform::loadU32(expected.constData() + 40), clBtnFace);
    // A longer file is read for its first 2000 bytes.
    QByteArray longer = noisyRecord(4) + "tail";
    tree.writeBytes(kSettingsFile, longer);
    ASSERT_EQ(LoadClockSettings(state), ClockSettingsRead::Applied);
    EXPECT_EQ(state.image, longer.left(kSettingsRecordSize));
}

TEST(ClockSettings, SoundPathsHoldNinetyNineUnits)
{
    const QString a99(99, 'a');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\x94"); // one character, two units
    struct Case
    {
        QString given, kept;
    };
    // Cutting 98 units and a pair at 99 would leave half a pair, so the whole pair goes and 98
    // remain; 97 and a pair are exactly 99.
    const Case cases[] = {
        {a99, a99},
        {a99 + "b", a99},
        {QString(98, 'a') + emoji, QString(98, 'a')}, // a pair is never split
        {QString(97, 'a') + emoji + "c", QString(97, 'a') + emoji},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutSoundPath(c.given), c.kept);
        QByteArray image(kSettingsRecordSize, '\0');
        ClockSettingsValues v;
        v.sounds[Alarm3Sound] = c.given;
        encodeSettings(v, image);
        // An empty field decodes to an empty path; kDefaultSound takes its place in
        // LoadClockSettings, not here.
        EXPECT_EQ(decodeSettings(image).sounds[Alarm3Sound], c.kept);
        // Alarm3Sound begins at 244 + 5 * 200 = 1244, and its hundredth unit lies 198 bytes in.
        EXPECT_EQ(platform::loadU16(image.constData() + 1244 + 198), 0); // always NUL-terminated
    }
    // A field read without its NUL is cut at 99 units too.
    QByteArray image(kSettingsRecordSize, '\0');
    putPath(image, TimerSound, QString(100, 'x'));
    EXPECT_EQ(decodeSettings(image).sounds[TimerSound], QString(99, 'x'));
}

TEST(ClockSettings, SaveFailsWhenTheFileCannotBeWritten)
{
    testsupport::TempTree tree;
    tree.makeFolder("C:\\LV41LENV\\tokei.lvi"); // a folder in the file's place
    ClockSettingsState state;
    EXPECT_FALSE(SaveClockSettings(state, state.current));
    // A failed save must leave the image as it was, since the next save builds on it.
    EXPECT_EQ(state.image, QByteArray(kSettingsRecordSize, '\0'));
}

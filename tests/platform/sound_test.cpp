/*
 * Checks how SystemSoundPlayer picks a player program from a list of folders and runs it, and how
 * ScopedSoundPlayer swaps the current player for a while. Shell scripts play the programs; each
 * writes its name and arguments to a file, so the text read back tells which one ran and with
 * what.
 */
#include "platform/sound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {
// A fake player program that writes its name and arguments into `out`.
void writeFakePlayer(const QString& folder, const QString& name, const QString& out, bool executable = true)
{
    QDir().mkpath(folder);
    QFile f(folder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // arg() with two values fills both places in one pass, so a %2 inside the first value would
    // not be replaced.
    f.write(QString("#!/bin/sh\necho %1 \"$@\" > '%2'\n").arg(name, out).toUtf8());
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// A missing file reads as an empty string, which matches `expected` in the case where nothing can
// play; trimming removes the newline that echo adds.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}
} // namespace

TEST(Sound, TheFirstPlayerFoundPlaysTheFileToItsEnd)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/a", b = dir.path() + "/b", out = dir.path() + "/played.txt";
    const QString wav = dir.path() + "/chime.wav";
    // An empty file is enough, as the fake players only print its path.
    QFile(wav).open(QIODevice::WriteOnly);

    struct Case
    {
        QStringList inA, inB;
        QString expected; // what the player wrote; empty: nothing could play
    };
    // The kind of player counts before the order of folders: pw-play in b wins over paplay in a,
    // and paplay in b over aplay in a. Only aplay is given -q.
    const Case cases[] = {
        {{"aplay", "paplay"}, {"pw-play"}, "pw-play " + wav},
        {{"aplay"}, {"paplay"}, "paplay " + wav},
        {{"aplay"}, {}, "aplay -q " + wav},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        // Players and output of the case before must go, or they could pass for this one's. A
        // folder that gets no player is not made again, so the last case searches two folders that
        // do not exist.
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        QFile::remove(out);
        for (const QString& n : c.inA)
            writeFakePlayer(a, n, out);
        for (const QString& n : c.inB)
            writeFakePlayer(b, n, out);
        SystemSoundPlayer player({a, b});
        EXPECT_EQ(player.playFile(wav, true), !c.expected.isEmpty()) << c.expected.toStdString();
        // Waiting means the player has finished when the call returns.
        EXPECT_EQ(readAll(out), c.expected);
    }
}

TEST(Sound, NothingPlaysForAMissingFileOrAPlayerThatCannotRun)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/played.txt";
    writeFakePlayer(dir.path() + "/bin", "aplay", out, false);
    const QString wav = dir.path() + "/chime.wav";
    QFile(wav).open(QIODevice::WriteOnly);
    SystemSoundPlayer player({dir.path() + "/bin"});
    EXPECT_TRUE(player.command(wav).isEmpty()); // not executable
    EXPECT_FALSE(player.playFile(wav, true));
    // The player can run from here on, so the refusals below are due to the sound path alone.
    writeFakePlayer(dir.path() + "/bin", "aplay", out);
    EXPECT_FALSE(player.playFile(dir.path() + "/missing.wav", true));
    EXPECT_FALSE(player.playFile(dir.path(), true)); // a folder is no sound
    EXPECT_FALSE(QFile::exists(out));
}

TEST(Sound, AnInstalledPlayerReplacesTheSystemOne)
{
    // Declared outside the scope, so that what it recorded can still be read after it is no longer
    // the current player.
    RecordingSoundPlayer rec;
    {
        ScopedSoundPlayer scope(rec);
        SoundPlayer::current().playFile("/x/notify.wav", true);
        SoundPlayer::current().beep();
    }
    EXPECT_NE(&SoundPlayer::current(), &rec);
    ASSERT_EQ(rec.plays.size(), 1);
    EXPECT_EQ(rec.plays[0].path, "/x/notify.wav");
    EXPECT_TRUE(rec.plays[0].wait);
    EXPECT_EQ(rec.beeps, 1);
}

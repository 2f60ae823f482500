#pragma once
// Playing the clock's sounds. A sound path is a Windows-form path; a bare file name (the default
// "notify.wav") is a file of the program folder (SystemPath).
#include <QString>

namespace tokei {

// The host path of a sound path; empty when it cannot be resolved. A host path chosen with the
// file dialog outside the drive map stands as it is.
QString ResolveSoundPath(const QString& path);
// A chosen host file as the clock stores it: the Windows form on its mapped drive
// ("D:\LV4\Waves\bell.wav"), or the host path when no drive holds it.
QString StoredSoundPath(const QString& hostPath);
// Plays the sound to its end (the caller waits, as the clock's chimes do). False when nothing played.
bool PlaySoundSync(const QString& path);

} // namespace tokei

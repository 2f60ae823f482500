#pragma once
// Playing the clock's sounds. A sound path is a Windows-form path; a bare file name (the default
// "notify.wav") is a file of the program folder (SystemPath).
#include <QString>

namespace tokei {

// The host path of a sound path; empty when it cannot be resolved.
QString ResolveSoundPath(const QString& path);
// Plays the sound to its end (the caller waits, as the clock's chimes do). False when nothing played.
bool PlaySoundSync(const QString& path);

} // namespace tokei

#pragma once
// What a reader of a settings file gave. The start logs the number of a reader that failed.

namespace foundation {

enum class SettingsRead {
    Read = 0,
    Missing = -1,  // the file does not exist or cannot be read
    Unusable = -2, // the system settings: missing where the program counts that so, or no digit setting
};

} // namespace foundation

#pragma once
// \WDORVADAT\Ebase41, the base record of the collection. Readers create a missing file as 128 zero
// bytes. The last registration number is written by re-reading the file and changing offset 4
// only, in place, so totals written meanwhile by the cataloguing programs are kept.
#include "holdings/records.h"

#include <QString>

namespace holdings {

QString ebaseWindowsPath();

// The numbers are logged.
enum class EbaseStatus {
    Ok = 0,
    NotCreated = -1, // missing and could not be created
    Unreadable = -2, // exists but cannot be opened or read whole; a write: also not written
};

// Reads the record; a missing file is created with all bytes zero and read as zeros. A file
// shorter than 128 bytes is read with the missing bytes as zero and `whole` false.
[[nodiscard]] EbaseStatus readEbaseRecord(EbaseRecord& out, bool* created = nullptr, bool* whole = nullptr);

// Re-reads the file and writes it back with offset 4 set to `number`: Ok, or Unreadable when the
// file cannot be read whole or written (then nothing is written).
[[nodiscard]] EbaseStatus writeLastRegistrationNumber(int number);

} // namespace holdings

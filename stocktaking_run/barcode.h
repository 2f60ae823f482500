#pragma once
// The registration number in a scanned book barcode, by the barcode layout of the medium's header
// (positions count from 1; a part of length or start 0 is not used; layout values 0 when the
// header never gave them). The result is the registration-number text, "mmf" when the
// identification code does not fit, or "oth" for another school's library number; the caller
// takes the leading integer of the text as the number.
#include "stocktaking_run/medium_files.h"

#include <QString>

namespace stocktaking_run {

inline const QString kBarcodeMismatch = QStringLiteral("mmf");
inline const QString kOtherSchool = QStringLiteral("oth");

QString ParseBarcode(const QString& barcode, const BarcodeLayout& layout, int schoolNumber);

} // namespace stocktaking_run

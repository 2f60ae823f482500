#pragma once
// Small collection trees for the tests: flag blocks, short and long records written by slot.
#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "platform/text.h"
#include "tests/support/temp_tree.h"

#include <QMap>

namespace testfixture {

inline holdings::HoldingsFlagRecord flag(int number, int date, int state = holdings::Registered,
                                         int mainClass = 0, int expense = 0, int material = 0,
                                         int fiscalYear = 0)
{
    holdings::HoldingsFlagRecord r;
    r.registrationNumber = number;
    r.acceptanceDate = date;
    r.state = int8_t(state);
    r.mainClass = int8_t(mainClass);
    r.expenseCode = int16_t(expense);
    r.materialClass = int8_t(material);
    r.acceptanceFiscalYear = int16_t(fiscalYear);
    return r;
}

// Writes flag block files: every block named by a record, 1000 slots, unnamed slots empty.
inline void writeFlags(const testsupport::TempTree& tree, const QList<holdings::HoldingsFlagRecord>& records)
{
    QMap<int, QByteArray> blocks;
    for (const auto& r : records) {
        const int b = holdings::blockOf(r.registrationNumber);
        QByteArray& bytes = blocks[b];
        if (bytes.isEmpty()) bytes = QByteArray(holdings::HoldingsFlagRecord::kSize * 1000, '\0');
        r.encodeInto(bytes.data() +
                     holdings::slotOf(r.registrationNumber) * holdings::HoldingsFlagRecord::kSize);
    }
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        tree.writeBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, it.key()), it.value());
}

// A text record: the text's units, zero after it.
inline QByteArray textRecord(const holdings::TextRecordKind& kind, const QString& text)
{
    QByteArray bytes(kind.bytes(), '\0');
    const QByteArray t = platform::encodeUtf16LE(text.left(kind.units));
    std::copy(t.begin(), t.end(), bytes.begin());
    return bytes;
}

// Writes text block files from registration number -> record text; `slots` records per block
// (the file is cut after the last written slot when `trim`).
inline void writeTexts(const testsupport::TempTree& tree, holdings::BlockKind kind,
                       const QMap<int, QString>& texts, bool trim = false)
{
    const holdings::TextRecordKind tk =
        kind == holdings::BlockKind::Short ? holdings::kLsyosi : holdings::kBsyosi;
    QMap<int, QByteArray> blocks;
    QMap<int, int> lastSlot;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const int b = holdings::blockOf(it.key());
        QByteArray& bytes = blocks[b];
        if (bytes.isEmpty()) bytes = QByteArray(tk.bytes() * 1000, '\0');
        const QByteArray rec = textRecord(tk, it.value());
        const int s = holdings::slotOf(it.key());
        std::copy(rec.begin(), rec.end(), bytes.begin() + qsizetype(s) * tk.bytes());
        lastSlot[b] = std::max(lastSlot.value(b, 0), s);
    }
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        if (trim) it.value().truncate(qsizetype(lastSlot[it.key()] + 1) * tk.bytes());
        tree.writeBytes(holdings::blockWindowsPath(kind, it.key()), it.value());
    }
}

} // namespace testfixture

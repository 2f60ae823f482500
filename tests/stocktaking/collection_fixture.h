#pragma once
// A small collection for the preparation of a medium (Ebase41 last number 2000):
//   block 0: 1 registered (every tag set, on loan and reserved), 2 withdrawn (lending flag 200),
//            3 missing (empty class and location), 4 discarded, 5 none, 6 registered (two $Z, a
//            receipt date without day), 1000 registered (odd values); lending block of 10 records
//   block 1: 1001 registered, 1500 missing; no short bibliographic block, no lending block
//   block 2: nothing registered
//   block 3: a flag block of 10 records, 3005 registered; a short block of 3 records
#include "holdings/records.h"
#include "holdings/registration.h"
#include "tests/support/temp_tree.h"

#include <QMap>

namespace collection_fixture {

inline QByteArray flagBlock(const QMap<int, int>& states, int block, int records = 1000)
{
    QByteArray bytes(records * holdings::HoldingsFlagRecord::kSize, '\0');
    for (int s = 0; s < records; ++s) {
        holdings::HoldingsFlagRecord f;
        f.registrationNumber = holdings::numberAt(block, s);
        f.state = int8_t(states.value(f.registrationNumber, 0));
        f.publicationLevel = f.state ? 20 : 0;
        f.sent = f.state ? 1 : 0;
        f.encodeInto(bytes.data() + s * holdings::HoldingsFlagRecord::kSize);
    }
    return bytes;
}

inline QByteArray shortBlock(const QMap<int, QString>& texts, int block, int records = 1000)
{
    QByteArray bytes;
    for (int s = 0; s < records; ++s) {
        const int n = holdings::numberAt(block, s);
        bytes += texts.contains(n) ? holdings::writtenTextRecord(holdings::kLsyosi, n, texts.value(n))
                                   : QByteArray(holdings::kLsyosi.bytes(), '\0');
    }
    return bytes;
}

inline QByteArray lendingBlock(const QMap<int, QPair<int, int>>& loans, int block, int records)
{
    QByteArray bytes(records * 32, '\0');
    for (int s = 0; s < records; ++s) {
        const auto it = loans.find(holdings::numberAt(block, s));
        if (it == loans.end()) continue;
        bytes[s * 32 + 23] = char(it->first);
        bytes[s * 32 + 24] = char(it->second);
    }
    return bytes;
}

inline void writeCollection(const testsupport::TempTree& tree)
{
    const QMap<int, int> states = {{1, 1},    {2, 2},    {3, 3},    {4, 4},   {6, 1},
                                   {1000, 1}, {1001, 1}, {1500, 3}, {3005, 1}};
    const QMap<int, QString> texts = {
        {1, ",$v000001,$T山の本,$U0,$b913.6,$u2019/07/19,$Y1,$y2,$Z0a,$p2018,$q3,$B4,$R12,$r2"},
        {2, ",$v000002,$T川の本,$U1,$bE,$u2019.7.1,$Y0,$Z3"},
        {3, ",$U2,$b,$Z"},
        {4, ",$U0,$b300,$u2019/04/01,$Y1"},
        {6, ",$bK913,$u2019/07,$Y2,$Z0b,$Z12"},
        {1000, ",$b123456,$u1949/01/01,$Y3,$Z150,$p-999"},
        {3001, ",$b100,$u2020/01/01,$Y1"},
    };
    tree.writeBytes("\\WDORVADAT\\Ebase41", [] {
        holdings::EbaseRecord e;
        e.totalHoldings = 8;
        e.lastRegistrationNumber = 2000;
        return e.encode();
    }());
    for (int k = 0; k < 3; ++k)
        tree.writeBytes(QStringLiteral("\\WDORVADAT\\WZFLAG41\\WZFLAGn%1").arg(k), flagBlock(states, k));
    tree.writeBytes("\\WDORVADAT\\WZFLAG41\\WZFLAGn3", flagBlock(states, 3, 10));
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn0", shortBlock(texts, 0));
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn2", shortBlock(texts, 2));
    tree.writeBytes("\\WDORVADAT\\ZLDATA41\\LSYOSIn3", shortBlock(texts, 3, 3));
    tree.writeBytes("\\WDORVAGYO\\KASIKIROKU41\\Kbook_0", lendingBlock({{1, {1, 2}}, {2, {200, 1}}}, 0, 10));
    tree.writeBytes("\\WDORVAGYO\\KASIKIROKU41\\Kbook_3", lendingBlock({}, 3, 1000));
}

} // namespace collection_fixture

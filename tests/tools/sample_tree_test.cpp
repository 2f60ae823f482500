#include "holdings/block_files.h"
#include "holdings/records.h"
#include "lending/lending_files.h"
#include "lending/records.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

int dateNumber(const QDate& d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// "2026/04/20" at the start of a text, as a yyyymmdd number; 0 when there is none.
int leadingDate(const QString& text)
{
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    return d.isValid() ? dateNumber(d) : 0;
}

class SampleTreeTest : public ::testing::Test
{
protected:
    testsupport::CleanProcessState state;
    testsupport::TempTree tree;
    // Far from every day written for, so a date that follows the clock shows.
    platform::ManualClock clock{QDateTime(QDate(2019, 7, 1), QTime(9, 0))};
    platform::ScopedClock scopedClock{clock};

    bool write(const QDate& day = QDate())
    {
        sampletree::Options options;
        options.root = tree.root();
        options.day = day;
        return sampletree::writeSampleTree(options);
    }

    // Every file of the tree: its path under the root, then its bytes.
    QString digest() const
    {
        QStringList paths;
        for (QDirIterator it(tree.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            paths << it.next().mid(tree.root().size());
        paths.sort();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& path : paths) {
            QFile f(tree.root() + path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            hash.addData(path.toUtf8() + '\0');
            hash.addData(f.readAll());
        }
        return QString::fromLatin1(hash.result().toHex());
    }

    template <typename Record> QList<Record> records(const QString& windowsPath, int size) const
    {
        QList<Record> list;
        const QByteArray bytes = tree.readBytes(windowsPath);
        for (int at = 0; at + size <= bytes.size(); at += size)
            list << Record::decode(bytes.constData() + at);
        return list;
    }
};

// Without a day the tree is the one every test, screenshot and benchmark was written against
// (the value changes only with a change of the tree that is meant; the clock gives the loans).
TEST_F(SampleTreeTest, WithoutADayKeepsItsBytes)
{
    ASSERT_TRUE(write());
    EXPECT_EQ(digest().toStdString(), "12e56137f29a1643d5ff7d5c09f4c8d68bb7ddd14d2e0dc2158e5110fc9df995");
}

// With a day, acceptances, loans and stocktaking lie in its fiscal year (from April 1) and the one
// before, up to the day, whatever the clock says; days at both ends of a fiscal year.
TEST_F(SampleTreeTest, DatesFallInTheDaysFiscalYearAndTheOneBefore)
{
    struct Case
    {
        QDate day;
        int fiscalYear;
    };
    const Case cases[] = {{QDate(2026, 12, 16), 2026}, {QDate(2027, 4, 2), 2027}, {QDate(2026, 3, 31), 2025}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(sampletree::fiscalYearStart(c.day), QDate(c.fiscalYear, 4, 1));
        ASSERT_TRUE(write(c.day));
        const int first = (c.fiscalYear - 1) * 10000 + 401, last = dateNumber(c.day);
        QStringList outside; // "<what> <date>" of every date before the fiscal year before, or after the day
        auto check = [&](int date, const QString& what) {
            if (date < first || date > last) outside << what + ' ' + QString::number(date);
        };

        int thisYear = 0, yearBefore = 0;
        for (int b = 0; tree.exists(holdings::blockWindowsPath(holdings::BlockKind::Flags, b)); ++b) {
            for (const auto& r : records<holdings::HoldingsFlagRecord>(
                     holdings::blockWindowsPath(holdings::BlockKind::Flags, b),
                     holdings::HoldingsFlagRecord::kSize)) {
                if (r.state == holdings::NoHolding) continue;
                check(r.acceptanceDate, "accepted " + QString::number(r.registrationNumber));
                ++(r.acceptanceDate >= c.fiscalYear * 10000 + 401 ? thisYear : yearBefore);
            }
        }
        EXPECT_GT(thisYear, 0);
        EXPECT_GT(yearBefore, 1000);

        int loans = 0;
        for (int b = 0; tree.exists(lending::stateBlockPath(b)); ++b) {
            for (const auto& r : records<lending::LendingStateRecord>(lending::stateBlockPath(b),
                                                                      lending::LendingStateRecord::kSize)) {
                if (r.lendingFlag == 0) continue;
                ++loans;
                check(r.lendingDate, "lent " + QString::number(r.patronId));
            }
        }
        EXPECT_EQ(loans, 72);
        EXPECT_TRUE(tree.exists(lending::statsFilePath(c.fiscalYear)));

        // The media's preparation and closing dates and the runs of this year's medium.
        for (const char* medium : {"e", "f", "g"}) {
            QStringList lines;
            EXPECT_EQ(platform::readTextLines(tree.root() + "/" + medium + "/tenkenbase.txt", lines),
                      platform::TextStatus::Ok);
            EXPECT_GT(lines.size(), 5) << medium;
            for (const QString& line : lines) {
                if (line.startsWith("0,") || line.startsWith("10,")) {
                    check(leadingDate(line.section(',', 1)), medium + (": " + line));
                }
            }
        }
        const QStringList runs = tree.readCp932("E:\\tenkenrireki.txt");
        ASSERT_EQ(runs.size(), 2);
        for (const QString& run : runs) {
            const QString stamp = run.section("::", 1);
            check(stamp.left(8).toInt(), "run " + run);
            EXPECT_TRUE(tree.exists("E:\\" + stamp + ".txt")) << run.toStdString();
        }
        EXPECT_EQ(outside.size(), 0) << outside.mid(0, 5).join(", ").toStdString();
    }
}

} // namespace

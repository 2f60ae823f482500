#pragma once
// Writes sample data trees for the tests, the demo and the benchmarks: a folder holding drive C
// (the terminal folders), drive D (the system drive: \WDORVAGYO, \WDORVADAT, \LV41) and drive E (a
// removable medium). Each area of the system adds its files in a section of its own (a source file
// here with a write<Area> function, called by writeSampleTree); all are deterministic for a seed.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/paths.h"

#include <random>

namespace sampletree {

struct Options
{
    QString root;      // host folder of the tree; created when missing
    quint32 seed = 41; // same seed, same tree
    int terminalNumber = 1;
    int schoolNumber = 7;
    QString schoolName = QStringLiteral("さくら市立さくら小学校");
    int highestGrade = 6;
    int classes = 4;
    int seats = 35;
    // The day the tree is written for: acceptances, loans and stocktaking fall in its fiscal year
    // and the one before. Unset, holdings and stocktaking keep their fixed past dates and the rest
    // follows the suite's clock, so every tree written without it keeps its bytes.
    QDate day;
};

// April 1 that begins the fiscal year holding the day.
QDate fiscalYearStart(const QDate& day);

// Writes files of the tree by their Windows-form path, without touching the program's drive map.
class TreeWriter
{
public:
    explicit TreeWriter(const Options& options);
    const Options& options() const { return m_options; }
    QString drivesText() const;
    const platform::DriveMap& map() const { return m_map; }
    QString host(const QString& windowsPath) const;
    bool writeBytes(const QString& windowsPath, const QByteArray& bytes) const;
    bool writeCp932(const QString& windowsPath, const QStringList& lines) const; // CR LF after each
    bool makeFolder(const QString& windowsPath) const;
    std::mt19937& rng() { return m_rng; }
    int uniform(int low, int high); // inclusive
    QDate today() const;            // the options' day, else the suite's clock

private:
    Options m_options;
    platform::DriveMap m_map;
    std::mt19937 m_rng;
};

QString drivesText(const QString& root);

// The sample school's class names as its class-name file holds them, without the "組" every class
// display adds; class numbers from 1 take them in turn.
inline constexpr int kClassNameCount = 6;
QString className(int classNumber);

// The settings files every program reads at start (terminal, system, school, lending, classes,
// log settings, code lists, build list).
bool writeSettings(TreeWriter& tree);
// Patron folders, my-page accounts, the variant dictionary and the account word list.
bool writePatrons(TreeWriter& tree);
// The files of patron management's imports on drive E (patron_imports.cpp); after writePatrons.
bool writePatronImports(TreeWriter& tree);

// Pupils of two more grades whose class lines are in the old forms (number only, name only).
bool writeClassUpdate(TreeWriter& tree);

// The collection files under \WDORVADAT for `count` holdings (holdings.cpp).
enum HoldingsFiles { AllFiles, FlagsOnly, FlagsAndShortRecords };
bool writeHoldings(TreeWriter& tree, int count = 3000, HoldingsFiles files = AllFiles);

// The lending records of the patrons and holdings written before (lending.cpp).
bool writeLending(TreeWriter& tree);
// The large lending tree of the benchmarks: `blocks` lending-state blocks, `loans` loans over
// `patrons` pupils of its own, short records in `biblioBlocks` blocks where the loans need them.
bool writeLendingLoad(TreeWriter& tree, int blocks, int loans, int patrons, int biblioBlocks);

// The clock's settings record, alarm store, alarm message and a year calendar (clock.cpp).
bool writeClock(TreeWriter& tree);
// Web holdings registration: web settings, account and school lists, varied holding keys in the
// first long records and the store folders of their rows (web.cpp; after writeHoldings).
bool writeWeb(TreeWriter& tree);

// A stocktaking work medium on drive E, prepared from the holdings, partly scanned (stocktaking.cpp).
bool writeStocktaking(TreeWriter& tree);

// Every section; false when a file could not be written.
bool writeSampleTree(const Options& options);

} // namespace sampletree

#pragma once
// The classification number ("$b") and its main class, one rule for every reader: a first letter
// "E" or "C" stands for 700 (class 7), a first letter "K" for the digit 0, anything else is read as
// a number; the main class is the number div 100, and 10 ("不明") when the value is empty or the
// quotient lies outside 0..9.
#include <QString>
#include <QStringView>

namespace holdings {

constexpr int kNoClass = 10;

// The value with the letter rule applied ("E12" -> "700", "K13" -> "013"); others unchanged.
QString classNumberText(QStringView value);
int mainClassOf(QStringView value);

} // namespace holdings

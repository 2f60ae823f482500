#pragma once
// Registration numbers and where their records live. Holding n (1..999999) is slot (n-1) mod 1000
// of block (n-1) div 1000; every block file of the collection holds 1000 fixed-size records and
// its name is the stem followed by the block number in decimal.
// A number or block that comes from a record, a list line or a typed text is checked here before
// it becomes part of a path.
#include <QString>

namespace holdings {

constexpr int kHighestRegistrationNumber = 999999;
constexpr int kRecordsPerBlock = 1000;
constexpr int kBlockCount = 1000; // blocks 0..999

constexpr bool isRegistrationNumber(long long n)
{
    return n >= 1 && n <= kHighestRegistrationNumber;
}
constexpr bool isBlockNumber(long long b)
{
    return b >= 0 && b < kBlockCount;
}

// Only for valid numbers (see isRegistrationNumber).
constexpr int blockOf(int n)
{
    return (n - 1) / kRecordsPerBlock;
}
constexpr int slotOf(int n)
{
    return (n - 1) % kRecordsPerBlock;
}
constexpr int numberAt(int block, int slot)
{
    return block * kRecordsPerBlock + slot + 1;
}

// The number as six digits with leading zeros, as lists and file names show it.
QString sixDigits(int n);

} // namespace holdings

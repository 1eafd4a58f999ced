#pragma once
// The ranges the programs hold a stored figure or date to, whoever writes
// it: the engines refuse a write outside them, and a backup's rows that
// nothing vouches for are checked against the same ranges (a byte changed
// in a rate or a date of the file takes it out of them).  Amounts and
// quantities are held to real figures by the database's own checks
// (db/28_finite_amounts.sql).
#include "data/DocumentDates.h"

#include <QDate>

#include <vector>

namespace data {

// A figure from `least` to `most`, both included; NaN is in no range.
struct FigureRange {
    double least;
    double most;
    bool holds(double value) const { return value >= least && value <= most; }
};

// A rate in percent: a VAT, discount, interest or profit rate of a card,
// a line or a purchase.
inline constexpr FigureRange kPercentage{0, 100};

// A stored date is one a document takes (kFirstDocumentDate to
// kLastDocumentDate, data/DocumentDates.h) or the day zero that stands for
// none.
inline const QDate kNoDate{1899, 12, 30};

// A column the programs write within a range of its own.
struct StoredRange {
    const char* table;
    const char* column;
    FigureRange range;
};

// Every such column, each once.
const std::vector<StoredRange>& storedRanges();

// The range of a column of storedRanges (the program's own names: a name
// not there is a programming error and throws std::logic_error).
FigureRange storedRange(const char* table, const char* column);

}  // namespace data

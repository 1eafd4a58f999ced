#pragma once
// The sale lines the correction tools mend: lines of the older books, two
// units each, their batch and pest still the old marks.
#include "Books.h"

namespace repairtest {

inline int oldSale(testsupport::TestDatabase& db, books::Values v)
{
    v.insert({{"ADET", 2.0}, {"SARZNUMARASI", "ESKI"}, {"ZARARLI", "Eski"}});
    return books::saleLine(db, v);
}

}  // namespace repairtest

#pragma once
// The hook through which a saved desk collection slip is printed (the
// collection window after its save, the collection lists of the account
// reports).  registerSalesWindows sets it; unset (in tests), nothing is
// printed.
#include <functional>

namespace documents {

using TahsilatFisiPrinter = std::function<void(int tahsilatRecordNo)>;
void setTahsilatFisiPrinter(TahsilatFisiPrinter printer);
const TahsilatFisiPrinter& tahsilatFisiPrinter();

}  // namespace documents

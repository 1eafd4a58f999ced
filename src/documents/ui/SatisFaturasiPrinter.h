#pragma once
// The hook through which a saved invoice is printed (the sales invoice, the
// special invoice and the supplier return invoice after their save, the
// invoice detail's print button).  registerSalesWindows sets it; unset (in
// tests), nothing is printed.
#include <functional>

namespace documents {

using SatisFaturasiPrinter = std::function<void(int satisFaturaRecordNo)>;
void setSatisFaturasiPrinter(SatisFaturasiPrinter printer);
const SatisFaturasiPrinter& satisFaturasiPrinter();

}  // namespace documents

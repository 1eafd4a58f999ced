#pragma once
// The hook through which a saved walk-in cash sale is printed (the cash sale
// after its save, the cash sale detail's "Yazdır").  registerSalesWindows
// sets it; unset (in tests), nothing is printed.
#include <functional>

namespace documents {

using PesinSatisFisiPrinter = std::function<void(int satisFisRecordNo)>;
void setPesinSatisFisiPrinter(PesinSatisFisiPrinter printer);
const PesinSatisFisiPrinter& pesinSatisFisiPrinter();

}  // namespace documents

#pragma once
// The hook through which the promissory note of a customer ("Senet
// Baskisi") is printed from the credit sale.  The collections' registration
// sets it; unset, the command says the print has not arrived yet.
#include <functional>

namespace documents {

using SenetPrinter = std::function<void(int musteriRecordNo)>;
void setSenetPrinter(SenetPrinter printer);
const SenetPrinter& senetPrinter();

}  // namespace documents

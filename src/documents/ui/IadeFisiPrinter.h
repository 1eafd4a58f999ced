#pragma once
// The hook through which a saved return slip is printed (the return
// window after its save, the return slip detail).  registerSalesWindows
// sets it; unset (in tests), nothing is printed.
#include <functional>

namespace documents {

using IadeFisiPrinter = std::function<void(int iadeFisRecordNo)>;
void setIadeFisiPrinter(IadeFisiPrinter printer);
const IadeFisiPrinter& iadeFisiPrinter();

}  // namespace documents

#pragma once
// The print of a saved walk-in cash sale, as a hook: the print step sets
// it; unset, nothing is printed after a save.
#include <functional>

namespace sales {

using PesinSatisFisiPrinter = std::function<void(int satisFisRecordNo, int tahsilatRecordNo, int copies)>;
void setPesinSatisFisiPrinter(PesinSatisFisiPrinter printer);
const PesinSatisFisiPrinter& pesinSatisFisiPrinter();

}  // namespace sales

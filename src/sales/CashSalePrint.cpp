/*
 * Holds one process-wide print callback in a function-local static, built at first use and empty
 * until set.
 */
#include "sales/CashSalePrint.h"

namespace sales {

namespace {

PesinSatisFisiPrinter& hook()
{
    static PesinSatisFisiPrinter p;
    return p;
}

}  // namespace

void setPesinSatisFisiPrinter(PesinSatisFisiPrinter printer) { hook() = std::move(printer); }
const PesinSatisFisiPrinter& pesinSatisFisiPrinter() { return hook(); }

}  // namespace sales

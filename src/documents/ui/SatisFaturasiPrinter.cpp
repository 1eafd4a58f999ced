#include "documents/ui/SatisFaturasiPrinter.h"

namespace sales {

namespace {

SatisFaturasiPrinter& printer()
{
    static SatisFaturasiPrinter p;
    return p;
}

}  // namespace

void setSatisFaturasiPrinter(SatisFaturasiPrinter p) { printer() = std::move(p); }
const SatisFaturasiPrinter& satisFaturasiPrinter() { return printer(); }

}  // namespace sales

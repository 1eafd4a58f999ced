#include "documents/ui/SatisFaturasiPrinter.h"

namespace sales {

namespace {

SatisFaturasiPrinter& installedSatisFaturasiPrinter()
{
    static SatisFaturasiPrinter p;
    return p;
}

}  // namespace

void setSatisFaturasiPrinter(SatisFaturasiPrinter p) { installedSatisFaturasiPrinter() = std::move(p); }
const SatisFaturasiPrinter& satisFaturasiPrinter() { return installedSatisFaturasiPrinter(); }

}  // namespace sales

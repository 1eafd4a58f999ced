#include "documents/ui/SatisFaturasiPrinter.h"

namespace documents {

namespace {

SatisFaturasiPrinter& installedSatisFaturasiPrinter()
{
    static SatisFaturasiPrinter p;
    return p;
}

}  // namespace

void setSatisFaturasiPrinter(SatisFaturasiPrinter p) { installedSatisFaturasiPrinter() = std::move(p); }
const SatisFaturasiPrinter& satisFaturasiPrinter() { return installedSatisFaturasiPrinter(); }

}  // namespace documents

#include "documents/ui/PesinSatisFisiPrinter.h"

namespace sales {

namespace {

PesinSatisFisiPrinter& printer()
{
    static PesinSatisFisiPrinter p;
    return p;
}

}  // namespace

void setPesinSatisFisiPrinter(PesinSatisFisiPrinter p) { printer() = std::move(p); }
const PesinSatisFisiPrinter& pesinSatisFisiPrinter() { return printer(); }

}  // namespace sales

#include "documents/ui/PesinSatisFisiPrinter.h"

namespace documents {

namespace {

PesinSatisFisiPrinter& installedPesinSatisFisiPrinter()
{
    static PesinSatisFisiPrinter p;
    return p;
}

}  // namespace

void setPesinSatisFisiPrinter(PesinSatisFisiPrinter p) { installedPesinSatisFisiPrinter() = std::move(p); }
const PesinSatisFisiPrinter& pesinSatisFisiPrinter() { return installedPesinSatisFisiPrinter(); }

}  // namespace documents

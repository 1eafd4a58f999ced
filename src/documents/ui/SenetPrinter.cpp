#include "documents/ui/SenetPrinter.h"

namespace sales {

namespace {

SenetPrinter& printer()
{
    static SenetPrinter p;
    return p;
}

}  // namespace

void setSenetPrinter(SenetPrinter p) { printer() = std::move(p); }
const SenetPrinter& senetPrinter() { return printer(); }

}  // namespace sales

#include "documents/ui/SenetPrinter.h"

namespace sales {

namespace {

SenetPrinter& installedSenetPrinter()
{
    static SenetPrinter p;
    return p;
}

}  // namespace

void setSenetPrinter(SenetPrinter p) { installedSenetPrinter() = std::move(p); }
const SenetPrinter& senetPrinter() { return installedSenetPrinter(); }

}  // namespace sales

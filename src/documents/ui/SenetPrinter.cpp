#include "documents/ui/SenetPrinter.h"

namespace documents {

namespace {

SenetPrinter& installedSenetPrinter()
{
    static SenetPrinter p;
    return p;
}

}  // namespace

void setSenetPrinter(SenetPrinter p) { installedSenetPrinter() = std::move(p); }
const SenetPrinter& senetPrinter() { return installedSenetPrinter(); }

}  // namespace documents

/*
 * Holds one process-wide callback in a function-local static, empty until the setter replaces it;
 * the getter returns a reference to it.
 */
#include "documents/ui/IadeFisiPrinter.h"

namespace documents {

namespace {

IadeFisiPrinter& installedIadeFisiPrinter()
{
    static IadeFisiPrinter p;
    return p;
}

}  // namespace

void setIadeFisiPrinter(IadeFisiPrinter p) { installedIadeFisiPrinter() = std::move(p); }
const IadeFisiPrinter& iadeFisiPrinter() { return installedIadeFisiPrinter(); }

}  // namespace documents

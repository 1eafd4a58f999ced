#include "documents/ui/IadeFisiPrinter.h"

namespace sales {

namespace {

IadeFisiPrinter& printer()
{
    static IadeFisiPrinter p;
    return p;
}

}  // namespace

void setIadeFisiPrinter(IadeFisiPrinter p) { printer() = std::move(p); }
const IadeFisiPrinter& iadeFisiPrinter() { return printer(); }

}  // namespace sales

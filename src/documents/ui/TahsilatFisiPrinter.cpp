#include "documents/ui/TahsilatFisiPrinter.h"

namespace sales {

namespace {

TahsilatFisiPrinter& printer()
{
    static TahsilatFisiPrinter p;
    return p;
}

}  // namespace

void setTahsilatFisiPrinter(TahsilatFisiPrinter p) { printer() = std::move(p); }
const TahsilatFisiPrinter& tahsilatFisiPrinter() { return printer(); }

}  // namespace sales

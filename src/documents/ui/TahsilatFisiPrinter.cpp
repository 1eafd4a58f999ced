/*
 * Keeps one process-wide print callback in a function-local static, which the setter replaces and
 * the getter hands out by reference.
 */
#include "documents/ui/TahsilatFisiPrinter.h"

namespace documents {

namespace {

TahsilatFisiPrinter& installedTahsilatFisiPrinter()
{
    static TahsilatFisiPrinter p;
    return p;
}

}  // namespace

void setTahsilatFisiPrinter(TahsilatFisiPrinter p) { installedTahsilatFisiPrinter() = std::move(p); }
const TahsilatFisiPrinter& tahsilatFisiPrinter() { return installedTahsilatFisiPrinter(); }

}  // namespace documents

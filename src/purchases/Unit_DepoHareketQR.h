#pragma once
// TForm_DepoHareketQR: the print of a warehouse transfer slip through the
// layout file DepoHareket.ZELP.  Unlike the other slips it reads no
// PRINTER_SET.INI and ignores YaziciYaz: it always asks with the print
// dialog and then shows the preview, once per copy, from which the user
// prints.  The detail band runs over the slip's out-movements, so each line
// prints once.
#include "platform/report/SlipPrint.h"

#include <functional>

class QWidget;

namespace purchases {

class TForm_DepoHareketQR : public platform::report::SlipPrint {
public:
    TForm_DepoHareketQR();
    ~TForm_DepoHareketQR() override;

    // The slip whose DEPOFIS.RECORD_NO is the key (kept only above 0); the
    // dialog is always shown.
    bool PrintDepoFisi(int slipKey, int dialogFlag = 1);

    static const platform::report::SlipTagTable& DepoFisiTags();

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override { return {}; }
    const platform::report::SlipTagTable& tags() const override { return DepoFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
};

// One print window for the slip, closed at once; a database error is
// shown, never thrown.  Jobs and previews go to the target (none: the
// system's printers and preview).
void printDepoFisi(int slipKey, QWidget* parent = nullptr, platform::report::PrintTarget* target = nullptr);

// The hook through which the transfer entry and the slip detail print a
// saved slip; registerPurchaseWindows sets it; unset (in tests), nothing is
// printed.
using DepoFisiPrinter = std::function<void(int slipKey, QWidget* parent)>;
void setDepoFisiPrinter(DepoFisiPrinter printer);
const DepoFisiPrinter& depoFisiPrinter();

}  // namespace purchases

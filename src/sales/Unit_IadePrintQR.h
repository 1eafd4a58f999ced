#pragma once
// TForm_IadePrintQR: the print of a saved customer return slip through the
// layout file IadeFisi.ZELP.  Its four queries (the slip with its customer,
// sub-account, the sub-account's agent and adviser; the lines with their
// goods; the sub-account's totals; the sum of the line amounts) read through
// the reader and feed the slip print frame with the return slip's tags.
// Amounts print with their kuruş and quantities with their fractions, so
// a partial return reads as it was saved.
#include "platform/report/SlipPrint.h"

class QWidget;

namespace sales {

class TForm_IadePrintQR : public platform::report::SlipPrint {
public:
    TForm_IadePrintQR();
    ~TForm_IadePrintQR() override;

    // Prints the slip whose IADEFIS.RECORD_NO is the number (kept only when
    // above 0); the mode has no effect.  False when printing is switched off
    // (YaziciYaz exactly "Yazma", "YAZMA" or "yazma"), else true.
    bool PrintIadeFisi(int iadeFisRecordNo, int mode = 1);

    int IdFsRCRDNO() const { return documentNumber(); }

    // The return slip's tags in the order they are tested.  Header fields
    // are named "TABLE.COLUMN" of Qry_Header, line fields "IADEKALEM.COLUMN"
    // or "MAL.COLUMN" of Qry_Detail, the totals columns of Qry_Footer.
    static const platform::report::SlipTagTable& IadeFisiTags();

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override;
    const platform::report::SlipTagTable& tags() const override { return IadeFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
    platform::report::VectorRowSource Qry_Footer;
    platform::report::VectorRowSource Qry_SUM;
};

// What the return window and the return slip detail call (through
// iadeFisiPrinter()): one print window for the slip, closed at once; a
// database error is shown, never thrown.
void printIadeFisi(int iadeFisRecordNo, QWidget* parent = nullptr);

}  // namespace sales

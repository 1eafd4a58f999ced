#pragma once
// TForm_PesinSatisPrintQR: the print of a saved walk-in cash sale with its
// collection through the layout file PesinSatisFisi.ZELP.  Its queries (the
// slip with its customer, sub-account, agent and collection; the lines with
// their goods; the sub-account's totals; the sum of the line totals) read
// through the reader and feed the slip print frame with the cash sale's tags.
#include "platform/report/SlipPrint.h"

class QWidget;

namespace sales {

class TForm_PesinSatisPrintQR : public platform::report::SlipPrint {
public:
    TForm_PesinSatisPrintQR();
    ~TForm_PesinSatisPrintQR() override;

    // Prints the slip with the collection; both numbers are kept only when
    // both are above 0.  The third argument is always 1.  False when
    // printing is switched off (YaziciYaz "YAZMA" in any case), else true.
    bool PrintPesinSatisFisi(int satisFisRecordNo, int tahsilatRecordNo, int kopya = 1);

    int StsFsRCRDNO() const { return documentNumber(); }
    int Tah() const { return m_tahsilat; }

    // The cash sale's tags in the order they are tested: the sale slip's,
    // less the prescription, sub-account barcode, adviser, batch, date,
    // active substance and packing tags, with the collection's tags.
    static const platform::report::SlipTagTable& PesinSatisFisiTags();

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override;
    const platform::report::SlipTagTable& tags() const override { return PesinSatisFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    int m_tahsilat = 0;
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
    platform::report::VectorRowSource Qry_Footer;
    platform::report::VectorRowSource Qry_SUM;
    platform::report::VectorRowSource Qry_Turu;   // the collection kind's word
};

// What the cash sale and its detail call: one print window for the slip
// and the collection that holds its lines, closed at once; a database
// error is shown, never thrown.
void printPesinSatisFisi(int satisFisRecordNo, QWidget* parent = nullptr);

}  // namespace sales

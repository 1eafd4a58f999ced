#pragma once
// TForm_TahsilatPrintQR: the print of a saved desk collection slip through
// the layout file TahsilatFisi.ZELP.  Its two queries (the slip with its
// customer, sub-account, agent and the sub-account's adviser; the
// sub-account's totals) read through the reader and feed the slip print
// frame with the collection's tags.  The slip has no lines.
#include "platform/report/SlipPrint.h"

class QVariant;
class QWidget;

namespace collections {

class TForm_TahsilatPrintQR : public platform::report::SlipPrint {
public:
    TForm_TahsilatPrintQR();
    ~TForm_TahsilatPrintQR() override;

    // Prints the slip whose EKHESAPTAHSILAT.RECORD_NO is the number (kept
    // only when above 0); the mode has no effect.  False when printing is
    // switched off (YaziciYaz exactly "Yazma", "YAZMA" or "yazma"), else true.
    bool PrintTahsilatFisi(int tahsilatRecordNo, int mode = 1);

    int TahsilatRCRDNO() const { return documentNumber(); }

    // The collection's 73 tags in the order they are tested.  Header fields
    // are named "TABLE.COLUMN" of Qry_Header, the totals columns of
    // Qry_Footer, the kind's word TURU of Qry_Turu.
    static const platform::report::SlipTagTable& TahsilatFisiTags();

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override;
    const platform::report::SlipTagTable& tags() const override { return TahsilatFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Footer;
    platform::report::VectorRowSource Qry_Turu;
};

// What the collection window and the account reports call: one print
// window for the slip, closed at once; a database error is shown, never
// thrown.
void printTahsilatFisi(int tahsilatRecordNo, QWidget* parent = nullptr);

}  // namespace collections

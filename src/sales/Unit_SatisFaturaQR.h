#pragma once
// TForm_SatisFaturaQR: the print of a saved invoice (a sales invoice, the
// special one-line invoice, a supplier return invoice) through the layout
// file SatisFaturasi.ZELP.  Beyond the slip print frame it computes the VAT
// breakdown by rate, the grand total in words and, for a customer's
// invoice, the customer's account figures.
#include "platform/report/SlipPrint.h"

#include <vector>

class QWidget;

namespace sales {

// Section "FATURA" of PRINTER_SET.INI as the invoice windows read it.
struct FaturaPrinterSettings {
    int VIRGUL = 2;                               // decimals of amounts, 2 or 4
    QString YAZIM = QStringLiteral("GOSTERME");   // "GOSTER": the print is previewed
    int KALEM = 48;                               // lines of an invoice, 1 to 48
};

// VIRGUL is read whatever SECIM says, so the VAT breakdown always prints;
// YAZIM only when SECIM is not "YOK".  KALEM outside 1..48 (or no whole
// number) reads 48, as the printer set-up window saves it; VIRGUL that is
// no whole number reads 2.
FaturaPrinterSettings readFaturaPrinterSettings(const QString& iniPath);

// One rate of the VAT breakdown with the taxable base of its lines and
// their VAT.
struct KdvRow {
    double KDVORAN = 0;
    double KDVTOPLAM = 0;
    double KDV = 0;
};

// The breakdown of the invoice's lines (fields TOPLAM, ISKONTO1, ISKONTO2,
// KDVORANI under the given prefix): each line's total less its two
// discounts and its VAT, as the invoice has them (documents::invoiceLineMoney
// at `virgul` decimals), added up per rate in the order the rates first
// appear.
std::vector<KdvRow> kdvBreakdown(const platform::report::RowSource& lines, const QString& prefix, int virgul = 2);

// The eight VAT summary texts "MATRAH" ... "MATRAH3A" for the breakdown,
// amounts with `virgul` decimals (2 or 4; any other value leaves the texts
// at their starting words), in the order of kVatTextNames.
QStringList kdvTexts(const std::vector<KdvRow>& kdv, int virgul);
extern const QStringList kVatTextNames;

// The grand total in words as the invoice prints it: lira, then kuruş
// ("BinIkiYüzOtuzDört TL.Elli KR dir."), or lira alone ("IkiBin TL dir.").
QString invoiceTotalInWords(double grandTotal);

class TForm_SatisFaturaQR : public platform::report::SlipPrint {
public:
    TForm_SatisFaturaQR();
    ~TForm_SatisFaturaQR() override;

    // Prints the invoice whose SATISFATURA.RECORD_NO is the number (0 or
    // below: the number stored before).  There is no off switch; always true.
    bool PrintSatisFaturasi(int satisFaturaRecordNo);

    int FaturaRCRDNO() const { return documentNumber(); }

    // The invoice's tags in the order they are tested, amounts with the
    // display format of `virgul` decimals.  Header fields are columns of
    // Qry_Header, line fields "SATISFATURAKALEM.COLUMN" or "MAL.COLUMN" of
    // Qry_Detail, totals columns of Qry_Sum, computed texts Qry_Texts.
    static platform::report::SlipTagTable SatisFaturasiTags(int virgul = 2);

    // What the last print read and computed.
    const std::vector<KdvRow>& KDV() const { return m_kdv; }
    const FaturaPrinterSettings& printerSettings() const { return m_printer; }

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override { return {}; }
    const platform::report::SlipTagTable& tags() const override { return m_tags; }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    // The queries for the stored number, the account figures and the VAT
    // summary texts.
    void OpenInvoiceQueries(platform::report::RowSources& sources);

    FaturaPrinterSettings m_printer;
    platform::report::SlipTagTable m_tags;
    std::vector<KdvRow> m_kdv;
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
    platform::report::VectorRowSource Qry_Sum;
    platform::report::VectorRowSource Qry_Texts;
};

// What the invoice windows call after a save, and the invoice detail's print
// button: one print window for the invoice, closed at once; a database
// error is shown, never thrown.
void printSatisFaturasi(int satisFaturaRecordNo, QWidget* parent = nullptr);

}  // namespace sales

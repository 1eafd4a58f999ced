#pragma once
// TForm_SatisPrintQR: the print of a saved sale slip through the layout file
// SatisFisi.ZELP.  Its four queries (the slip with its customer, sub-account,
// agent and adviser; the lines with their goods; the sub-account's totals;
// the sum of the line totals) read through the reader and feed the slip
// print frame (platform::report::SlipPrint) with the sale slip's tags.
#include "platform/report/SlipPrint.h"

#include <functional>

class QWidget;

namespace documents {

class TForm_SatisPrintQR : public platform::report::SlipPrint {
public:
    TForm_SatisPrintQR();
    ~TForm_SatisPrintQR() override;

    // Prints the saved slip whose SATISFIS.RECORD_NO is the number: false
    // when printing is switched off (YaziciYaz), true otherwise.
    bool PrintSatisFisi(int satisFisRecordNo);

    // The slip number the queries read.
    int StsFsRCRDNO() const { return documentNumber(); }

    // The sale slip's tags in the order they are tested.  Header fields are
    // named "TABLE.COLUMN" of Qry_Header, line fields "SATISKALEM.COLUMN" or
    // "MAL.COLUMN" of Qry_Detail.
    static const platform::report::SlipTagTable& SatisFisiTags();
    // One tag of that table by name, for the slip prints that print it alike.
    static platform::report::SlipTag SatisFisiTag(const char* name);

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override;
    const platform::report::SlipTagTable& tags() const override { return SatisFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
    platform::report::VectorRowSource Qry_Footer;
    platform::report::VectorRowSource Qry_SUM;
};

// The body of a sale slip print, read for the slip and sub-account of its
// header row (none found: number 0, nothing prints): the lines with their
// goods, the sub-account's totals and the sum of the stored line totals,
// named "Qry_Detail", "Qry_Footer" and "Qry_SUM" in `sources`.
void readSaleSlipBody(const platform::report::VectorRowSource& header, platform::report::VectorRowSource& detail,
                      platform::report::VectorRowSource& footer, platform::report::VectorRowSource& sum,
                      platform::report::RowSources& sources);

// The collection kind of the header's field as a one-row source with the
// field TURU: 1 to 5 as their word ("Nakit", "Çek", "Senet", "Kmsync",
// "POS"), any other value as stored; no header row, no row.
platform::report::VectorRowSource tahsilatTuruRows(const platform::report::VectorRowSource& header,
                                                   const QString& field);

// The sale slip's customer, sub-account and agent header tags (with the
// adviser's), in the sale slip's order: the other slips print them alike.
platform::report::SlipTagTable SatisFisiPartyTags();

// A collection slip's fields from "EKHESAPTAHSILAT" of Qry_Header and its
// kind's word from Qry_Turu, with the amount's and discount's formats.
platform::report::SlipTagTable tahsilatFisiTags(const QString& meblagFormat, const QString& iskontoFormat);

// The slip print settings every slip shares: switched off by "Yazma",
// "YAZMA" or "yazma", the printer read from PRINTER_SET.INI's section, the
// layout file and the message and help shown when it is missing, the title.
platform::report::SlipPrintSettings slipPrintSettings(const QString& section, const QString& layoutPath,
                                                      const QString& missingLayoutMessage, int missingLayoutHelp,
                                                      const QString& title);

// Runs a print of the form under the parent; a database error is shown,
// never thrown.
void printShowingDbErrors(platform::report::SlipPrint& form, QWidget* parent, const std::function<void()>& print);

// What the credit sale calls after a save: one print window for the slip,
// closed at once; a database error is shown, never thrown.
void printSatisFisi(int satisFisRecordNo, QWidget* parent = nullptr);

}  // namespace documents

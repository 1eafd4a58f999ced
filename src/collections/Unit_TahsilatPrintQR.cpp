/*
 * Prints one saved collection slip by giving the shared slip print frame what is particular to it:
 * a tag table, settings and three row sources. PrintTahsilatFisi hands the record number to the
 * frame's print(), and the overrides here supply the rest. openSlipQueries reads the header first,
 * since the totals and the kind's word both derive from it. Tags find their rows by source name,
 * so the names in the tag table and in the sources map have to agree.
 */
#include "collections/Unit_TahsilatPrintQR.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "collections/engine/PrintReads.h"
#include "documents/engine/SlipPrintReads.h"
#include "documents/ui/Unit_SatisPrintQR.h"

namespace collections {

namespace {

using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// The sale slip's source names: the tags taken from its table read the same.
const QString kHeader = QStringLiteral("Qry_Header");
const QString kFooter = QStringLiteral("Qry_Footer");
const QString kTuru = QStringLiteral("Qry_Turu");

SlipTag slip(const char* name, const char* column)
{
    return platform::report::fieldTag(name, kHeader, QString::fromUtf8(column));
}

// A tag the sale slip prints alike: the same header or totals field, with
// its alignment and display format.
SlipTag saleTag(const char* name)
{
    return documents::TForm_SatisPrintQR::SatisFisiTag(name);
}

// Table order counts, because tags are tested in it: a tag inserted elsewhere is tested earlier or
// later than its neighbours. Tags shared with the sale slip are borrowed rather than restated, so
// a format changed there changes here too.
SlipTagTable makeTags()
{
    SlipTagTable table = {saleTag("TARIH"), saleTag("SAAT"), saleTag("TARIHSAAT"),
                          slip("SUBEADI", "EKHESAPTAHSILAT.SUBE"), slip("KULLANICIADI", "EKHESAPTAHSILAT.USERADI")};
    for (SlipTag& tag : documents::tahsilatFisiTags(QStringLiteral("0,.00 TL"), QStringLiteral(",0.00 TL")))
        table.push_back(std::move(tag));
    table.push_back(slip("TAHSILATFISI-ACIKLAMA", "EKHESAPTAHSILAT.ACIKLAMA"));
    for (SlipTag& tag : documents::SatisFisiPartyTags())
        table.push_back(std::move(tag));
    for (const char* name :
         {"EKHESAP-SATISTOPLAM", "EKHESAP-MUSTERIDENTAHSILAT", "EKHESAP-KOMISYONCUDANTAHSILAT",
          "EKHESAP-TOPLAMTAHSILAT", "EKHESAP-BAKIYE", "EKHESAP-GECIKEN", "SAYFANO"})
        table.push_back(saleTag(name));
    return table;
}

}  // namespace

TForm_TahsilatPrintQR::TForm_TahsilatPrintQR() = default;
TForm_TahsilatPrintQR::~TForm_TahsilatPrintQR() = default;

const SlipTagTable& TForm_TahsilatPrintQR::TahsilatFisiTags()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid from one print to the next.
    static const SlipTagTable table = makeTags();
    return table;
}

bool TForm_TahsilatPrintQR::PrintTahsilatFisi(int tahsilatRecordNo, int)
{
    return print(tahsilatRecordNo);
}

platform::report::SlipPrintSettings TForm_TahsilatPrintQR::settings() const
{
    platform::report::SlipPrintSettings s = documents::slipPrintSettings(
        QStringLiteral("TAHSILAT"), data::ZELPData->AppSettings.SlipLayoutPaths.TahsilatFisi,
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nTahsilat fişi dizayn dosyası bulunamadı.!"), 1140,
        QStringLiteral("e-vorn Tahsilat Fişi"));
    s.boldTitle = true;
    s.bandFontSizes = false;
    // The system's current printer and orientation; of "SORMA" only the copies.
    s.storedPrinter = false;
    s.kind = QStringLiteral("Tahsilat Fişi");
    return s;
}

QString TForm_TahsilatPrintQR::yaziciYaz() const
{
    return data::ZELPData->AppSettings.YaziciYaz;
}

void TForm_TahsilatPrintQR::openSlipQueries(platform::report::RowSources& sources)
{
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    Qry_Header = readTahsilatFisiHeader(reader, TahsilatRCRDNO());
    // No header row (no such slip, or its agent or adviser row missing) or
    // no sub-account (a walk-in buyer's): no totals either.
    const int ekHesap = Qry_Header.value(0, QStringLiteral("EKHESAP.RECORD_NO")).toInt();
    // The empty source is assigned on purpose: it also drops totals left over from an earlier
    // slip.
    Qry_Footer = ekHesap > 0 ? documents::readSubAccountTotalRows(reader, ekHesap) : VectorRowSource();
    Qry_Turu = documents::tahsilatTuruRows(Qry_Header, QStringLiteral("EKHESAPTAHSILAT.TAHSILATTURU"));
    // The map gets the addresses of members, not copies, so the form must stay alive while the
    // frame reads them.
    sources[kHeader] = &Qry_Header;
    sources[kFooter] = &Qry_Footer;
    sources[kTuru] = &Qry_Turu;
}

void TForm_TahsilatPrintQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Footer.clear();
    Qry_Turu.clear();
}

void printTahsilatFisi(int tahsilatRecordNo, QWidget* parent)
{
    // The lambda borrows the form by reference, so the print has to be over before this function
    // returns.
    TForm_TahsilatPrintQR form;
    documents::printShowingDbErrors(form, parent, [&] { form.PrintTahsilatFisi(tahsilatRecordNo, 1); });
}

}  // namespace collections

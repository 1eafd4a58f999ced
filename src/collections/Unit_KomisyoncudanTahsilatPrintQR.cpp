/*
 * Prints the slip of a saved agent collection by supplying the steps that the SlipPrint base asks
 * for. A print call hands the slip number to the base's print(); settings() and yaziciYaz() give
 * the layout path, the texts and the on/off word, and the tag table ties layout tags to a source
 * and a column. openSlipQueries() fills four row sources held as members and registers them under
 * the names the table uses; closeSlipQueries() empties them. The windows reach the print through a
 * replaceable function that is kept here for the whole run.
 */
#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"

#include "collections/engine/PrintReads.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/Unit_SatisPrintQR.h"
#include "platform/ui/DbErrors.h"

namespace collections {

namespace agentslip {

using platform::report::Align;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// The source names link the tag table, settings().detailSource and the map filled in
// openSlipQueries(). Use these constants in all three places: a tag whose source name is not in
// the map has no rows to read from.
const QString kAgentHeader = QStringLiteral("Qry_Header");
const QString kAgentDetail = QStringLiteral("Qry_Detail");
const QString kAgentFooter = QStringLiteral("Qry_Footer");
const QString kAgentTuru = QStringLiteral("Qry_Turu");
const QString kAgentSlipMoney = QStringLiteral(",0.00 YTL");

// The source is part of the tag because column names repeat: BAKIYE is a sub-account's balance in
// Qry_Detail and the agent's total in Qry_Footer.
SlipTag agentField(const QString& source, const char* name, const char* column, Align align = Align::Left,
              const QString& format = {})
{
    return SlipTag{QString::fromUtf8(name), TagKind::Field, source, QString::fromUtf8(column), align, format};
}

SlipTagTable makeAgentTags()
{
    const Align R = Align::Right;
    // h, d and f fix the source, so a table row names just tag and column. The payment kind calls
    // agentField() directly, because its source Qry_Turu has no helper.
    auto h = [&](const char* name, const char* column, Align a = Align::Left, const QString& f = {}) {
        return agentField(kAgentHeader, name, column, a, f);
    };
    auto d = [&](const char* name, const char* column, Align a = Align::Left, const QString& f = {}) {
        return agentField(kAgentDetail, name, column, a, f);
    };
    // The footer defaults differ from h and d: right aligned and in the money format, as its
    // columns are mostly totals. The sub-account count passes {} as format; without that a count
    // of 12 would print as an amount in YTL.
    auto f = [&](const char* name, const char* column, Align a = Align::Right, const QString& fmt = kAgentSlipMoney) {
        return agentField(kAgentFooter, name, column, a, fmt);
    };
    // The tags fetched with SatisFisiTag() are defined by the sales slip, so a change made there
    // reaches this slip too.
    return {
        documents::TForm_SatisPrintQR::SatisFisiTag("TARIH"),
        documents::TForm_SatisPrintQR::SatisFisiTag("SAAT"),
        documents::TForm_SatisPrintQR::SatisFisiTag("TARIHSAAT"),
        h("SUBEADI", "KOMISYONCUTAHSILAT.SUBE"),
        h("KULLANICIADI", "KOMISYONCUTAHSILAT.USERADI"),
        h("KTAHSILATFISI-NO", "KOMISYONCUTAHSILAT.RECORD_NO", R),
        h("KTAHSILATFISI-ISLEMTARIHI", "KOMISYONCUTAHSILAT.INSERTDATE"),
        agentField(kAgentTuru, "KTAHSILATFISI-TURU", "TURU", Align::Center),
        h("KTAHSILATFISI-FISTARIHI", "KOMISYONCUTAHSILAT.FISTARIHI"),
        h("KTAHSILATFISI-MEBLAG", "KOMISYONCUTAHSILAT.MEBLAG", R, kAgentSlipMoney),
        h("KTAHSILATFISI-FISVADESI", "KOMISYONCUTAHSILAT.FISVADESI"),
        h("KTAHSILATFISI-EVRAK", "KOMISYONCUTAHSILAT.EVRAK"),
        h("KTAHSILATFISI-BANKA", "KOMISYONCUTAHSILAT.BANKA"),
        h("KTAHSILATFISI-BORCLU", "KOMISYONCUTAHSILAT.BORCLU"),
        h("KTAHSILATFISI-ACIKLAMA", "KOMISYONCUTAHSILAT.ACIKLAMA"),
        h("KOMISYONCU-NO", "KOMISYONCU.RECORD_ID"),
        h("KOMISYONCU-KODU", "KOMISYONCU.ID"),
        h("KOMISYONCU-ADI", "KOMISYONCU.ADI"),
        h("KOMISYONCU-SOYADI", "KOMISYONCU.SOYADI"),
        h("KOMISYONCU-ADISOYADI", "F_1"),
        h("KOMISYONCU-HALNO", "KOMISYONCU.HALNO", R),
        h("KOMISYONCU-GRUP", "KOMISYONCU.GRUP"),
        h("KOMISYONCU-SIRKETADI", "KOMISYONCU.SIRKETADI"),
        h("KOMISYONCU-VERGIDAIRESI", "KOMISYONCU.VERGIDAIRESI"),
        h("KOMISYONCU-VERGINO", "KOMISYONCU.VERGINO"),
        h("KOMISYONCU-ADRES", "KOMISYONCU.ADRES"),
        h("KOMISYONCU-ILCE", "KOMISYONCU.ILCE"),
        h("KOMISYONCU-SEHIR", "KOMISYONCU.SEHIR"),
        h("KOMISYONCU-TELEFON", "KOMISYONCU.TELEFON"),
        h("KOMISYONCU-FAX", "KOMISYONCU.FAX"),
        h("KOMISYONCU-CEPTLFN", "KOMISYONCU.CEPTLFN"),
        h("KOMISYONCU-ACIKLAMA", "KOMISYONCU.ACIKLAMA"),
        d("MUSTERI-NO", "MUSTERIRECORDID"),
        d("MUSTERI-KODU", "MUSTERIID"),
        d("MUSTERI-ADISOYADI", "MUSTERIADISOYADI"),
        d("EKHESAP-ORTAK", "EKHESAPORTAK"),
        d("EKHESAPTAHSILAT-MEBLAG", "EKHESAPTAHSILATMEBLAG", R, kAgentSlipMoney),
        d("EKHESAP-SATISTOPLAM", "TUMSATISLAR", R, kAgentSlipMoney),
        d("EKHESAP-TAHSILATTOPLAM", "TUMTAHSILATLAR", R, kAgentSlipMoney),
        d("EKHESAP-BAKIYE", "BAKIYE", R, kAgentSlipMoney),
        d("EKHESAP-GECIKEN", "GECIKEN", R, kAgentSlipMoney),
        f("KOMISYONCU-EKHESAPADET", "EKHESAPADET", R, {}),
        f("KOMISYONCU-SATISTOPLAM", "TUMSATISLAR"),
        f("KOMISYONCU-EKHESAPDANTAHSILAT", "MUSTERIDENTAHSILATLAR"),
        f("KOMISYONCU-KOMISYONCUDANTAHSILAT", "KOMISYONCUDANTAHSILATLAR"),
        f("KOMISYONCU-TOPLAMTAHSILAT", "TUMTAHSILATLAR"),
        f("KOMISYONCU-BAKIYE", "BAKIYE"),
        f("KOMISYONCU-GECIKEN", "GECIKEN"),
        documents::TForm_SatisPrintQR::SatisFisiTag("SAYFANO"),
        documents::TForm_SatisPrintQR::SatisFisiTag("SATIRNO"),
        documents::TForm_SatisPrintQR::SatisFisiTag("SATIRADET"),
    };
}

// The function-local static is built on first use, so the setter does not depend on the start-up
// order of source files. It begins as an empty std::function, and calling an empty one throws
// std::bad_function_call, so a caller must test it first.
AgentSlipPrinter& installedAgentPrinter()
{
    static AgentSlipPrinter p;
    return p;
}

}  // namespace agentslip

using namespace agentslip;

TForm_KomisyoncudanTahsilatPrintQR::TForm_KomisyoncudanTahsilatPrintQR() = default;
TForm_KomisyoncudanTahsilatPrintQR::~TForm_KomisyoncudanTahsilatPrintQR() = default;

const SlipTagTable& TForm_KomisyoncudanTahsilatPrintQR::KomisyoncudanTahsilatFisiTags()
{
    // Built once, on the first call, and shared by all forms. makeAgentTags() reads the QString
    // constants above, so that first call must come after they are constructed.
    static const SlipTagTable table = makeAgentTags();
    return table;
}

bool TForm_KomisyoncudanTahsilatPrintQR::PrintKomisyoncudanTahsilatFisi(int slip, int)
{
    return print(slip);
}

platform::report::SlipPrintSettings TForm_KomisyoncudanTahsilatPrintQR::settings() const
{
    platform::report::SlipPrintSettings s;
    s.offSpellings = {QStringLiteral("YAZMA")};
    s.upperCaseSwitch = true;
    // PRINTER_SET.INI is not read: the print dialog decides.
    s.printerIniPath = QString();
    s.section = QStringLiteral("TAHSILAT");
    s.layoutPath = data::ZELPData->AppSettings.SlipLayoutPaths.KomisyoncudanTahsilatFisi;
    // The text opens by saying that the record was saved, so that a missing layout file is not
    // taken for a failed save.
    s.missingLayoutMessage = QStringLiteral(
        "Kayıt işlemi gerçekleştirildi.\r\nKomisyoncudan Tahsilat fişi dizayn dosyası bulunamadı.!");
    s.missingLayoutHelp = 1142;
    s.title = QStringLiteral("e-vorn Komisyoncudan Tahsilat Fişi");
    s.boldTitle = true;
    s.detailSource = kAgentDetail;
    s.bandFontSizes = false;
    s.fontNames = false;
    s.storedPrinter = false;
    s.kind = QStringLiteral("Komisyoncudan Tahsilat Fişi");
    return s;
}

QString TForm_KomisyoncudanTahsilatPrintQR::yaziciYaz() const { return data::ZELPData->AppSettings.YaziciYaz; }

void TForm_KomisyoncudanTahsilatPrintQR::openSlipQueries(platform::report::RowSources& sources)
{
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    Qry_Header = readAgentSlipHeader(reader, documentNumber());
    // No slip: every header field prints empty, the agent reads as 0.
    const int agent = Qry_Header.rowCount() > 0 ? Qry_Header.value(0, QStringLiteral("KOMISYONCU.RECORD_NO")).toInt()
                                                : 0;
    // Needs the header read first, because the agent's number comes out of the header row. The
    // slip number goes along with it, so that the shares are those of this slip.
    Qry_Detail = readAgentSlipShares(reader, agent, documentNumber());
    Qry_Footer = readAgentTotals(reader, agent);
    // Worked out from the header row already in memory, so it needs no reader but must follow the
    // filling of Qry_Header.
    Qry_Turu = documents::tahsilatTuruRows(Qry_Header, QStringLiteral("KOMISYONCUTAHSILAT.TAHSILATTURU"));
    // The map holds pointers to the members, not copies: the form has to outlive the print, and
    // the rows must stay untouched until closeSlipQueries().
    sources[kAgentHeader] = &Qry_Header;
    sources[kAgentDetail] = &Qry_Detail;
    sources[kAgentFooter] = &Qry_Footer;
    sources[kAgentTuru] = &Qry_Turu;
}

void TForm_KomisyoncudanTahsilatPrintQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
    Qry_Footer.clear();
    Qry_Turu.clear();
}

void printKomisyoncudanTahsilatFisi(int slip, QWidget* parent)
{
    TForm_KomisyoncudanTahsilatPrintQR form;
    form.setParentWidget(parent);
    try {
        // The result is dropped, so the caller cannot tell a print that is switched off from one
        // that ran. Only DbError is caught here; another exception goes on to the caller.
        form.PrintKomisyoncudanTahsilatFisi(slip, 1);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Replaces the hook for the whole program, and an empty function unsets it. A reference obtained
// earlier from agentSlipPrinter() sees the new hook, since it refers to the same object.
void setAgentSlipPrinter(AgentSlipPrinter p) { installedAgentPrinter() = std::move(p); }
const AgentSlipPrinter& agentSlipPrinter() { return installedAgentPrinter(); }

}  // namespace collections

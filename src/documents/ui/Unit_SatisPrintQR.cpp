/*
 * Turns a saved sale slip into the tag table, row sources and settings that the slip print frame
 * works with. A print goes from printSatisFisi through the form's print, and the form's overrides
 * supply the rest: the header row is read first, and its slip and sub-account numbers then drive
 * the reads of lines, totals and sum. Tags and rows meet only through the source names, so both
 * sides use the same constants. The free functions for party tags, collection tags, settings and
 * error display are shared with other slip prints.
 */
#include "documents/ui/Unit_SatisPrintQR.h"

#include "documents/engine/SlipPrintReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "data/Vocabularies.h"
#include "platform/ui/DbErrors.h"

#include <QDir>

namespace documents {

namespace {

using platform::report::Align;
using platform::report::fieldTag;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// These names join the two halves of a print: a tag carries one as its source, and the row sources
// are registered under the same one. Renaming a source on one side only would leave its tags
// without rows.
const QString kHeader = QStringLiteral("Qry_Header");
const QString kDetail = QStringLiteral("Qry_Detail");
const QString kFooter = QStringLiteral("Qry_Footer");
const QString kSum = QStringLiteral("Qry_SUM");

// Masks for the numeric tags; unit prices keep up to three decimals, money up to two, and areas
// none.
const QString kQuantity = QString::fromLatin1(platform::text::kQuantityMask);
const QString kPrice = QStringLiteral(",.### TL");
const QString kMoney = QStringLiteral(",.## TL");
const QString kArea = QStringLiteral(",0");

// A tag with no source or column: its kind alone, such as the date or the page number, decides
// what is printed.
SlipTag fixed(const char* name, TagKind kind)
{
    return SlipTag{QString::fromUtf8(name), kind};
}

SlipTag header(const char* name, const char* column, Align align = Align::Left, const QString& format = {})
{
    return fieldTag(name, kHeader, column, align, format);
}

SlipTag line(const char* name, const char* column, Align align = Align::Left, const QString& format = {})
{
    return fieldTag(name, kDetail, column, align, format);
}

// Totals are all money, so alignment and mask are set here and not repeated at each entry.
SlipTag total(const char* name, const char* column)
{
    return fieldTag(name, kFooter, column, Align::Right, kMoney);
}

// A tag's prefix does not tell its source: SUBEADI comes from the lines, SATISFISI-TOPLAM from the
// sum, and the EKHESAP- tags are split between header and totals. F_1 also occurs twice, once in
// the header as the customer's full name and once in the sum, and only the source keeps them
// apart.
SlipTagTable makeTags()
{
    const Align R = Align::Right;
    return {
        fixed("TARIH", TagKind::Date),
        fixed("SAAT", TagKind::Time),
        fixed("TARIHSAAT", TagKind::DateTime),
        line("SUBEADI", "SATISKALEM.SUBE"),
        header("KULLANICIADI", "SATISFIS.USERADI"),
        header("SATISFISI-NO", "SATISFIS.RECORD_NO", R),
        header("SATISFISI-ISLEMTARIHI", "SATISFIS.INSERTDATE"),
        header("SATISFISI-FISTARIHI", "SATISFIS.FISTARIHI"),
        header("SATISFISI-FISVADESI", "SATISFIS.FISVADESI"),
        header("SATISFISI-ACIKLAMA", "SATISFIS.ACIKLAMA"),
        fieldTag("SATISFISI-TOPLAM", kSum, "F_1", R, kMoney),
        header("SATISFISI-RECETETARIH", "SATISFIS.RECETE_TARIH"),
        header("SATISFISI-RECETENO", "SATISFIS.RECETE_NO"),
        header("SATISFISI-RECETEVEREN", "SATISFIS.RECETE_MUHENDIS"),
        header("MUSTERI-NO", "MUSTERI.RECORD_ID"),
        header("MUSTERI-KODU", "MUSTERI.ID"),
        header("MUSTERI-ADI", "MUSTERI.ADI"),
        header("MUSTERI-SOYADI", "MUSTERI.SOYADI"),
        header("MUSTERI-ADISOYADI", "F_1"),
        header("MUSTERI-UNVAN", "MUSTERI.UNVAN"),
        header("MUSTERI-VERGIDAIRESI", "MUSTERI.VERGIDAIRESI"),
        header("MUSTERI-VERGINO", "MUSTERI.VERGINO"),
        header("MUSTERI-GRUP1", "MUSTERI.GRUP1"),
        header("MUSTERI-GRUP2", "MUSTERI.GRUP2"),
        header("MUSTERI-GRUP3", "MUSTERI.GRUP3"),
        header("MUSTERI-ADRES", "MUSTERI.ADRES"),
        header("MUSTERI-ILCE", "MUSTERI.ILCE"),
        header("MUSTERI-SEHIR", "MUSTERI.SEHIR"),
        header("MUSTERI-TELEFON", "MUSTERI.TELEFON"),
        header("MUSTERI-FAX", "MUSTERI.FAX"),
        header("MUSTERI-CEPTLFN", "MUSTERI.CEPTLFN"),
        header("MUSTERI-CIFTCIBELGENO", "MUSTERI.CIFTCIBELGENO"),
        header("MUSTERI-BABAADI", "MUSTERI.BABAADI"),
        header("EKHESAP-NO", "EKHESAP.RECORD_NO", R),
        header("EKHESAP-BARKODU", "EKHESAP.BARKODU", R),
        header("EKHESAP-ORTAK", "EKHESAP.ORTAK"),
        header("EKHESAP-ADRES", "EKHESAP.ADRES"),
        header("EKHESAP-SEHIR", "EKHESAP.SEHIR"),
        header("EKHESAP-GRUP1", "EKHESAP.GRUP1"),
        header("EKHESAP-GRUP2", "EKHESAP.GRUP2"),
        header("EKHESAP-GRUP3", "EKHESAP.GRUP3"),
        header("EKHESAP-DONUM", "EKHESAP.DONUM", R, kArea),
        header("EKHESAP-ACIKLAMA", "EKHESAP.ACIKLAMA"),
        header("EKHESAP-DANISMAN_ADI", "DANISMAN.DANISMAN_ADI"),
        header("EKHESAP-DANISMAN_ISADI", "DANISMAN.DANISMAN_IS_ADI"),
        header("EKHESAP-DANISMAN_TEL1", "DANISMAN.DANISMAN_TEL_1"),
        header("EKHESAP-DANISMAN_TEL2", "DANISMAN.DANISMAN_TEL_2"),
        header("KOMISYONCU-NO", "KOMISYONCU.RECORD_ID", R),
        header("KOMISYONCU-KODU", "KOMISYONCU.ID"),
        header("KOMISYONCU-ADI", "KOMISYONCU.ADI"),
        header("KOMISYONCU-SOYADI", "KOMISYONCU.SOYADI"),
        header("KOMISYONCU-ADISOYADI", "F_2"),
        header("KOMISYONCU-HALNO", "KOMISYONCU.HALNO", R),
        header("KOMISYONCU-GRUP", "KOMISYONCU.GRUP"),
        header("KOMISYONCU-SIRKETADI", "KOMISYONCU.SIRKETADI"),
        header("KOMISYONCU-VERGIDAIRESI", "KOMISYONCU.VERGIDAIRESI"),
        header("KOMISYONCU-VERGINO", "KOMISYONCU.VERGINO"),
        header("KOMISYONCU-ADRES", "KOMISYONCU.ADRES"),
        header("KOMISYONCU-ILCE", "KOMISYONCU.ILCE"),
        header("KOMISYONCU-SEHIR", "KOMISYONCU.SEHIR"),
        header("KOMISYONCU-TELEFON", "KOMISYONCU.TELEFON"),
        header("KOMISYONCU-FAX", "KOMISYONCU.FAX"),
        header("KOMISYONCU-CEPTLFN", "KOMISYONCU.CEPTLFN"),
        header("KOMISYONCU-ACIKLAMA", "KOMISYONCU.ACIKLAMA"),
        line("SATISKALEM-NO", "SATISKALEM.RECORD_NO", R),
        line("SATISKALEM-ADET", "SATISKALEM.ADET", R, kQuantity),
        line("SATISKALEM-FIYAT", "SATISKALEM.FIYAT", R, kPrice),
        line("SATISKALEM-TUTAR", "SATISKALEM.TOPLAM", R, kMoney),
        line("SATISKALEM-ZARARLI", "SATISKALEM.ZARARLI"),
        line("SATISKALEM-IMALTARIH", "SATISKALEM.IMALTARIHI"),
        line("SATISKALEM-SONKULLANIM", "SATISKALEM.SONKULLANIMTARIHI"),
        line("SATISKALEM-SARJNO", "SATISKALEM.SARZNUMARASI"),
        line("MAL-NO", "MAL.RECORD_ID", R),
        line("MAL-KODU", "MAL.ID"),
        line("MAL-ADI", "MAL.ADI"),
        line("MAL-BARKOD", "MAL.BARKOD"),
        line("MAL-BIRIM", "MAL.BIRIM"),
        line("MAL-KDVORANI", "MAL.KDVORANI", R),
        line("MAL-VADEFARKIORANI", "MAL.VADEFARKIORANI", R),
        line("MAL-KULLANILISSEKLI", "MAL.KULLANILISSEKLI"),
        line("MAL-ETKILIMADDE", "MAL.ETKILIMADDE"),
        line("MAL-AMBALAJI", "MAL.AMBALAJI"),
        total("EKHESAP-SATISTOPLAM", "TUMSATISLAR"),
        total("EKHESAP-MUSTERIDENTAHSILAT", "MUSTERIDENTAHSILATLAR"),
        total("EKHESAP-KOMISYONCUDANTAHSILAT", "KOMISYONCUDANTAHSILATLAR"),
        total("EKHESAP-TOPLAMTAHSILAT", "TUMTAHSILATLAR"),
        total("EKHESAP-BAKIYE", "BAKIYE"),
        total("EKHESAP-GECIKEN", "GECIKEN"),
        fixed("SAYFANO", TagKind::PageNumber),
        fixed("SATIRNO", TagKind::RowNumber),
        fixed("SATIRADET", TagKind::RowCount),
    };
}

// Reads the first row only. No row, or a value that is not a number, gives 0, which the callers
// treat as no record.
int intOf(const VectorRowSource& rows, const QString& field)
{
    return rows.rowCount() > 0 ? rows.value(0, field).toInt() : 0;
}

}  // namespace

// Takes the kind from the first header row and turns it into text, so that the tag can print a
// word instead of a code. A stored 2 gives one row with "Çek"; a stored 7 has no caption and gives
// "7".
VectorRowSource tahsilatTuruRows(const VectorRowSource& header, const QString& field)
{
    std::vector<QVariantList> rows;
    if (header.rowCount() > 0) {
        const QVariant stored = header.value(0, field);
        const QString word = data::caption(data::TahsilatTuru(stored.toInt()));
        rows.push_back({word.isEmpty() ? stored.toString() : word});
    }
    // The column name must stay TURU, since the collection tag looks it up by that name.
    return VectorRowSource({QStringLiteral("TURU")}, std::move(rows));
}

// Filters the full sale table instead of listing the tags again, so a party tag added there
// appears here too. The source test is needed beside the prefixes: EKHESAP-ADRES is a header field
// and is kept, while EKHESAP-BAKIYE has the same prefix but reads the totals, which a slip using
// these tags need not have.
SlipTagTable SatisFisiPartyTags()
{
    SlipTagTable table;
    for (const SlipTag& tag : TForm_SatisPrintQR::SatisFisiTags())
        if (tag.source == kHeader
            && (tag.name.startsWith(QLatin1String("MUSTERI-")) || tag.name.startsWith(QLatin1String("EKHESAP-"))
                || tag.name.startsWith(QLatin1String("KOMISYONCU-"))))
            table.push_back(tag);
    return table;
}

// A form using these tags must register its header under Qry_Header and the result of
// tahsilatTuruRows under Qry_Turu. The amount is read from the column F_3, so the header query has
// to keep that column's position.
SlipTagTable tahsilatFisiTags(const QString& meblagFormat, const QString& iskontoFormat)
{
    const Align R = Align::Right;
    return {
        header("TAHSILATFISI-NO", "EKHESAPTAHSILAT.RECORD_NO", R),
        header("TAHSILATFISI-ISLEMTARIHI", "EKHESAPTAHSILAT.INSERTDATE"),
        fieldTag("TAHSILATFISI-TURU", QStringLiteral("Qry_Turu"), "TURU", Align::Center),
        header("TAHSILATFISI-FISTARIHI", "EKHESAPTAHSILAT.FISTARIHI"),
        header("TAHSILATFISI-FISVADESI", "EKHESAPTAHSILAT.FISVADESI"),
        header("TAHSILATFISI-MEBLAG", "F_3", R, meblagFormat),
        header("TAHSILATFISI-ISKONTO", "EKHESAPTAHSILAT.ISKONTO", R, iskontoFormat),
        header("TAHSILATFISI-EVRAK", "EKHESAPTAHSILAT.EVRAK"),
        header("TAHSILATFISI-BANKA", "EKHESAPTAHSILAT.BANKA"),
        header("TAHSILATFISI-BORCLU", "EKHESAPTAHSILAT.BORCLU"),
    };
}

platform::report::SlipPrintSettings slipPrintSettings(const QString& section, const QString& layoutPath,
                                                      const QString& missingLayoutMessage, int missingLayoutHelp,
                                                      const QString& title)
{
    platform::report::SlipPrintSettings s;
    s.offSpellings = {QStringLiteral("Yazma"), QStringLiteral("YAZMA"), QStringLiteral("yazma")};
    // The path is built from the working directory at the time of the call, not from the program's
    // own folder.
    s.printerIniPath = QDir::current().filePath(QStringLiteral("PRINTER_SET.INI"));
    s.section = section;
    s.layoutPath = layoutPath;
    s.missingLayoutMessage = missingLayoutMessage;
    s.missingLayoutHelp = missingLayoutHelp;
    s.title = title;
    return s;
}

// The parent is set before the print runs, so that windows the form opens can use it. Only DbError
// is caught; any other exception passes on to the caller.
void printShowingDbErrors(platform::report::SlipPrint& form, QWidget* parent, const std::function<void()>& print)
{
    form.setParentWidget(parent);
    try {
        print();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

TForm_SatisPrintQR::TForm_SatisPrintQR() = default;
TForm_SatisPrintQR::~TForm_SatisPrintQR() = default;

// Built on the first call and kept until the program ends, so callers may hold the reference.
const SlipTagTable& TForm_SatisPrintQR::SatisFisiTags()
{
    static const SlipTagTable table = makeTags();
    return table;
}

// Searches by exact name and returns a copy. An unknown name is a programming error: it stops a
// debug build, and a release build gets an empty tag.
SlipTag TForm_SatisPrintQR::SatisFisiTag(const char* name)
{
    for (const SlipTag& tag : SatisFisiTags())
        if (tag.name == QLatin1String(name))
            return tag;
    Q_ASSERT_X(false, "SatisFisiTag", name);
    return {};
}

bool TForm_SatisPrintQR::PrintSatisFisi(int satisFisRecordNo)
{
    return print(satisFisRecordNo);
}

// Starts from the settings shared by the slips and overrides what is particular to the sale slip.
// The layout path is read at each call, so a changed setting applies to the next print.
platform::report::SlipPrintSettings TForm_SatisPrintQR::settings() const
{
    platform::report::SlipPrintSettings s = slipPrintSettings(
        QStringLiteral("SATIS"), data::ZELPData->AppSettings.SlipLayoutPaths.SatisFisi,
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nSatış fişi dizayn dosyası bulunamadı.!"), 1139,
        QStringLiteral("e-vorn Satış Fişi"));
    s.boldTitle = false;
    // Must be the name under which readSaleSlipBody registers the lines.
    s.detailSource = kDetail;
    s.kind = QStringLiteral("Satış Fişi");
    return s;
}

// The frame compares this text with the off spellings from slipPrintSettings to decide whether to
// print at all.
QString TForm_SatisPrintQR::yaziciYaz() const
{
    return data::ZELPData->AppSettings.YaziciYaz;
}

// The three row sets belong to the caller, and sources receives only their addresses. They must
// therefore stay alive and in place until the print has finished. An empty header gives slip
// number 0 and sub-account number 0.
void readSaleSlipBody(const VectorRowSource& header, VectorRowSource& detail, VectorRowSource& footer,
                      VectorRowSource& sum, platform::report::RowSources& sources)
{
    const int slip = intOf(header, QStringLiteral("SATISFIS.RECORD_NO"));
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    detail = readSaleSlipLines(reader, slip);
    // No sub-account (the walk-in buyer's): no totals, whosever they were.
    const int ekHesap = intOf(header, QStringLiteral("EKHESAP.RECORD_NO"));
    // An empty source is still registered below, so the totals tags find their source but no row
    // in it.
    footer = ekHesap > 0 ? readSubAccountTotalRows(reader, ekHesap) : VectorRowSource();
    sum = readSaleSlipSum(reader, slip);
    sources[kDetail] = &detail;
    sources[kFooter] = &footer;
    sources[kSum] = &sum;
}

void TForm_SatisPrintQR::openSlipQueries(platform::report::RowSources& sources)
{
    // A slip that finds no header row (deleted, or a missing agent or
    // adviser row) reads its lines and totals for number 0: none print.
    Qry_Header = readSaleSlipHeader(data::ZELPData->ReadTransaction(), StsFsRCRDNO());
    // The header has to be filled before the body is read, because the body takes both of its
    // numbers from this row.
    sources[kHeader] = &Qry_Header;
    readSaleSlipBody(Qry_Header, Qry_Detail, Qry_Footer, Qry_SUM, sources);
}

// Empties the row sets but leaves the members in place, so addresses handed out through sources
// still point to existing objects.
void TForm_SatisPrintQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
    Qry_Footer.clear();
    Qry_SUM.clear();
}

// The form lives on the stack for this one call, and the lambda may refer to it because it runs
// before the function returns. The result of PrintSatisFisi is dropped, so the caller does not
// learn whether printing was switched off.
void printSatisFisi(int satisFisRecordNo, QWidget* parent)
{
    TForm_SatisPrintQR form;
    printShowingDbErrors(form, parent, [&] { form.PrintSatisFisi(satisFisRecordNo); });
}

}  // namespace documents

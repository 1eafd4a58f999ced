#include "sales/Unit_IadePrintQR.h"

#include "documents/engine/SlipPrintReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "documents/ui/Unit_SatisPrintQR.h"

namespace sales {

namespace {

using platform::report::Align;
using platform::report::fieldTag;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// The sale slip's source names: the tags taken from its table read the same.
const QString kIadeHeader = QStringLiteral("Qry_Header");
const QString kIadeDetail = QStringLiteral("Qry_Detail");
const QString kFooter = QStringLiteral("Qry_Footer");
const QString kIadeSum = QStringLiteral("Qry_SUM");

// Kuruş and fractions are printed: a return is often of part of a line.
const QString kIadeQuantity = QString::fromLatin1(platform::text::kQuantityMask);
const QString kIadePrice = QStringLiteral(",0.00# YTL");
const QString kIadeMoney = QStringLiteral(",0.00 YTL");
const QString kRate = QStringLiteral(",0");

SlipTag slip(const char* name, const char* column, Align align = Align::Left)
{
    return fieldTag(name, kIadeHeader, column, align);
}

SlipTag line(const char* name, const char* column, const QString& format)
{
    return fieldTag(name, kIadeDetail, column, Align::Right, format);
}

SlipTag total(const char* name, const char* column)
{
    return fieldTag(name, kFooter, column, Align::Right, kIadeMoney);
}

SlipTagTable makeIadeTags()
{
    const Align R = Align::Right;
    SlipTagTable table;
    for (const char* name : {"TARIH", "SAAT", "TARIHSAAT"})
        table.push_back(documents::TForm_SatisPrintQR::SatisFisiTag(name));
    for (const SlipTag& tag : {
             slip("SUBEADI", "IADEFIS.SUBE"),
             slip("KULLANICIADI", "IADEFIS.USERADI"),
             slip("IADEFISI-NO", "IADEFIS.RECORD_NO", R),
             slip("IADEFISI-ISLEMTARIHI", "IADEFIS.INSERTDATE"),
             slip("IADEFISI-FISTARIHI", "IADEFIS.FISTARIHI"),
             slip("IADEFISI-ACIKLAMA", "IADEFIS.ACIKLAMA"),
             fieldTag("IADEFISI-TOPLAM", kIadeSum, "F_1", R, kIadeMoney),
         })
        table.push_back(tag);
    // The customer, sub-account, agent and adviser print as on the sale slip.
    for (SlipTag& tag : documents::SatisFisiPartyTags())
        table.push_back(std::move(tag));
    for (const SlipTag& tag : {
             line("IADEKALEM-NO", "IADEKALEM.RECORD_NO", {}),
             line("IADEKALEM-ADET", "IADEKALEM.ADET", kIadeQuantity),
             line("IADEKALEM-FIYAT", "IADEKALEM.FIYAT", kIadePrice),
             line("IADEKALEM-TUTAR", "IADEKALEM.TUTAR", kIadeMoney),
         })
        table.push_back(tag);
    for (const char* name : {"MAL-NO", "MAL-KODU", "MAL-ADI", "MAL-BARKOD", "MAL-BIRIM"})
        table.push_back(documents::TForm_SatisPrintQR::SatisFisiTag(name));
    table.push_back(line("MAL-KDVORANI", "MAL.KDVORANI", kRate));
    table.push_back(line("MAL-VADEFARKIORANI", "MAL.VADEFARKIORANI", kRate));
    table.push_back(documents::TForm_SatisPrintQR::SatisFisiTag("MAL-KULLANILISSEKLI"));
    for (const SlipTag& tag : {
             total("EKHESAP-SATISTOPLAM", "TUMSATISLAR"),
             total("EKHESAP-MUSTERIDENTAHSILAT", "MUSTERIDENTAHSILATLAR"),
             total("EKHESAP-KOMISYONCUDANTAHSILAT", "KOMISYONCUDANTAHSILATLAR"),
             total("EKHESAP-TOPLAMTAHSILAT", "TUMTAHSILATLAR"),
             total("EKHESAP-BAKIYE", "BAKIYE"),
             total("EKHESAP-GECIKEN", "GECIKEN"),
         })
        table.push_back(tag);
    for (const char* name : {"SAYFANO", "SATIRNO", "SATIRADET"})
        table.push_back(documents::TForm_SatisPrintQR::SatisFisiTag(name));
    return table;
}

int intOf(const VectorRowSource& rows, const QString& field)
{
    return rows.rowCount() > 0 ? rows.value(0, field).toInt() : 0;
}

}  // namespace

TForm_IadePrintQR::TForm_IadePrintQR() = default;
TForm_IadePrintQR::~TForm_IadePrintQR() = default;

const SlipTagTable& TForm_IadePrintQR::IadeFisiTags()
{
    static const SlipTagTable table = makeIadeTags();
    return table;
}

bool TForm_IadePrintQR::PrintIadeFisi(int iadeFisRecordNo, int)
{
    return print(iadeFisRecordNo);
}

platform::report::SlipPrintSettings TForm_IadePrintQR::settings() const
{
    platform::report::SlipPrintSettings s = documents::slipPrintSettings(
        QStringLiteral("SATIS"), data::ZELPData->AppSettings.SlipLayoutPaths.IadeFisi,
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nİade fişi dizayn dosyası bulunamadı.!"), 1141,
        QStringLiteral("e-vorn İade Fişi"));
    s.boldTitle = true;
    s.detailSource = kIadeDetail;
    // The return slip names no font: ":FONT" is read as a comment.
    s.fontNames = false;
    s.kind = QStringLiteral("İade Fişi");
    return s;
}

QString TForm_IadePrintQR::yaziciYaz() const
{
    return data::ZELPData->AppSettings.YaziciYaz;
}

void TForm_IadePrintQR::openSlipQueries(platform::report::RowSources& sources)
{
    // A slip that finds no header row (deleted, or a missing agent or
    // adviser row) reads its lines and totals for number 0: none print.
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    Qry_Header = documents::readReturnSlipHeader(reader, IdFsRCRDNO());
    const int slipNo = intOf(Qry_Header, QStringLiteral("IADEFIS.RECORD_NO"));
    Qry_Detail = documents::readReturnSlipLines(reader, slipNo);
    Qry_Footer = documents::readSubAccountTotalRows(reader, intOf(Qry_Header, QStringLiteral("EKHESAP.RECORD_NO")));
    Qry_SUM = documents::readReturnSlipSum(reader, slipNo);
    sources[kIadeHeader] = &Qry_Header;
    sources[kIadeDetail] = &Qry_Detail;
    sources[kFooter] = &Qry_Footer;
    sources[kIadeSum] = &Qry_SUM;
}

void TForm_IadePrintQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
    Qry_Footer.clear();
    Qry_SUM.clear();
}

void printIadeFisi(int iadeFisRecordNo, QWidget* parent)
{
    TForm_IadePrintQR form;
    documents::printShowingDbErrors(form, parent, [&] { form.PrintIadeFisi(iadeFisRecordNo, 1); });
}

}  // namespace sales

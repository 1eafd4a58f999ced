#include "collections/Unit_TahsilatPrintQR.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/ui/DbErrors.h"
#include "collections/engine/PrintReads.h"
#include "documents/ui/Unit_SatisPrintQR.h"

#include <QDir>

namespace sales {

namespace {

using platform::report::Align;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;

// The sale slip's source names: the tags taken from its table read the same.
const QString kHeader = QStringLiteral("Qry_Header");
const QString kFooter = QStringLiteral("Qry_Footer");
const QString kTuru = QStringLiteral("Qry_Turu");

SlipTag slip(const char* name, const char* column, Align align = Align::Left, const QString& format = {})
{
    return SlipTag{QString::fromUtf8(name), TagKind::Field, kHeader, QString::fromUtf8(column), align, format};
}

// A tag the sale slip prints alike: the same header or totals field, with
// its alignment and display format.
SlipTag saleTag(const char* name)
{
    return TForm_SatisPrintQR::SatisFisiTag(name);
}

SlipTagTable makeTags()
{
    const Align R = Align::Right;
    SlipTagTable table = {
        saleTag("TARIH"),
        saleTag("SAAT"),
        saleTag("TARIHSAAT"),
        slip("SUBEADI", "EKHESAPTAHSILAT.SUBE"),
        slip("KULLANICIADI", "EKHESAPTAHSILAT.USERADI"),
        slip("TAHSILATFISI-NO", "EKHESAPTAHSILAT.RECORD_NO", R),
        slip("TAHSILATFISI-ISLEMTARIHI", "EKHESAPTAHSILAT.INSERTDATE"),
        SlipTag{QStringLiteral("TAHSILATFISI-TURU"), TagKind::Field, kTuru, QStringLiteral("TURU"), Align::Center},
        slip("TAHSILATFISI-FISTARIHI", "EKHESAPTAHSILAT.FISTARIHI"),
        slip("TAHSILATFISI-FISVADESI", "EKHESAPTAHSILAT.FISVADESI"),
        slip("TAHSILATFISI-MEBLAG", "F_3", R, QStringLiteral("0,.00 TL")),
        slip("TAHSILATFISI-ISKONTO", "EKHESAPTAHSILAT.ISKONTO", R, QStringLiteral(",0.00 TL")),
        slip("TAHSILATFISI-EVRAK", "EKHESAPTAHSILAT.EVRAK"),
        slip("TAHSILATFISI-BANKA", "EKHESAPTAHSILAT.BANKA"),
        slip("TAHSILATFISI-BORCLU", "EKHESAPTAHSILAT.BORCLU"),
        slip("TAHSILATFISI-ACIKLAMA", "EKHESAPTAHSILAT.ACIKLAMA"),
    };
    for (const char* name :
         {"MUSTERI-NO", "MUSTERI-KODU", "MUSTERI-ADISOYADI", "MUSTERI-ADI", "MUSTERI-SOYADI", "MUSTERI-UNVAN",
          "MUSTERI-VERGIDAIRESI", "MUSTERI-VERGINO", "MUSTERI-GRUP1", "MUSTERI-GRUP2", "MUSTERI-GRUP3",
          "MUSTERI-ADRES", "MUSTERI-ILCE", "MUSTERI-SEHIR", "MUSTERI-TELEFON", "MUSTERI-FAX", "MUSTERI-CEPTLFN",
          "MUSTERI-CIFTCIBELGENO", "MUSTERI-BABAADI",
          "EKHESAP-NO", "EKHESAP-BARKODU", "EKHESAP-ORTAK", "EKHESAP-ADRES", "EKHESAP-SEHIR", "EKHESAP-GRUP1",
          "EKHESAP-GRUP2", "EKHESAP-GRUP3", "EKHESAP-DONUM", "EKHESAP-ACIKLAMA", "EKHESAP-DANISMAN_ADI",
          "EKHESAP-DANISMAN_ISADI", "EKHESAP-DANISMAN_TEL1", "EKHESAP-DANISMAN_TEL2",
          "KOMISYONCU-NO", "KOMISYONCU-KODU", "KOMISYONCU-ADISOYADI", "KOMISYONCU-ADI", "KOMISYONCU-SOYADI",
          "KOMISYONCU-HALNO", "KOMISYONCU-GRUP", "KOMISYONCU-SIRKETADI", "KOMISYONCU-VERGIDAIRESI",
          "KOMISYONCU-VERGINO", "KOMISYONCU-ADRES", "KOMISYONCU-ILCE", "KOMISYONCU-SEHIR", "KOMISYONCU-TELEFON",
          "KOMISYONCU-FAX", "KOMISYONCU-CEPTLFN", "KOMISYONCU-ACIKLAMA",
          "EKHESAP-SATISTOPLAM", "EKHESAP-MUSTERIDENTAHSILAT", "EKHESAP-KOMISYONCUDANTAHSILAT",
          "EKHESAP-TOPLAMTAHSILAT", "EKHESAP-BAKIYE", "EKHESAP-GECIKEN", "SAYFANO"})
        table.push_back(saleTag(name));
    return table;
}

}  // namespace

TForm_TahsilatPrintQR::TForm_TahsilatPrintQR() = default;
TForm_TahsilatPrintQR::~TForm_TahsilatPrintQR() = default;

const SlipTagTable& TForm_TahsilatPrintQR::TahsilatFisiTags()
{
    static const SlipTagTable table = makeTags();
    return table;
}

bool TForm_TahsilatPrintQR::PrintTahsilatFisi(int tahsilatRecordNo, int)
{
    return print(tahsilatRecordNo);
}

platform::report::SlipPrintSettings TForm_TahsilatPrintQR::settings() const
{
    platform::report::SlipPrintSettings s;
    s.offSpellings = {QStringLiteral("Yazma"), QStringLiteral("YAZMA"), QStringLiteral("yazma")};
    s.printerIniPath = QDir::current().filePath(QStringLiteral("PRINTER_SET.INI"));
    s.section = QStringLiteral("TAHSILAT");
    s.layoutPath = data::ZELPData->AppSettings.SlipLayoutPaths.TahsilatFisi;
    s.missingLayoutMessage =
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nTahsilat fişi dizayn dosyası bulunamadı.!");
    s.missingLayoutHelp = 1140;
    s.title = QStringLiteral("e-vorn Tahsilat Fişi");
    s.boldTitle = true;
    s.bandFontSizes = false;
    // The system's current printer and orientation; of "SORMA" only the copies.
    s.storedPrinter = false;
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
    // No header row (no such slip, or its agent or adviser row missing):
    // no totals either, every field prints empty.
    Qry_Footer = Qry_Header.rowCount() > 0
                   ? readEkHesapTotals(reader, Qry_Header.value(0, QStringLiteral("EKHESAP.RECORD_NO")))
                   : VectorRowSource();
    Qry_Turu = tahsilatTuruRows(Qry_Header, QStringLiteral("EKHESAPTAHSILAT.TAHSILATTURU"));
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
    TForm_TahsilatPrintQR form;
    form.setParentWidget(parent);
    try {
        form.PrintTahsilatFisi(tahsilatRecordNo, 1);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

}  // namespace sales

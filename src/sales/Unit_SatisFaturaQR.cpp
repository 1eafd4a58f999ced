#include "sales/Unit_SatisFaturaQR.h"

#include "data/Vocabularies.h"
#include "documents/engine/InvoiceRows.h"
#include "documents/engine/SlipPrintReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/ini/IniFile.h"
#include "platform/text/AmountInWords.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/DbErrors.h"
#include "documents/ui/Unit_SatisPrintQR.h"

#include <QDir>

#include <algorithm>

namespace sales {

namespace {

using platform::report::Align;
using platform::report::fieldTag;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;
using platform::report::VectorRowSource;
using platform::text::Format;

const QString kFaturaHeader = QStringLiteral("Qry_Header");
const QString kFaturaDetail = QStringLiteral("Qry_Detail");
const QString kFaturaSum = QStringLiteral("Qry_Sum");
const QString kTexts = QStringLiteral("Qry_Texts");
const QString kLine = QStringLiteral("SATISFATURAKALEM.");

const QString kDate = QStringLiteral("dd/mm/yyyy");
const QString kFaturaQuantity = QString::fromLatin1(platform::text::kQuantityMask);
const QString kFaturaPrice = QStringLiteral(",0.#####");

// A supplier return invoice: its party number is a supplier's.
constexpr int kSupplierReturn = int(data::SatisFaturaKind::SupplierReturnInvoice);

// The computed texts: the VAT summary, the account figures, the words.
const QStringList kAccountNames = {QStringLiteral("SATIS"), QStringLiteral("TAHSILAT"), QStringLiteral("BAKIYE"),
                                   QStringLiteral("GECIKEN")};
const QString kWords = QStringLiteral("YALNIZ");

QString moneyFormat(int virgul)
{
    return virgul == 4 ? QStringLiteral(",0.0000") : QStringLiteral(",0.00");
}

SlipTag fixed(const char* name, TagKind kind, Align align = Align::Left)
{
    return SlipTag{QString::fromUtf8(name), kind, {}, {}, align};
}

SlipTag header(const char* name, const char* column, const QString& format = {})
{
    return fieldTag(name, kFaturaHeader, QString::fromUtf8(column), Align::Left, format);
}

SlipTag line(const char* name, const char* column, Align align = Align::Left, const QString& format = {})
{
    return fieldTag(name, kFaturaDetail, QString::fromUtf8(column), align, format);
}

SlipTag text(const QString& name)
{
    return SlipTag{name, TagKind::Field, kTexts, name, Align::Left, {}};
}

}  // namespace

const QStringList kVatTextNames = {QStringLiteral("MATRAH"),   QStringLiteral("MATRAHA"),
                                   QStringLiteral("MATRAH1"),  QStringLiteral("MATRAH1A"),
                                   QStringLiteral("MATRAH2"),  QStringLiteral("MATRAH2A"),
                                   QStringLiteral("MATRAH3"),  QStringLiteral("MATRAH3A")};

FaturaPrinterSettings readFaturaPrinterSettings(const QString& iniPath)
{
    const platform::ini::IniFile ini(iniPath);
    const QString section = QStringLiteral("FATURA");
    FaturaPrinterSettings s;
    s.VIRGUL = ini.readInteger(section, QStringLiteral("VIRGUL"), s.VIRGUL);
    if (ini.readString(section, QStringLiteral("SECIM"), QStringLiteral("YOK")) != QLatin1String("YOK"))
        s.YAZIM = ini.readString(section, QStringLiteral("YAZIM"), s.YAZIM);
    const int kalem = ini.readInteger(section, QStringLiteral("KALEM"), s.KALEM);
    s.KALEM = kalem >= 1 && kalem <= 48 ? kalem : 48;
    return s;
}

std::vector<KdvRow> kdvBreakdown(const platform::report::RowSource& lines, const QString& prefix, int virgul)
{
    // Each rate's base and VAT in the invoice's units, the sums of its lines'.
    const int decimals = virgul == 4 ? 4 : 2;
    std::vector<std::pair<double, documents::InvoiceLineMoney>> rates;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const double rate = lines.value(row, prefix + QStringLiteral("KDVORANI")).toDouble();
        const documents::InvoiceLineMoney m = documents::invoiceLineMoney(
            lines.value(row, prefix + QStringLiteral("TOPLAM")).toDouble(),
            lines.value(row, prefix + QStringLiteral("ISKONTO1")).toDouble(),
            lines.value(row, prefix + QStringLiteral("ISKONTO2")).toDouble(), rate, decimals);
        auto it = std::find_if(rates.begin(), rates.end(), [rate](const auto& r) { return r.first == rate; });
        if (it == rates.end())
            it = rates.emplace(rates.end(), rate, documents::InvoiceLineMoney{});
        it->second.tutar += m.tutar;
        it->second.iskonto += m.iskonto;
        it->second.kdv += m.kdv;
    }
    std::vector<KdvRow> kdv;
    for (const auto& [rate, m] : rates)
        kdv.push_back({rate, documents::invoiceAmount(m.matrah(), decimals), documents::invoiceAmount(m.kdv, decimals)});
    return kdv;
}

QStringList kdvTexts(const std::vector<KdvRow>& kdv, int virgul)
{
    const QString start = QStringLiteral("KDV :");
    QStringList t = {start, {}, start, {}, start, {}, start, {}};
    if (virgul != 2 && virgul != 4)
        return t;
    const bool four = virgul == 4;
    const QString eq = four ? QStringLiteral("%% %2.0n %%= ") : QStringLiteral("%% %2.0n = ");
    const QString n = four ? QStringLiteral("%6.4n") : QStringLiteral("%6.2n");
    const QString crlf = QStringLiteral("\n\r");
    for (const KdvRow& r : kdv) {
        const double rate = r.KDVORAN;
        const double base = r.KDVTOPLAM;
        const double vat = r.KDV;
        t[0] += Format(eq + n + u' ', {rate, base});
        t[1] += Format(eq + n + u' ', {rate, base}) + crlf;
        t[2] += Format(eq + n + u' ', {rate, vat});
        t[3] += Format(eq + n, {rate, base}) + crlf;
        t[4] += Format(eq + n + QStringLiteral(" (") + n + QStringLiteral(") "), {rate, vat, base});
        t[5] += Format(eq + n + QStringLiteral(" (") + n + u')', {rate, base, vat}) + crlf;
        t[6] += Format(eq + n + u' ', {rate, vat});
        const QString last = four ? QStringLiteral("KDV : %% %2.0n) = ") : QStringLiteral("KDV : %% %2.0n = ");
        t[7] += Format(last + n + u' ', {rate, vat}) + crlf;
    }
    return t;
}

QString invoiceTotalInWords(double grandTotal)
{
    // In whole cents by the one cents rule: 12.999 is 13 lira.
    const qint64 cents = platform::text::toCents(grandTotal);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const qint64 lira = magnitude / 100;
    const qint64 kurus = magnitude % 100;
    const QString sign = cents < 0 ? QStringLiteral("Eksi") : QString();
    if (kurus != 0)
        return sign + platform::text::AmountInWords(lira) + QStringLiteral(" TL.") +
               platform::text::AmountInWords(kurus) + QStringLiteral(" KR dir.");
    return sign + platform::text::AmountInWords(lira) + QStringLiteral(" TL dir.");
}

TForm_SatisFaturaQR::TForm_SatisFaturaQR() : m_tags(SatisFaturasiTags()) {}
TForm_SatisFaturaQR::~TForm_SatisFaturaQR() = default;

SlipTagTable TForm_SatisFaturaQR::SatisFaturasiTags(int virgul)
{
    const Align R = Align::Right;
    const QString money = moneyFormat(virgul);
    SlipTagTable table = {
        fixed("TARIH", TagKind::Date),
        fixed("SAAT", TagKind::Time),
        fixed("TARIHSAAT", TagKind::DateTime),
        header("KULLANICIADI", "USERADI"),
        fieldTag("FATURA-KAYITNO", kFaturaHeader, QStringLiteral("RECORD_NO"), R),
        header("FATURA-SERINO", "FATURASERINO"),
        header("FATURA-ISLEMTARIHI", "INSERTDATE"),
        header("FATURA-VADETARIHI", "VADE_TARIHI", kDate),
        header("FATURA-FATURATARIHI", "FATURATARIHI", kDate),
        header("FATURA-ACIKLAMA", "ACIKLAMA"),
        header("FATURA-MUSTERIADI", "MUSTERIADI"),
        header("FATURA-MUSTERIADRESI", "MUSTERIADRESI"),
        header("FATURA-MUSTERIILCE", "MUSTERIILCE"),
        header("FATURA-MUSTERISEHIR", "MUSTERISEHIR"),
        header("FATURA-MUSTERIVERGIDAIRE", "MUSTERIVERGIDAIRESI"),
        header("FATURA-MUSTERIVERGINO", "MUSTERIVERGINO"),
        header("FATURA-MUSTERICIFTCIBELGENO", "MUSTERICIFTCIBELGENO"),
        header("FATURA-MUSTERIBABADI", "MUSTERIBABAADI"),
        line("FATURAKALEM-NO", "SATISFATURAKALEM.RECORD_NO", R),
        line("FATURAKALEM-ADET", "SATISFATURAKALEM.ADET", R, kFaturaQuantity),
        line("FATURAKALEM-FIYAT", "SATISFATURAKALEM.FIYAT", R, kFaturaPrice),
        line("FATURAKALEM-KDVORANI", "SATISFATURAKALEM.KDVORANI", R),
        line("FATURAKALEM-TUTAR", "SATISFATURAKALEM.TOPLAM", R, money),
        line("FATURAKALEM-ISKONTO1", "SATISFATURAKALEM.ISKONTO1", R),
        line("FATURAKALEM-ISKONTO2", "SATISFATURAKALEM.ISKONTO2", R),
        line("FATURAKALEM-ADI", "SATISFATURAKALEM.KALEM_ADI", R),
        line("MAL-NO", "MAL.RECORD_ID", R),
        line("MAL-KODU", "MAL.ID"),
        line("MAL-ADI", "MAL.ADI"),
        line("MAL-BARKOD", "MAL.BARKOD"),
        line("MAL-BIRIM", "MAL.BIRIM"),
        line("MAL-KDVORANI", "MAL.KDVORANI", R),
        line("MAL-KULLANILISSEKLI", "MAL.KULLANILISSEKLI"),
        line("MAL-ETKILIMADDE", "MAL.ETKILIMADDE"),
        line("MAL-AMBALAJ", "MAL.AMBALAJI"),
        line("MAL-RUHSATTARIH", "MAL.RUHSAT_TARIHI"),
        line("MAL-RUHSATFIRMASI", "MAL.RUHSAT_FIRMASI"),
        line("MAL-RUHSATNO", "MAL.RUHSAT_NUMARASI"),
        line("MAL-FORMULASYON", "MAL.FORMULASYON"),
        fieldTag("TOPLAM", kFaturaSum, QStringLiteral("TOPLAM"), R, money),
        fieldTag("TOPLAMKDV", kFaturaSum, QStringLiteral("TOPLAMKDV"), R, money),
        fieldTag("ISKONTOTOPLAM", kFaturaSum, QStringLiteral("ISKONTOTOPLAM"), R, money),
        fieldTag("YUVARLAMA", kFaturaSum, QStringLiteral("YUVARLAMA2"), R, money),
        fieldTag("GENELTOPLAM", kFaturaSum, QStringLiteral("GENELTOPLAM"), R, money),
        fieldTag("ACIKLAMA", kFaturaSum, QStringLiteral("ACIKLAMA")),
    };
    for (const QString& name : kVatTextNames + kAccountNames + QStringList{kWords})
        table.push_back(text(name));
    table.push_back(fixed("SAYFANO", TagKind::PageNumber, R));
    table.push_back(fixed("SATIRNO", TagKind::RowNumber, R));
    table.push_back(fixed("SATIRADET", TagKind::RowCount, R));
    return table;
}

bool TForm_SatisFaturaQR::PrintSatisFaturasi(int satisFaturaRecordNo)
{
    m_printer = readFaturaPrinterSettings(QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")));
    m_tags = SatisFaturasiTags(m_printer.VIRGUL);
    print(satisFaturaRecordNo);
    return true;
}

platform::report::SlipPrintSettings TForm_SatisFaturaQR::settings() const
{
    platform::report::SlipPrintSettings s;
    s.printerIniPath = QDir::current().filePath(QStringLiteral("PRINTER_SET.INI"));
    s.section = QStringLiteral("FATURA");
    s.layoutPath = data::ZELPData->AppSettings.SlipLayoutPaths.SatisFaturasi;
    s.missingLayoutMessage =
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nSatış Fatura dizayn dosyası bulunamadı.!");
    s.missingLayoutHelp = 0;
    s.title = QStringLiteral("ZELP.SatışFatura");
    s.detailSource = kFaturaDetail;
    s.detailFontSize = false;
    s.preview = m_printer.YAZIM == QLatin1String("GOSTER");
    // A return invoice to a supplier is not a sales invoice.
    const bool supplierReturn = Qry_Header.rowCount() > 0
                                && Qry_Header.value(0, QStringLiteral("RECORD_CODE")).toInt() == kSupplierReturn;
    s.kind = supplierReturn ? QStringLiteral("Firmaya İade Faturası") : QStringLiteral("Satış Faturası");
    return s;
}

void TForm_SatisFaturaQR::OpenInvoiceQueries(platform::report::RowSources& sources)
{
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    Qry_Header = documents::readInvoiceHeader(reader, FaturaRCRDNO());
    const bool found = Qry_Header.rowCount() > 0;
    const QVariant invoice = found ? Qry_Header.value(0, QStringLiteral("RECORD_NO")) : QVariant(0);
    Qry_Detail = documents::readInvoiceLines(reader, invoice);
    Qry_Sum = documents::readInvoiceSum(reader, FaturaRCRDNO());

    QStringList figures(kAccountNames.size(), QStringLiteral("0"));
    const int musteri = found ? Qry_Header.value(0, QStringLiteral("MUSTERIRECORDNO")).toInt() : 0;
    const int kind = found ? Qry_Header.value(0, QStringLiteral("RECORD_CODE")).toInt() : 0;
    if (data::ZELPData->AppSettings.FATURABAKIYE != QLatin1String("YOK") && musteri > 0 &&
        kind != kSupplierReturn) {
        const VectorRowSource account = documents::readCustomerAccountRows(reader, musteri);
        const QStringList columns = {QStringLiteral("SATIS"), QStringLiteral("T_TAHSILAT"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("GECIKEN")};
        for (int i = 0; i < columns.size() && account.rowCount() > 0; ++i)
            figures[i] = Format(QStringLiteral("(%10.2n)"), {account.value(0, columns[i]).toDouble()});
    }

    m_kdv = kdvBreakdown(Qry_Detail, kLine, m_printer.VIRGUL);
    const QStringList vat = kdvTexts(m_kdv, m_printer.VIRGUL);
    const QString words = Qry_Sum.rowCount() > 0
                              ? invoiceTotalInWords(Qry_Sum.value(0, QStringLiteral("GENELTOPLAM1")).toDouble())
                              : QString();
    Qry_Texts = VectorRowSource(kVatTextNames + kAccountNames + QStringList{kWords},
                                {QVariantList(vat.begin(), vat.end()) +
                                 QVariantList(figures.begin(), figures.end()) + QVariantList{words}});

    sources[kFaturaHeader] = &Qry_Header;
    sources[kFaturaDetail] = &Qry_Detail;
    sources[kFaturaSum] = &Qry_Sum;
    sources[kTexts] = &Qry_Texts;
}

void TForm_SatisFaturaQR::openSlipQueries(platform::report::RowSources& sources)
{
    OpenInvoiceQueries(sources);
}

void TForm_SatisFaturaQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
    Qry_Sum.clear();
    Qry_Texts.clear();
}

void printSatisFaturasi(int satisFaturaRecordNo, QWidget* parent)
{
    TForm_SatisFaturaQR form;
    documents::printShowingDbErrors(form, parent, [&] { form.PrintSatisFaturasi(satisFaturaRecordNo); });
}

}  // namespace sales

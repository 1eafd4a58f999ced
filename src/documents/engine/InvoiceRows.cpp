#include "documents/engine/InvoiceRows.h"

#include "documents/Inputs.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/text/Money.h"

namespace documents {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

const QString kKalemYokFatura = QStringLiteral("Satis Kalemlerini girmediniz. Faturalanacak Malları Giriniz.?");
const QString kSeriNoYok = QStringLiteral("Satis Fatura Seri Numarasını Girmediniz.");
const QString kTarihIleride = QStringLiteral("Fatura Tarihini Bu günden büyük olamaz.?");
const QString kTarihGeride = QStringLiteral("Son Kesilen Fatura tarihinden daha küçük tarih girdiniz.?");
const QString kSeriNoMevcut = QStringLiteral("Bu Seri Numaralı Fatura Kaydı Mevcut Kontrol Ediniz ... ");
const QString kAdetSifir = QStringLiteral("Mal Belirlenmiş ama Adet Sıfır (0) girilmiş. !\n\rLütfen Adeti Belirleyiniz.");
const QString kFiyatSifir =
    QStringLiteral("Mal Belirlenmiş Ama Fiyat Sıfır (0) girilmiş. !\n\r Lütfen Fiyatı belirleyiniz. ");

const QString kToplamUyusmuyor =
    QStringLiteral("Fatura toplamları kalemlerin toplamı ile uyuşmuyor. Kayıt yapılamadı.");
const QString kSatisKalemiBaskasinin = QStringLiteral("Faturadaki satış kalemi bu müşteriye ait değil. Kayıt yapılamadı.");
const QString kSatisKalemiIkiKez = QStringLiteral(
    "Aynı satış kalemi faturada iki kez yer alıyor.\r\nFatura kaydedilmedi.");
const QString kSatisKalemiFaturalanmis = QStringLiteral(
    "Faturaya aldığınız satış kalemleri bu arada başka bir faturada faturalanmış.\r\nFatura kaydedilmedi.");

QString invoiceSavedText(int invoiceNo)
{
    return QStringLiteral("Satiş Faturası ") + QString::number(invoiceNo) + QStringLiteral(" numara ile kayıt yapılmıştır. ");
}

data::Check serialTakenCheck()
{
    data::Check taken = data::Check::error(kSeriNoMevcut, kInputSerial);
    taken.kind = data::CheckKind::Confirmation;
    return taken;
}

// --- serial ------------------------------------------------------------------------

namespace {

NewestInvoice newestBy(ReadHandle reader, const QString& order)
{
    NewestInvoice n;
    Query q(reader, QStringLiteral("SELECT FIRST 1 FATURATARIHI, FATURASERINO FROM SATISFATURA ORDER BY ") + order);
    q.exec();
    if (!q.eof()) {
        n.exists = true;
        n.faturaTarihi = q.asDate(QStringLiteral("FATURATARIHI"));
        n.seriNo = int(q.asInt(QStringLiteral("FATURASERINO")));
    }
    return n;
}

}  // namespace

NewestInvoice newestInvoice(ReadHandle reader)
{
    return newestBy(reader, QStringLiteral("RECORD_NO DESC"));
}

NewestInvoice newestInvoiceByDate(ReadHandle reader)
{
    return newestBy(reader, QStringLiteral("FATURATARIHI DESC, RECORD_NO DESC"));
}

bool serialExists(ReadHandle reader, int seriNo)
{
    Query q(reader, QStringLiteral("SELECT FIRST 1 1 FROM SATISFATURA WHERE FATURASERINO = :S"));   // NdxSatisFaturaSeriNo
    q.bind(QStringLiteral("S"), seriNo);
    q.exec();
    return !q.eof();
}

// --- a line's money ----------------------------------------------------------------

namespace {

double unitsPerLira(int decimals) { return decimals == 4 ? 10000.0 : 100.0; }

}  // namespace

InvoiceLineMoney invoiceLineMoney(double amount, double iskonto1, double iskonto2, double kdvOrani, int decimals)
{
    using platform::text::roundedProduct;
    const double units = unitsPerLira(decimals);
    InvoiceLineMoney m;
    m.tutar = roundedProduct(amount, units);
    // The discount and the VAT of the amount as the line shows it.
    const double shown = double(m.tutar) / units;
    const double base = invoiceLineBase(shown, iskonto1, iskonto2);
    m.iskonto = iskonto1 == 0 && iskonto2 == 0 ? 0 : roundedProduct(shown - base, units);
    m.kdv = roundedProduct(base, kdvOrani * units / 100);
    return m;
}

std::optional<LineFault> invoiceLineFault(double adet, double fiyat, double iskonto, double kdvOrani)
{
    // Compared as stored: 0.001 is a quantity, -0.001 is not.
    if (!finiteAmount(adet) || !(adet >= 0))
        return LineFault{kAdetGecersiz, InvoiceFocus::Quantity};
    if (adet == 0)
        return LineFault{kAdetSifir, InvoiceFocus::Quantity};
    if (!finiteAmount(fiyat) || !(fiyat >= 0) || !finiteAmount(adet * fiyat))
        return LineFault{kMeblagGecersiz, InvoiceFocus::Price};
    if (fiyat == 0)
        return LineFault{kFiyatSifir, InvoiceFocus::Price};
    if (!validPercentage(iskonto))
        return LineFault{kIskontoAraligi, InvoiceFocus::Discount};
    if (!validPercentage(kdvOrani))
        return LineFault{kKdvOraniAraligi, InvoiceFocus::Grid};
    return std::nullopt;
}

double invoiceLineBase(double amount, double iskonto1, double iskonto2)
{
    const double afterFirst = amount - amount * iskonto1 / 100;
    return afterFirst - afterFirst * iskonto2 / 100;
}

double invoiceAmount(qint64 units, int decimals)
{
    return double(units) / unitsPerLira(decimals);
}

// --- rows --------------------------------------------------------------------------

bool isSerialTaken(const platform::db::DbError& error)
{
    return error.isDuplicateKey() &&
           error.message().contains(QStringLiteral("\"UQ_SATISFATURA_FATURASERINO\""), Qt::CaseInsensitive);
}

int insertHeader(Transaction& work, const HeaderRow& h, const InvoiceContext& context)
{
    Query q(work, QStringLiteral(
        "INSERT INTO SATISFATURA (RECORD_CODE, INSERTDATE, USERADI, MUSTERIRECORDNO, MUSTERIADI, MUSTERIADRESI,"
        " VADE_TARIHI, MUSTERIILCE, MUSTERIVERGIDAIRESI, MUSTERIVERGINO, MUSTERICIFTCIBELGENO, MUSTERISEHIR,"
        " MUSTERIBABAADI, FATURATARIHI, FATURASERINO, ISKONTOTOPLAM, YUVARLAMA, TOPLAM, TOPLAMKDV, GENELTOPLAM,"
        " ACIKLAMA) VALUES (:CODE, :INS, :U, :M, :ADI, :ADRES, :VADE, :ILCE, :VD, :VN, :CB, :SEHIR, :BABA, :TARIH,"
        " :SERI, :ISK, :YUV, :TOPLAM, :KDV, :GENEL, :ACIKLAMA) RETURNING RECORD_NO"));
    q.bind(QStringLiteral("CODE"), h.code)
        .bind(QStringLiteral("INS"), context.today)
        .bind(QStringLiteral("U"), context.user)
        .bind(QStringLiteral("M"), h.musteri)
        .bind(QStringLiteral("ADI"), h.adi.left(48))   // a name and surname of 24 each make 49
        .bind(QStringLiteral("ADRES"), h.adres)
        .bind(QStringLiteral("VADE"), h.vadeTarihi)
        .bind(QStringLiteral("ILCE"), h.ilce)
        .bind(QStringLiteral("VD"), h.vergiDairesi)
        .bind(QStringLiteral("VN"), h.vergiNo)
        .bind(QStringLiteral("CB"), h.ciftciBelgeNo)
        .bind(QStringLiteral("SEHIR"), h.sehir)
        .bind(QStringLiteral("BABA"), h.babaAdi)
        .bind(QStringLiteral("TARIH"), h.faturaTarihi)
        .bind(QStringLiteral("SERI"), h.seriNo)
        .bind(QStringLiteral("ISK"), h.iskonto)
        .bind(QStringLiteral("YUV"), h.yuvarlama)
        .bind(QStringLiteral("TOPLAM"), h.toplam)
        .bind(QStringLiteral("KDV"), h.kdv)
        .bind(QStringLiteral("GENEL"), h.genelToplam)
        .bind(QStringLiteral("ACIKLAMA"), h.aciklama);
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

int insertLine(Transaction& work, int invoiceNo, int musteri, const QDate& faturaTarihi, const LineRow& l,
               const InvoiceContext& context)
{
    Query q(work, QStringLiteral(
        "INSERT INTO SATISFATURAKALEM (RECORD_CODE, RECORD_DATETIME, USERADI, MUSTERIRECORDNO, SATISFATURARECORDNO,"
        " MALRECORDNO, FATURATARIHI, SUBE, ADET, ISKONTO1, ISKONTO2, KALEM_ADI, FIYAT, KDVORANI, TOPLAM,"
        " SATISKALEMRECORDNO) VALUES (:CODE, :NOW, :U, :M, :F, :MAL, :TARIH, :SUBE, :ADET, :ISK, 0, :ADI, :FIYAT,"
        " :KDV, :TOPLAM, :SK) RETURNING RECORD_NO"));
    q.bind(QStringLiteral("CODE"), l.code)
        .bind(QStringLiteral("NOW"), context.now)
        .bind(QStringLiteral("U"), context.user)
        .bind(QStringLiteral("M"), musteri)
        .bind(QStringLiteral("F"), invoiceNo)
        .bind(QStringLiteral("MAL"), l.mal)
        .bind(QStringLiteral("TARIH"), faturaTarihi)
        .bind(QStringLiteral("SUBE"), context.sube)
        .bind(QStringLiteral("ADET"), l.adet)
        .bind(QStringLiteral("ISK"), l.iskonto)
        .bind(QStringLiteral("ADI"), l.adi)
        .bind(QStringLiteral("FIYAT"), l.fiyat)
        .bind(QStringLiteral("KDV"), l.kdvOrani)
        .bind(QStringLiteral("TOPLAM"), l.fiyat * l.adet)
        .bind(QStringLiteral("SK"), l.satisKalem);
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

data::Check toCheck(const InvoiceCheck& check)
{
    data::Check c = check.message;
    switch (check.focus) {
    case InvoiceFocus::None: break;
    case InvoiceFocus::Grid: c.input = documents::kInputGrid; break;
    case InvoiceFocus::Date: c.input = documents::kInputSlipDate; break;
    case InvoiceFocus::DueDate: c.input = documents::kInputDueDate; break;
    case InvoiceFocus::Name: c.input = kInputName; break;
    case InvoiceFocus::Address: c.input = kInputAddress; break;
    case InvoiceFocus::City: c.input = kInputCity; break;
    case InvoiceFocus::TaxOffice: c.input = kInputTaxOffice; break;
    case InvoiceFocus::TaxNumber: c.input = kInputTaxNumber; break;
    case InvoiceFocus::Serial: c.input = kInputSerial; break;
    case InvoiceFocus::Quantity: c.input = kInputQuantity; break;
    case InvoiceFocus::Price: c.input = kInputPrice; break;
    case InvoiceFocus::Discount: c.input = kInputDiscount; break;
    }
    c.line = check.line;
    return c;
}

data::Checks toChecks(const std::vector<InvoiceCheck>& checks)
{
    data::Checks out;
    out.reserve(checks.size());
    for (const InvoiceCheck& c : checks)
        out.push_back(toCheck(c));
    return out;
}

}  // namespace documents

#include "sales/engine/SalesInvoiceDetail.h"

namespace sales {

using platform::db::Query;

ShownInvoice InvoiceDetail::shown() const
{
    ShownInvoice s;
    s.recordNo = recordNo;
    s.stamp = stamp;
    for (const InvoiceDetailLine& l : lines)
        s.lines.emplace_back(l.recordNo, l.stamp);
    return s;
}

std::optional<InvoiceDetail> readInvoiceDetail(platform::db::ReadHandle reader, int satisFatura)
{
    Query h(reader, QStringLiteral(
        "SELECT RECORD_CODE, RECORD_DATETIME, MUSTERIADI, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR,"
        " MUSTERIVERGIDAIRESI, MUSTERIVERGINO, MUSTERICIFTCIBELGENO, MUSTERIBABAADI, FATURASERINO, FATURATARIHI,"
        " VADE_TARIHI, USERADI, INSERTDATE, ACIKLAMA, TOPLAM, TOPLAMKDV, GENELTOPLAM, ISKONTOTOPLAM, YUVARLAMA"
        " FROM SATISFATURA WHERE RECORD_NO = :F"));   // PK_SATISFATURA
    h.bind(QStringLiteral("F"), satisFatura);
    h.exec();
    if (h.eof())
        return std::nullopt;
    InvoiceDetail d;
    d.recordNo = satisFatura;
    d.kind = int(h.asInt(QStringLiteral("RECORD_CODE")));
    d.stamp = h.asDateTime(QStringLiteral("RECORD_DATETIME"));
    d.adi = h.asString(QStringLiteral("MUSTERIADI"));
    d.adres = h.asString(QStringLiteral("MUSTERIADRESI"));
    d.ilce = h.asString(QStringLiteral("MUSTERIILCE"));
    d.sehir = h.asString(QStringLiteral("MUSTERISEHIR"));
    d.vergiDairesi = h.asString(QStringLiteral("MUSTERIVERGIDAIRESI"));
    d.vergiNo = h.asString(QStringLiteral("MUSTERIVERGINO"));
    d.ciftciBelgeNo = h.asString(QStringLiteral("MUSTERICIFTCIBELGENO"));
    d.babaAdi = h.asString(QStringLiteral("MUSTERIBABAADI"));
    d.seriNo = int(h.asInt(QStringLiteral("FATURASERINO")));
    d.faturaTarihi = h.asDate(QStringLiteral("FATURATARIHI"));
    d.vadeTarihi = h.isNull(QStringLiteral("VADE_TARIHI")) ? QDate() : h.asDate(QStringLiteral("VADE_TARIHI"));
    d.user = h.asString(QStringLiteral("USERADI"));
    d.insertDate = h.asDate(QStringLiteral("INSERTDATE"));
    d.aciklama = h.asString(QStringLiteral("ACIKLAMA"));
    d.toplam = h.asDouble(QStringLiteral("TOPLAM"));
    d.kdv = h.asDouble(QStringLiteral("TOPLAMKDV"));
    d.genelToplam = h.asDouble(QStringLiteral("GENELTOPLAM"));
    d.iskonto = h.asDouble(QStringLiteral("ISKONTOTOPLAM"));
    d.yuvarlama = int(h.asInt(QStringLiteral("YUVARLAMA")));

    Query l(reader, QStringLiteral(
        "SELECT K.RECORD_NO, K.RECORD_DATETIME, K.KALEM_ADI, K.ADET, K.KDVORANI, K.ISKONTO1, K.FIYAT, K.TOPLAM,"
        " M.RECORD_ID, M.ID FROM SATISFATURAKALEM K LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO"
        " WHERE K.SATISFATURARECORDNO = :F ORDER BY K.RECORD_NO"));   // NdxSatisFaturaKalemSatisFatura
    l.bind(QStringLiteral("F"), satisFatura);
    for (l.exec(); !l.eof(); l.next()) {
        InvoiceDetailLine line;
        line.recordNo = int(l.asInt(QStringLiteral("RECORD_NO")));
        line.stamp = l.asDateTime(QStringLiteral("RECORD_DATETIME"));
        line.malRecordId = l.value(QStringLiteral("RECORD_ID"));
        line.malKodu = l.asString(QStringLiteral("ID"));
        line.kalemAdi = l.asString(QStringLiteral("KALEM_ADI"));
        line.adet = l.asDouble(QStringLiteral("ADET"));
        line.kdvOrani = l.asDouble(QStringLiteral("KDVORANI"));
        line.iskonto = l.asDouble(QStringLiteral("ISKONTO1"));
        line.fiyat = l.asDouble(QStringLiteral("FIYAT"));
        line.toplam = l.asDouble(QStringLiteral("TOPLAM"));
        d.lines.push_back(std::move(line));
    }
    return d;
}

}  // namespace sales

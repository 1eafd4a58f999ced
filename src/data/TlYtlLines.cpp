#include "data/TlYtlLines.h"

#include "platform/text/Money.h"

namespace data {

namespace {

constexpr double kOldLiraPerNew = 1000000.0;

}  // namespace

TlYtlAmounts tlYtlAmounts(double adet, double fiyat, const QVariant& tlFiyat)
{
    const double ytlTutar = adet * fiyat;
    if (tlFiyat.isNull() || !tlFiyat.isValid())
        return {ytlTutar, fiyat, ytlTutar, 0.0};
    const double tl = tlFiyat.toDouble();
    const double tlTutar = adet * tl;
    return {ytlTutar, tl, tlTutar, ytlTutar - platform::text::roundCents(tlTutar / kOldLiraPerNew)};
}

std::vector<TlYtlLine> readTlYtlLines(platform::db::ReadHandle reader, int ekHesap)
{
    std::vector<TlYtlLine> lines;
    platform::db::Query q(reader, QStringLiteral("SELECT K.SATISFISRECORDNO, K.ISLEMTARIHI, M.ADI, K.ADET, K.FIYAT, K.TL_FIYAT "
                                                 "FROM SATISKALEM K JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                                 "WHERE K.EKHESAPRECORDNO = :E AND K.RECORD_CODE > 0"));
    q.bind(QStringLiteral("E"), ekHesap);
    for (q.exec(); !q.eof(); q.next()) {
        TlYtlLine l;
        l.SATISFISRECORDNO = q.value(QStringLiteral("SATISFISRECORDNO"));
        l.ISLEMTARIHI = q.value(QStringLiteral("ISLEMTARIHI"));
        l.ADI = q.value(QStringLiteral("ADI"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        l.FIYAT = q.asDouble(QStringLiteral("FIYAT"));
        l.amounts = tlYtlAmounts(l.ADET, l.FIYAT, q.value(QStringLiteral("TL_FIYAT")));
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace data

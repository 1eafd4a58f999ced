/*
 * Reads the goods movements of a period from a stored procedure and turns them into the bytes of
 * the district file. readIlceRows copies the result into plain rows, and districtFileBytes walks
 * them once, opening a document record whenever the document changes. The small formatting
 * functions between them each settle one kind of field. Grouping looks only at neighbouring rows,
 * so the rows must reach the writer in the procedure's order.
 */
#include "reports/engine/DistrictFile.h"

#include "platform/text/Cp1254.h"
#include "platform/text/Money.h"

#include <QStringList>

namespace reports {

using platform::db::Query;

namespace districtfile {

// Counted in characters before the conversion to the code page, so a Turkish letter counts as one.
constexpr int kCut = 20;

QString text(const Query& q, const char* column)
{
    return q.value(QString::fromLatin1(column)).toString();
}

// A null column becomes an invalid date, which districtDate later writes as day zero.
QDate date(const Query& q, const char* column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QDate() : v.toDate();
}

// A TAB, CR or LF inside a value would shift the fields of its record.
QString field(const QString& value)
{
    // Replaced one for one, so the length stays the same; a CR LF pair becomes two blanks.
    QString out = value;
    for (QChar& c : out)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}

// Empty fields keep their TAB, so every record of a type has the same number of fields.
QString line(const QStringList& fields) { return fields.join(u'\t') + QStringLiteral("\r\n"); }

}  // namespace districtfile

// An invalid date gives an empty text.
QString ilceDateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

lists::ListStatement ilceStatement(const QString& ilk, const QString& son, const QString& islemKodu)
{
    lists::ListStatement s = lists::ListStatement::procedure(
        QStringLiteral("ZELP_ILCE"), {{QStringLiteral("ILK_TARIH"), ilk}, {QStringLiteral("SON_TARIH"), son}});
    s.where(QStringLiteral("ISLEM_KODU = :ISLEM_KODU"), QStringLiteral("ISLEM_KODU"), islemKodu);
    return s;
}

std::vector<IlceSatiri> readIlceRows(platform::db::ReadHandle reader, const QString& ilk, const QString& son)
{
    using districtfile::date;
    using districtfile::text;
    std::vector<IlceSatiri> rows;
    // No Order By, because the writer depends on the rows of a document staying together as the
    // procedure delivers them.
    Query q(reader, QStringLiteral("Select * From ZELP_ILCE(:ILK_TARIH, :SON_TARIH)"));
    q.bind(QStringLiteral("ILK_TARIH"), ilk).bind(QStringLiteral("SON_TARIH"), son);
    for (q.exec(); !q.eof(); q.next()) {
        IlceSatiri r;
        r.ISLEM_KODU = text(q, "ISLEM_KODU");
        r.RECORD_NO = q.value(QStringLiteral("RECORD_NO")).toInt();
        r.KODU = q.value(QStringLiteral("KODU")).toInt();
        r.ADI = text(q, "ADI");
        r.ADRES = text(q, "ADRES");
        r.TELEFON = text(q, "TELEFON");
        r.FAX = text(q, "FAX");
        r.TIP = text(q, "TIP");
        r.URUN = text(q, "URUN");
        r.ARAZI_DURUM = text(q, "ARAZI_DURUM");
        r.ARAZI_ALAN = q.value(QStringLiteral("ARAZI_ALAN")).toDouble();
        r.BELGE_TARIH = date(q, "BELGE_TARIH");
        r.BELGE_NO = text(q, "BELGE_NO");
        r.BARKOD = text(q, "BARKOD");
        r.ILAC_ADI = text(q, "ILAC_ADI");
        r.BIRIM = text(q, "BIRIM");
        r.MIKTAR = q.value(QStringLiteral("MIKTAR")).toDouble();
        r.UYGULANACAK_URUN = text(q, "UYGULANACAK_URUN");
        r.ZARARLISI = text(q, "ZARARLISI");
        r.AKTIFMADDE = text(q, "AKTIFMADDE");
        r.GRUP = text(q, "GRUP");
        r.AMBALAJ = text(q, "AMBALAJ");
        r.FORMULASYON = text(q, "FORMULASYON");
        r.RUHSAT_FIRMA = text(q, "RUHSAT_FIRMA");
        r.RUHSAT_TARIH_NO = text(q, "RUHSAT_TARIH_NO");
        r.SARJ_NO = text(q, "SARJ_NO");
        r.IMAL_TARIH = date(q, "IMAL_TARIH");
        rows.push_back(std::move(r));
    }
    return rows;
}

QString districtDate(const QDate& date)
{
    return (date.isValid() ? date : QDate(1899, 12, 30)).toString(QStringLiteral("dd.MM.yy"));
}

QString districtNumber(double value)
{
    const qint64 units = platform::text::toTenThousandths(value);
    const qint64 whole = (units < 0 ? -units : units) / 10000;
    qint64 fraction = (units < 0 ? -units : units) % 10000;
    QString out = (units < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (fraction != 0) {
        // Padded to four digits to keep the leading zeros: 0.05 leaves a fraction of 500, "0500",
        // and ends as "0,05" instead of "0,5".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        // Stops by itself, since a fraction other than 0 has a digit that is not zero.
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u',' + digits;
    }
    return out;
}

// Compares the exact text, so any other value, an empty one included, yields an empty field.
QString districtLandCode(const QString& araziDurum)
{
    if (araziDurum == u"0")
        return QStringLiteral("2");
    if (araziDurum == u"1")
        return QStringLiteral("0");
    if (araziDurum == u"2")
        return QStringLiteral("1");
    if (araziDurum == u"3" || araziDurum == u"4")
        return QStringLiteral("3");
    return {};
}

QString districtCut(const QString& value) { return value.size() > districtfile::kCut ? value.left(districtfile::kCut) : value; }

// Removes control characters as well as blanks, but only at the ends, and keeps a no-break space,
// which QString::trimmed would strip. A text of blanks alone ends with both indexes equal and
// gives an empty string.
QString districtTrim(const QString& value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value.at(first).unicode() <= u' ')
        ++first;
    while (last > first && value.at(last - 1).unicode() <= u' ')
        --last;
    return value.mid(first, last - first);
}

QByteArray districtFileBytes(const std::optional<QVariantMap>& dealer, const std::vector<IlceSatiri>& rows)
{
    using districtfile::field;
    using districtfile::line;
    // Without a dealer row the fields are empty but still written, so the first record keeps its
    // shape.
    auto dealerText = [&](const char* column) {
        return dealer ? field(districtTrim(dealer->value(QString::fromLatin1(column)).toString())) : QString();
    };
    QDate izin;
    if (dealer) {
        const QVariant v = dealer->value(QStringLiteral("BAYILIK_IZIN_TARIH"));
        if (!v.isNull())
            izin = v.toDate();
    }
    QString out = line({QStringLiteral("01"), dealerText("BAYI_ADI"), dealerText("BAYI_ADRESI"),
                        dealerText("BAYILIK_IZIN_NO"), districtDate(izin), dealerText("VERGI_DAIRE"),
                        dealerText("VERGI_NO"), dealerText("TELEFON")});

    QString islemKodu;
    int recordNo = 0;
    // Needed because a first row with an empty code and number 0 would equal the starting values
    // and get no document record.
    bool first = true;
    for (const IlceSatiri& r : rows) {
        // Both parts are compared because a purchase and a sale may carry the same number: rows
        // 0/7, 0/7, 1/7 give 02, 03, 03, 02, 03.
        if (first || r.ISLEM_KODU != islemKodu || r.RECORD_NO != recordNo) {
            out += line({QStringLiteral("02"), field(r.ISLEM_KODU), QString::number(r.KODU),
                         field(districtTrim(r.ADI)), field(districtTrim(r.ADRES)), field(districtTrim(r.TELEFON)),
                         field(districtTrim(r.FAX)), field(r.TIP), field(districtTrim(r.URUN)),
                         districtLandCode(r.ARAZI_DURUM), districtNumber(r.ARAZI_ALAN), districtDate(r.BELGE_TARIH),
                         field(r.BELGE_NO)});
            islemKodu = r.ISLEM_KODU;
            recordNo = r.RECORD_NO;
            first = false;
        }
        out += line({QStringLiteral("03"), field(r.BARKOD), field(r.ILAC_ADI), field(r.BIRIM),
                     districtNumber(r.MIKTAR), field(r.UYGULANACAK_URUN), field(r.ZARARLISI),
                     field(districtCut(r.AKTIFMADDE)), field(r.GRUP), field(r.AMBALAJ), field(r.FORMULASYON),
                     field(districtCut(r.RUHSAT_FIRMA)), field(districtCut(r.RUHSAT_TARIH_NO)), field(r.SARJ_NO),
                     districtDate(r.IMAL_TARIH)});
    }
    return platform::text::toCp1254(out);
}

}  // namespace reports

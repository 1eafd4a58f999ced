#include "documents/engine/CustomerReads.h"

#include "data/SqlNames.h"

#include <QStringList>

namespace documents {

namespace {

// Every column of MUSTERI but the note: the note is read for the one
// customer whose reminder shows it, not for each listed row.
const QString kCustomerSelect = QStringLiteral(
    "SELECT RECORD_NO, RECORD_CODE, RECORD_DATETIME, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN,"
    " BABAADI, CIFTCIBELGENO, GRUP1, GRUP2, GRUP3, ADRES, ILCE, SEHIR, TELEFON, FAX, CEPTLFN,"
    " VERGIDAIRESI, VERGINO, RISK, OZEL, ILCETARIM, FOTOGRAF FROM MUSTERI");

// "RECORD_CODE + 0" keeps the engine on the index of the searched column
// instead of walking the RECORD_CODE index beside it.
const QString kLive = QStringLiteral("RECORD_CODE + 0 > 0");
// RECORD_ID is unique, so its order is the order of RECORD_ID, ID, and the
// engine reads it straight from the index.
const QString kByNumber = QStringLiteral(" ORDER BY RECORD_ID");
// The names in Turkish order, as IX_MUSTERI_AD_SOYAD holds them.
const QString kByName = QStringLiteral(" ORDER BY ") + data::sql::turkishOrder(QStringLiteral("(ADI || ' ' || SOYADI)"));

constexpr int kNumberChars = 8;
constexpr int kNameChars = 20;

}  // namespace

CustomerQuery customerQueryByNumber(const QString& typed)
{
    if (typed.isEmpty())
        return {kCustomerSelect + " WHERE " + kLive + kByNumber, {}};
    bool ok = false;
    const int number = typed.left(kNumberChars).toInt(&ok);
    return {kCustomerSelect + " WHERE RECORD_ID = :NO AND " + kLive + kByNumber,
            {{QStringLiteral("NO"), ok ? QVariant(number) : QVariant()}}};
}

CustomerQuery customerQueryByCode(const QString& typed)
{
    if (typed.isEmpty())
        return {kCustomerSelect + " WHERE " + kLive + kByNumber, {}};
    return {kCustomerSelect + " WHERE ID = :ID AND " + kLive + kByNumber,
            {{QStringLiteral("ID"), typed.left(kNumberChars)}}};
}

CustomerQuery customerQueryByName(const QString& adi, const QString& soyadi)
{
    // Only the typed names become conditions: an empty one would make the
    // engine walk a whole index for a prefix that every name has.  Each is
    // found in Turkish case, whatever case it is typed in.
    CustomerQuery q;
    QStringList where;
    if (!adi.isEmpty()) {
        where << data::sql::startsWithTurkish(QStringLiteral("ADI"), QStringLiteral(":ADI"), kNameChars);
        q.binds.insert(QStringLiteral("ADI"), adi.left(kNameChars));
    }
    if (!soyadi.isEmpty()) {
        where << data::sql::startsWithTurkish(QStringLiteral("SOYADI"), QStringLiteral(":SOYADI"), kNameChars);
        q.binds.insert(QStringLiteral("SOYADI"), soyadi.left(kNameChars));
    }
    where << kLive;
    q.sql = kCustomerSelect + " WHERE " + where.join(QStringLiteral(" AND ")) + kByName;
    return q;
}

CustomerQuery customerQueryByRecordNo(int recordNo)
{
    return {kCustomerSelect + " WHERE RECORD_NO = :REC", {{QStringLiteral("REC"), recordNo}}};
}

QString readCustomerNote(platform::db::ReadHandle reader, int recordNo)
{
    platform::db::Query q(reader, QStringLiteral("SELECT ACIKLAMA FROM MUSTERI WHERE RECORD_NO = :REC"));
    q.bind(QStringLiteral("REC"), recordNo);
    return q.scalar().toString();
}

CustomerHeader readCustomerHeader(platform::db::ReadHandle reader, int musteri)
{
    platform::db::Query m(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI, SOYADI, TELEFON FROM MUSTERI "
                                                 "WHERE RECORD_NO = :M AND RECORD_CODE + 0 > 0"));
    m.bind(QStringLiteral("M"), musteri);
    m.exec();
    CustomerHeader h;
    if (m.eof())
        return h;
    h.found = true;
    h.RECORD_ID = m.asString(QStringLiteral("RECORD_ID"));
    h.ID = m.asString(QStringLiteral("ID"));
    h.ADI = m.asString(QStringLiteral("ADI"));
    h.SOYADI = m.asString(QStringLiteral("SOYADI"));
    h.TELEFON = m.asString(QStringLiteral("TELEFON"));
    return h;
}

}  // namespace documents

/*
 * Lists customers and sub-accounts for correction and writes single rows back. The check functions
 * need no database, and the save functions run them again inside the write, so a row that fails is
 * refused whatever the caller did before. Both saves hand stampedWrite the table, key and stamp
 * read earlier, along with a check and an update; the update ends by reading the row's new stamp.
 * The customer list and the name search share one sort expression and so agree on which customer
 * comes first.
 */
#include "service/repair/CustomerCorrection.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"
#include "service/repair/StampedWrite.h"

namespace repair {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::UnitOfWork;

namespace customercorrection {

// Must run after the UPDATE and in the same unit of work: the updates here do not set
// RECORD_DATETIME themselves, so the value is read back from the row.
QDateTime newStamp(UnitOfWork& work, const QString& table, int recordNo)
{
    Query q(work, QStringLiteral("SELECT RECORD_DATETIME FROM %1 WHERE RECORD_NO = :R").arg(table));
    q.bind(QStringLiteral("R"), recordNo);
    return q.scalar().toDateTime();
}

// The customers in Turkish name order, as IX_MUSTERI_AD_SOYAD holds them.
QString byName() { return data::sql::turkishOrder(QStringLiteral("(ADI || ' ' || SOYADI)")); }

}  // namespace customercorrection

QString customerListSql()
{
    return QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME, RECORD_ID, ID, ADI, SOYADI, BABAADI, TELEFON, "

                          "CIFTCIBELGENO, ADRES FROM MUSTERI WHERE RECORD_NO > 0 ORDER BY ")
           + customercorrection::byName();
}

std::optional<int> customerStartingWith(ReadHandle reader, const QString& text)
{
    // FIRST 1 applies after the ordering, so the match is the topmost one in the customer list,
    // not just some matching row.
    Query q(reader, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM MUSTERI WHERE RECORD_NO > 0 "
                                   "AND ADI STARTING WITH :T ORDER BY ")
                        + customercorrection::byName());
    q.bind(QStringLiteral("T"), text);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return q.asInt(QStringLiteral("RECORD_NO"));
}

// Stops at the first empty box, so one message and one focus target come back. Blanks alone count
// as empty, but trimming serves the test only: the row keeps its text as typed.
std::optional<CustomerRefusal> checkCustomer(const CustomerRow& row)
{
    if (row.adi.trimmed().isEmpty())
        return CustomerRefusal{QStringLiteral("Müşteri Adını boş geçemezsiniz."), CustomerBox::Adi};
    if (row.soyadi.trimmed().isEmpty())
        return CustomerRefusal{QStringLiteral("Müşteri Soyadını boş geçemezsiniz."), CustomerBox::Soyadi};
    if (row.adres.trimmed().isEmpty())
        return CustomerRefusal{QStringLiteral("Müşteri Adresini boş geçemezsiniz."), CustomerBox::Adres};
    return std::nullopt;
}

std::optional<QString> checkSubAccount(const SubAccountRow& row)
{
    if (row.grup1.trimmed().isEmpty())
        return QStringLiteral("Ürünü boş geçemezsiniz.");
    if (row.grup2.trimmed().isEmpty())
        return QStringLiteral("Sezon yılını boş geçemezsiniz.");
    // Zero is also the area of a row not filled in, so it gets its own message before the range
    // test.
    if (row.donum == 0)
        return QStringLiteral("Arazi Alanını boş yada sifirgeçemezsiniz.");
    // Stated as what must hold and then negated, because comparisons with NaN are false. 0.5
    // passes; -2 and 1e12 are refused.
    if (!(row.donum > 0 && row.donum < 1e12))   // NaN neither
        return kAlanGecersiz;
    // Has to precede the conversion: a null variant is "none chosen", not an invalid state.
    if (row.acikAlan.isNull())
        return QStringLiteral("Arazi Durumunu boş geçemezsiniz.");
    bool whole = false;
    const int state = row.acikAlan.toInt(&whole);
    // The range test relies on ClosedGreenhouse being the lowest and ClosedStore the highest value
    // of the enum. Text that is not a number leaves whole false and is refused as well.
    if (!whole || state < int(data::AcikAlan::ClosedGreenhouse) || state > int(data::AcikAlan::ClosedStore))
        return kAraziDurumuGecersiz;
    return std::nullopt;
}

std::vector<SubAccountRow> subAccountsOf(ReadHandle reader, int customer)
{
    std::vector<SubAccountRow> rows;
    // RECORD_NO breaks ties, so rows of the same season keep a fixed order between reads.
    Query q(reader, QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME, ORTAK, GRUP1, GRUP2, GRUP3, ACIK_ALAN, DONUM "
                                   "FROM EKHESAP WHERE MUSTERIRECORDNO = :M ORDER BY %1, RECORD_NO")
                        .arg(data::sql::turkishOrder(QStringLiteral("GRUP2"))));
    q.bind(QStringLiteral("M"), customer);
    for (q.exec(); !q.eof(); q.next()) {
        SubAccountRow r;
        r.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        r.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        r.ortak = q.asString(QStringLiteral("ORTAK"));
        r.grup1 = q.asString(QStringLiteral("GRUP1"));
        r.grup2 = q.asString(QStringLiteral("GRUP2"));
        r.grup3 = q.asString(QStringLiteral("GRUP3"));
        // A null column leaves the variant null, which checkSubAccount reports as a missing
        // choice; reading it as a number would lose that difference.
        if (!q.isNull(QStringLiteral("ACIK_ALAN")))
            r.acikAlan = int(q.asInt(QStringLiteral("ACIK_ALAN")));
        r.donum = q.asDouble(QStringLiteral("DONUM"));
        rows.push_back(r);
    }
    return rows;
}

std::array<std::vector<QString>, 3> subAccountGroupValues(ReadHandle reader)
{
    std::array<std::vector<QString>, 3> values;
    for (int n = 1; n <= 3; ++n) {
        // The number makes the column name, and its values go one index lower: GRUP1 fills
        // values[0], GRUP3 fills values[2].
        const QString column = QStringLiteral("GRUP%1").arg(n);
        // The comparison with '' drops null values too, since a comparison with null is not true
        // in SQL.
        Query q(reader, QStringLiteral("SELECT DISTINCT %1 AS G FROM EKHESAP WHERE %1 <> '' ORDER BY %2")
                            .arg(column, data::sql::turkishOrder(column)));
        for (q.exec(); !q.eof(); q.next())
            values[size_t(n - 1)].push_back(q.asString(QStringLiteral("G")));
    }
    return values;
}

data::Outcome saveCustomer(platform::db::Connection& connection, CustomerRow& row)
{
    // Captures row by reference, so the values checked are the very ones the update binds.
    const auto refuse = [&](UnitOfWork&, data::Outcome& out) {
        const std::optional<CustomerRefusal> refusal = checkCustomer(row);
        // The explicit optional type is needed because Check and nullopt have no common type for
        // the conditional.
        return passes(out, refusal ? std::optional<data::Check>(data::Check::error(refusal->message)) : std::nullopt);
    };
    return stampedWrite(connection, QStringLiteral("MUSTERI"), row.recordNo, row.stamp, refuse, [&](UnitOfWork& work) {
        // Writes just the three required fields; the list's other columns, such as phone and
        // father's name, stay untouched.
        Query q(work, QStringLiteral("UPDATE MUSTERI SET ADI = :A, SOYADI = :S, ADRES = :D WHERE RECORD_NO = :R"));
        q.bind(QStringLiteral("A"), row.adi).bind(QStringLiteral("S"), row.soyadi).bind(QStringLiteral("D"), row.adres);
        q.bind(QStringLiteral("R"), row.recordNo);
        q.execute();
        return customercorrection::newStamp(work, QStringLiteral("MUSTERI"), row.recordNo);
    });
}

// Follows saveCustomer's path, but the check yields a bare message, as a sub-account refusal names
// no box.
data::Outcome saveSubAccount(platform::db::Connection& connection, SubAccountRow& row)
{
    const auto refuse = [&](UnitOfWork&, data::Outcome& out) {
        const std::optional<QString> refusal = checkSubAccount(row);
        return passes(out, refusal ? std::optional<data::Check>(data::Check::error(*refusal)) : std::nullopt);
    };
    return stampedWrite(connection, QStringLiteral("EKHESAP"), row.recordNo, row.stamp, refuse, [&](UnitOfWork& work) {
        Query q(work, QStringLiteral("UPDATE EKHESAP SET ORTAK = :O, GRUP1 = :G1, GRUP2 = :G2, GRUP3 = :G3, "
                                     "ACIK_ALAN = :AA, DONUM = :D WHERE RECORD_NO = :R"));
        // ORTAK and GRUP3 are written unchecked, so they may be empty; ACIK_ALAN is bound as the
        // variant that passed the check.
        q.bind(QStringLiteral("O"), row.ortak).bind(QStringLiteral("G1"), row.grup1).bind(QStringLiteral("G2"), row.grup2);
        q.bind(QStringLiteral("G3"), row.grup3).bind(QStringLiteral("AA"), row.acikAlan).bind(QStringLiteral("D"), row.donum);
        q.bind(QStringLiteral("R"), row.recordNo);
        q.execute();
        return customercorrection::newStamp(work, QStringLiteral("EKHESAP"), row.recordNo);
    });
}

}  // namespace repair

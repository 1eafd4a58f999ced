/*
 * Drives the city and district lists from one table of descriptors, so that reading and deleting
 * share the same code for both. A caller finds the descriptor by window class and passes it to
 * readPlaces or deletePlace, which take table names, usage tests and messages from it. Master rows
 * refer to a place by its name, which is why a deletion first searches those tables for the text.
 */
#include "records/engine/PlaceEditing.h"

#include "data/SqlNames.h"
#include "platform/db/UnitOfWork.h"

namespace records {

using data::Check;
using data::Outcome;
using platform::db::DbError;
using platform::db::Query;
using platform::db::UnitOfWork;

namespace {

// The messages hold Turkish letters and are decoded as UTF-8; the table and column names are plain
// ASCII.
PlaceUsage usage(const char* table, const char* column, const char* before, const char* after)
{
    return {QString::fromLatin1(table), QString::fromLatin1(column), QString::fromUtf8(before),
            QString::fromUtf8(after)};
}

// The descriptors are filled by position, so the texts must stay in the field order of PlaceKind.
// A master table that stores place names needs its own usage entry, or deletePlace will not look
// there.
std::vector<PlaceKind> makePlaceKinds()
{
    PlaceKind city{QStringLiteral("TForm_Sehirler"),
                   QStringLiteral("Sehirler - Sil"),
                   QStringLiteral("SEHIRLER"),
                   QStringLiteral("Şehir "),
                   QStringLiteral("Şehirler Kayıdı Yok."),
                   QStringLiteral("Bu Şehir Kayıtını SİLMEK istediğinizden emin misiniz?"),
                   QStringLiteral("Şehiri SİLME Anında hataya Rastlandı. \n\rGrup Adı :"),
                   {usage("MUSTERI", "SEHIR", "Müşteriler arasında ", " şehrine Ait kayıta rastlandı. Silemezsiniz."),
                    usage("EKHESAP", "SEHIR", "EkHesaplar arasında ", " şehrine ait kayıta rastlandı. Silemezsiniz."),
                    usage("KOMISYONCU", "SEHIR", "Komisyoncular arasında ",
                          " şehrine ait kayıta rastlandı. Silemezsiniz."),
                    usage("FIRMA", "SEHIR", "Firmalar arasında ", " şehrine ait kayıta rastlandı. Silemezsiniz.")}};
    PlaceKind district{QStringLiteral("TForm_Ilceler"),
                       QStringLiteral("İlçeler - Sil"),
                       QStringLiteral("ILCELER"),
                       QStringLiteral("İlçe "),
                       QStringLiteral("İlçeler Kayıdı Yok."),
                       QStringLiteral("Bu İlçe Kayıtını SİLMEK istediğinizden emin misiniz?"),
                       QStringLiteral("İlçeyi SİLME Anında hataya Rastlandı. \n\rGrup Adı :"),
                       {usage("MUSTERI", "ILCE", "Müşteriler arasında ", " ilçesine Ait kayıta rastlandı. Silemezsiniz."),
                        usage("KOMISYONCU", "ILCE", "Komisyoncular arasında ",
                              " ilçesine ait kayıta rastlandı. Silemezsiniz."),
                        usage("FIRMA", "ILCE", "Firmalar arasında ", " ilçesine ait kayıta rastlandı. Silemezsiniz.")}};
    return {city, district};
}

}  // namespace

// Built at the first call and not changed afterwards, so the pointers handed out by placeKind stay
// valid.
const std::vector<PlaceKind>& placeKinds()
{
    static const std::vector<PlaceKind> kinds = makePlaceKinds();
    return kinds;
}

// The comparison is exact, including case; an unknown class gives null, which the caller must test
// for.
const PlaceKind* placeKind(const QString& windowClass)
{
    for (const PlaceKind& k : placeKinds())
        if (k.windowClass == windowClass)
            return &k;
    return nullptr;
}

QStringList readPlaces(platform::db::ReadHandle reader, const PlaceKind& kind)
{
    // An SQL table name cannot be a bound parameter, so it is put into the text; it must come from
    // a descriptor, not from input.
    Query q(reader, QStringLiteral("SELECT ADI FROM %1 ORDER BY %2")
                        .arg(kind.table, data::sql::turkishOrder(QStringLiteral("ADI"))));
    QStringList names;
    for (q.exec(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("ADI"));
    return names;
}

// The usage tests and the delete share one unit of work, and every early return leaves before
// commit. A name in use is reported as refused, a delete that did not succeed as failed.
Outcome deletePlace(platform::db::Connection& connection, const PlaceKind& kind, const QString& name)
{
    const QString failure = kind.deleteFailure + name;
    try {
        UnitOfWork work(connection);
        for (const PlaceUsage& u : kind.usages) {
            // Asks for at most one row, since a single use is enough to refuse; an immediate eof
            // means this table does not hold the name.
            Query q(work, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :STR").arg(u.table, u.column));
            q.bind(QStringLiteral("STR"), name);
            q.exec();
            if (!q.eof())
                return Outcome::refused(Check::error(u.before + name + u.after));
        }
        Query del(work, QStringLiteral("DELETE FROM %1 WHERE ADI = :STR").arg(kind.table));
        del.bind(QStringLiteral("STR"), name);
        // Zero rows means the name is no longer in the table.
        if (del.execute() == 0)
            return Outcome::failed(Check::error(failure));
        work.commit();
    } catch (const DbError& e) {
        // A lost connection is passed on to the caller rather than reported as a failed delete of
        // this name.
        if (e.isConnectionLost())
            throw;
        return Outcome::failed(Check::error(failure), e);
    }
    return Outcome::writtenAs(0);
}

}  // namespace records

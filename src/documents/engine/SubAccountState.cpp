/*
 * Reads a sub-account's figures from EKHESAP_DURUM into a plain struct, compares its sales with
 * its collections, and counts a customer's closed sub-accounts.
 */
#include "documents/engine/SubAccountState.h"

#include "data/Vocabularies.h"

#include "platform/text/Money.h"

namespace documents {

using platform::db::Query;
using platform::text::toCents;

// Compared in whole cents because sums of doubles drift: 0.1 + 0.2 is not equal to 0.3, yet both
// are 30 cents.
bool SubAccountState::settled() const { return toCents(SATIS) == toCents(T_TAHSILAT); }

SubAccountState readSubAccountState(platform::db::ReadHandle reader, int ekHesap)
{
    Query q(reader, QStringLiteral(
        "SELECT S_FIS_ADET, SATIS, E_TAHSILAT, K_TAHSILAT, T_TAHSILAT, BAKIYE, GECIKEN FROM EKHESAP_DURUM(:E, NULL)"));
    q.bind(QStringLiteral("E"), ekHesap);
    q.exec();
    SubAccountState s;
    // Without a row every figure stays 0, and settled() is then true.
    if (q.eof())
        return s;
    s.S_FIS_ADET = int(q.asInt(QStringLiteral("S_FIS_ADET")));
    s.SATIS = q.asDouble(QStringLiteral("SATIS"));
    s.E_TAHSILAT = q.asDouble(QStringLiteral("E_TAHSILAT"));
    s.K_TAHSILAT = q.asDouble(QStringLiteral("K_TAHSILAT"));
    s.T_TAHSILAT = q.asDouble(QStringLiteral("T_TAHSILAT"));
    s.BAKIYE = q.asDouble(QStringLiteral("BAKIYE"));
    s.GECIKEN = q.asDouble(QStringLiteral("GECIKEN"));
    return s;
}

int closedSubAccounts(platform::db::ReadHandle reader, int musteri)
{
    // The + 0 turns the column into an expression, which keeps Firebird from using an index on
    // RECORD_CODE for this condition.
    platform::db::Query q(reader, QStringLiteral("SELECT COUNT(*) AS N FROM EKHESAP WHERE MUSTERIRECORDNO = :M "
                                                 "AND RECORD_CODE + 0 = :CLOSED"));
    q.bind(QStringLiteral("M"), musteri).bind(QStringLiteral("CLOSED"), data::kEkHesapClosed);
    q.exec();
    return int(q.asInt(QStringLiteral("N")));
}

}  // namespace documents

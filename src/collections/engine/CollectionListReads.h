#pragma once
// The collection list of one sub-account without widgets: its statement by
// listing kind and date range, and the totals of its collections by kind.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>

namespace collections {

// "Listeleme Türü", by item index.
enum class CollectionListKind {
    Tum = 0,          // "Tüm Ödemeler": every code
    Musteri = 1,      // "Müşteri Ödemeleri": desk collections (code 3)
    Komisyoncu = 2,   // "Komisyoncu Ödemeleri": through an agent (code 5)
};

// The sub-account's collections with F_1 = MEBLAG - ISKONTO, F_2 = MEBLAG -
// DAGITILANMEBLAG and ISLEM_ the kind as the print form words it, by
// number; the dates apply when both are valid.
lists::ListStatement collectionListStatement(int ekHesap, CollectionListKind kind, const QDate& first,
                                             const QDate& last, bool datesApply);

// The net amounts (F_1) of all the sub-account's collections by kind, and
// the discounts: one aggregate query.
struct CollectionKindTotals {
    double nakit = 0, cek = 0, senet = 0, pos = 0, komisyoncu = 0, iskonto = 0;
    double musteri() const { return nakit + cek + senet + pos; }
};
CollectionKindTotals readCollectionKindTotals(platform::db::ReadHandle reader, int ekHesap);

// The paper a cheque or note collection came with: its number and what was
// cashed of it; number 0 for none.
struct CollectionPaper {
    int recordNo = 0;
    double odenen = 0;
};
CollectionPaper readCollectionPaper(platform::db::ReadHandle reader, int tahsilat);

}  // namespace collections

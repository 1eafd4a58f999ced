#pragma once
// The supplier the return tests send goods back to, TOHUMCU AŞ (number 7)
// with its account of kind 17, and the header of a return invoice to it as
// the window fills it.
#include "Books.h"

#include "purchases/engine/SupplierReturn.h"

#include <QDate>

namespace supplier_return_books {

struct Supplier {
    int firma = 0;
    int cari = 0;
};

inline Supplier supplier(testsupport::TestDatabase& db)
{
    Supplier s;
    s.firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TOHUMCU AŞ"}, {"ADRES", "Sanayi 3"},
                               {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}, {"VERGIDAIRESI", "KALEKAPI"},
                               {"VERGINO", "123"}});
    s.cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -7}, {"ID", "F0000007"}, {"ADI", "TOHUMCU AŞ"},
                                 {"REFERANSRECORDNO", s.firma}});
    return s;
}

// The header of the return with serial `seri` dated `date`, of the default
// warehouse.
inline purchases::SupplierReturnHeader header(int firma, int seri, const QDate& date)
{
    purchases::SupplierReturnHeader h;
    h.firma = firma;
    h.adi = QStringLiteral("TOHUMCU AŞ");
    h.adres = QStringLiteral("Sanayi 3");
    h.sehir = QStringLiteral("ANTALYA");
    h.vergiDairesi = QStringLiteral("KALEKAPI");
    h.vergiNo = QStringLiteral("123");
    h.faturaTarihi = date;
    h.seriNo = seri;
    h.evrak = QString::number(seri);
    return h;
}

}  // namespace supplier_return_books

#pragma once
// A supplier with its account, a second supplier, and a bank with its
// current and given-cheques accounts, in a database copy: what the payment
// tests pay from and to.
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QVariant>

namespace paytest {

struct PaymentBooks {
    int firma = 0, firmaCari = 0;
    int bank = 0, bankCari = 0, bankCekCari = 0;
    int ikinciKasa = 0;

    void make(testsupport::TestDatabase& db)
    {
        firma = books::firm(db, {{"RECORD_ID", 1}, {"ADI", "Tarım Kimya A.Ş."}, {"ADRES", "Sanayi Sit. 4"},
                                 {"ILCE", "MURATPAŞA"}, {"SEHIR", "ANTALYA"}, {"TELEFON", "2421234567"}});
        const auto account = [&](int code, int id, const char* accountId, const char* adi, int owner) {
            return books::account(db, {{"RECORD_CODE", code}, {"RECORD_ID", id}, {"ID", accountId}, {"ADI", adi},
                                       {"REFERANSRECORDNO", owner}});
        };
        firmaCari = account(17, -902, "F0000902", "Tarım Kimya A.Ş.", firma);
        bank = books::bank(db, {{"RECORD_ID", 1}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"}, {"SUBEKODU", "100"},
                                {"HESAPNO", "123456"}});
        bankCari = account(33, -903, "BM000903", "ZİRAAT CARİ", bank);
        bankCekCari = account(65, -904, "BC000904", "ZİRAAT VERİLEN ÇEKLER", bank);
        ikinciKasa = account(3, 905, "00000905", "DÜKKAN KASASI", 0);
    }
};

// The supplier account's balance, debits less credits.
inline double balanceOf(testsupport::TestDatabase& db, int cari)
{
    return db
        .scalar(QStringLiteral("SELECT IIF(C_B_A = 'A', -C_BAKIYE, C_BAKIYE) FROM CARIBAKIYE(%1)").arg(cari))
        .toDouble();
}

}  // namespace paytest

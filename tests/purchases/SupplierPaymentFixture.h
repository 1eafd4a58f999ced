#pragma once
// A supplier with its account, a second supplier, and a bank with its
// current and given-cheques accounts, in a database copy: what the payment
// tests pay from and to.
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
        firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, ILCE, SEHIR, TELEFON) "
                          "VALUES (1, 1, '00000001', 'Tarım Kimya A.Ş.', 'Sanayi Sit. 4', 'MURATPAŞA', 'ANTALYA', "
                          "'2421234567')",
                          {});
        firmaCari = db.insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                              "VALUES (17, -902, 'F0000902', 'Tarım Kimya A.Ş.', :F)",
                              {{"F", firma}});
        bank = db.insert("INSERT INTO BANKA (RECORD_CODE, RECORD_ID, ID, ADI, SUBEADI, SUBEKODU, HESAPNO) "
                         "VALUES (1, 1, '00000001', 'ZİRAAT', 'MERKEZ', '100', '123456')",
                         {});
        bankCari = db.insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                             "VALUES (33, -903, 'BM000903', 'ZİRAAT CARİ', :B)",
                             {{"B", bank}});
        bankCekCari = db.insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                                "VALUES (65, -904, 'BC000904', 'ZİRAAT VERİLEN ÇEKLER', :B)",
                                {{"B", bank}});
        ikinciKasa = db.insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                               "VALUES (3, 905, '00000905', 'DÜKKAN KASASI', 0)",
                               {});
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

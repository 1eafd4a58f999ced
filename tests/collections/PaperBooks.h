#pragma once
// Received papers as the desk collection and the cash sale write them
// (through their payment row), with the accounts they move between: the
// cash box, an expense account, a supplier with its account and a bank with
// its current and endorsed-papers accounts.
#include "SalesFixture.h"

#include "collections/engine/PaperWrites.h"
#include "data/Unit_ZELPData.h"
#include "documents/engine/PaymentRows.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>

class PaperBooks : public SalesTest {
protected:
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        masrafCari = account(data::CariKind::General, "BANKA MASRAFLARI", 0);
        firma = insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, ILCE, SEHIR, TELEFON, FAX) VALUES "
                       "(1, 7, 'F7', 'TARIM A.Ş.', 'Sanayi Sit. 3', 'MERKEZ', 'ANTALYA', '242 111', '242 112')",
                       {});
        firmaCari = account(data::CariKind::Supplier, "TARIM A.Ş.", firma);
        banka = insert("INSERT INTO BANKA (RECORD_CODE, RECORD_ID, ID, ADI, SUBEADI, SUBEKODU, HESAPNO) VALUES "
                       "(1, 3, 'B3', 'ZİRAAT', 'MERKEZ', '001', '123')",
                       {});
        bankaCari = account(data::CariKind::BankAccount, "ZİRAAT", banka);
        bankaCiroCari = account(data::CariKind::BankEndorsed, "ZİRAAT CİRO", banka);
    }

    int account(data::CariKind kind, const char* adi, int owner)
    {
        static int no = 900;
        ++no;
        return insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) VALUES "
                      "(:C, :NO, :ID, :ADI, :R)",
                      {{"C", data::code(kind)}, {"NO", -no}, {"ID", QStringLiteral("T%1").arg(no)}, {"ADI", QString::fromUtf8(adi)},
                       {"R", owner}});
    }

    // A cheque (2) or note (3) taken in a desk collection of the customer.
    int paper(int kind, double amount, int dueInDays = 30, const QString& evrak = QStringLiteral("EV-1"))
    {
        const int tahsilat = insert("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, "
                                    "KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, "
                                    "USERADI, DAGITILANMEBLAG) VALUES (3, :M, :E, 0, CURRENT_DATE, CURRENT_DATE, "
                                    ":MEBLAG, 0, :K, 'MERKEZ', 'TEST', 0)",
                                    {{"M", musteri}, {"E", ek}, {"MEBLAG", amount}, {"K", kind}});
        platform::db::UnitOfWork work(db.connection());
        documents::PaymentRow row{.kind = kind,
                              .collectionNo = tahsilat,
                              .musteri = musteri,
                              .fisTarihi = QDate::currentDate(),
                              .amount = amount,
                              .kasaCari = 1,
                              .cashAciklama = QString(),
                              .vade = QDate::currentDate().addDays(dueInDays),
                              .evrak = evrak,
                              .banka = QStringLiteral("Ziraat"),
                              .borclu = QStringLiteral("Mehmet Borçlu"),
                              .paperAciklama = QStringLiteral("Tahsilat"),
                              .postBanka = 0};
        EXPECT_TRUE(documents::writePaymentRow(work, row, {QStringLiteral("TEST"), QStringLiteral("MERKEZ")}));
        work.commit();
        return db.scalar("SELECT MAX(RECORD_NO) FROM CEKSENET").toInt();
    }

    collections::PaperContext context() const
    {
        return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1, QDate::currentDate()};
    }

    collections::Paper readPaper(int no)
    {
        const auto p = collections::readPaper(dm->ReadTransaction(), no);
        EXPECT_TRUE(p);
        return p ? *p : collections::Paper{};
    }

    double number(const QString& sql) { return db.scalar(sql).toDouble(); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    // CARIBAKIYE of an account as a signed figure: debit less credit.
    double balance(int cari)
    {
        return number(QStringLiteral("SELECT C_BORC - C_ALACAK FROM CARIBAKIYE(%1)").arg(cari));
    }

    int musteri = 0, ek = 0, masrafCari = 0, firma = 0, firmaCari = 0, banka = 0, bankaCari = 0, bankaCiroCari = 0;
};

#pragma once
// Received papers as the desk collection and the cash sale write them
// (through their payment row), with the accounts they move between: the
// cash box, an expense account, a supplier with its account and a bank with
// its current and endorsed-papers accounts.
#include "SalesTest.h"

#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperWrites.h"
#include "documents/engine/MovementRows.h"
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
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TARIM A.Ş."}, {"ADRES", "Sanayi Sit. 3"},
                                 {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}, {"TELEFON", "242 111"}, {"FAX", "242 112"}});
        firmaCari = account(data::CariKind::Supplier, "TARIM A.Ş.", firma);
        banka = books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                 {"SUBEKODU", "001"}, {"HESAPNO", "123"}});
        bankaCari = account(data::CariKind::BankAccount, "ZİRAAT", banka);
        bankaCiroCari = account(data::CariKind::BankEndorsed, "ZİRAAT CİRO", banka);
    }

    int account(data::CariKind kind, const char* adi, int owner)
    {
        static int no = 900;
        ++no;
        return books::account(db, {{"RECORD_CODE", data::code(kind)}, {"RECORD_ID", -no},
                                   {"ID", QStringLiteral("T%1").arg(no)}, {"ADI", QString::fromUtf8(adi)},
                                   {"REFERANSRECORDNO", owner}});
    }

    // A cheque (2) or note (3) taken in a desk collection of the customer.
    int paper(int kind, double amount, int dueInDays = 30, const QString& evrak = QStringLiteral("EV-1"))
    {
        const QDate today = QDate::currentDate();
        const int tahsilat = books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                                    {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", amount},
                                                    {"TAHSILATTURU", kind}, {"DAGITILANMEBLAG", 0.0}});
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

    // A cashing as the movements window shows it: the paper, the cashing
    // and its expense, with their stamps.
    collections::ShownCashing shown(int collection)
    {
        collections::ShownCashing s;
        s.collection = *documents::readMovement(dm->ReadTransaction(), collection);
        s.paper = readPaper(s.collection.REFERANS2RECORDNO);
        s.expense = collections::readExpenseOf(dm->ReadTransaction(), s.collection);
        return s;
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

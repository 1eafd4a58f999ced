// The writes of the received papers on a real database copy: the cashing
// with its expense, the deletion of a cashing, the endorsement to a
// supplier and to a bank, its cancel and the payment through the bank;
// each one unit of work.
#include "PaperBooks.h"

#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperWrites.h"

#include <QDateTime>

namespace paper_writes_test {

using namespace collections;
using data::Outcome;

class PaperWritesTest : public PaperBooks {
protected:
    Outcome cash(int no, double amount, double expense = 0, int account = 0)
    {
        const Paper p = readPaper(no);
        return cashPaper(dm->IBDatabase_ZELP, {no, p.RECORD_DATETIME, amount, expense, account}, context());
    }
    Outcome endorse(std::vector<int> papers, bool toBank)
    {
        std::vector<EndorsedPaper> marked;
        for (int p : papers)
            marked.push_back({p, QStringLiteral("EV-1"), QStringLiteral("Mehmet Borçlu")});
        return endorsePapers(dm->IBDatabase_ZELP, marked,
                             toBank ? EndorsementTarget{true, 0, bankaCiroCari} : EndorsementTarget{false, firma, firmaCari},
                             context());
    }
    QString texts(const data::Outcome& out)
    {
        QStringList t;
        for (const auto& m : out.told)
            t << m.text;
        return t.join(QStringLiteral(" | "));
    }
};

// A cheque is cashed whole: one code 33 row debiting the cash box, the
// cheque collected; a note of 300.30 taken as 100.10 and 200.20 stays in
// hand after the first part and is collected, in cents, after the second.
TEST_F(PaperWritesTest, CashingsMoveThePaperAndDebitTheCashBox)
{
    const int cek = paper(2, 750);
    const auto written = cash(cek, 750);
    ASSERT_TRUE(written.written());
    EXPECT_EQ(readPaper(cek).DURUMU, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 33 AND REFERANS2RECORDNO = %1 "
                                   "AND BORCLUCARIRECORDNO = 1 AND ALACAKLICARIRECORDNO = 0 AND MEBLAG = 750 AND "
                                   "REFERANS1RECORDNO = %2 AND ACIKLAMA = 'Çek Tahsilat İşlemi ' AND DEVIRKODU = 0")
                          .arg(cek).arg(musteri)),
              1);
    EXPECT_EQ(written.key, count(QStringLiteral("SELECT MAX(RECORD_NO) FROM CARIISLEM")));
    EXPECT_DOUBLE_EQ(balance(1), 750);

    const int senet = paper(3, 300.30);
    ASSERT_TRUE(cash(senet, 100.10).written());
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 100.10);
    ASSERT_TRUE(cash(senet, 200.20).written());
    EXPECT_EQ(readPaper(senet).DURUMU, 2);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 300.30);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 33 AND REFERANS2RECORDNO = %1 "
                                   "AND ACIKLAMA = 'Senet Tahsilat İşlemi '").arg(senet)),
              2);
    // A paper cashed in full moves no more.
    const auto again = cash(senet, 0.01);
    EXPECT_EQ(again.status, Outcome::Status::Refused);
    EXPECT_EQ(again.check->text, QStringLiteral("Bu Çek / Senet elde değil. Tahsilat yapılamaz."));
}

// The checks of the cashing window, in cents and in order.
TEST_F(PaperWritesTest, CashingChecks)
{
    struct Case {
        double remaining, amount, expense;
        int account;
        QString text;
        QString input;
    };
    const Case cases[] = {
        {0.30 - 0.10, 0.20, 0, 0, QString(), QString()},
        {600, 600.01, 0, 0, kMeblagGecemez, kInputPaperAmount},
        {600, 0, 0, 0, kMeblagSifir, kInputPaperAmount},
        {600, 100, 100.01, masrafCari, kMasrafBuyuk, kInputPaperExpense},
        {600, 100, 15, 0, kMasrafCarisi, kInputExpenseAccount},
        {600, 100, 15, masrafCari, QString(), QString()},
    };
    for (const Case& c : cases) {
        const auto checks = cashingChecks(c.remaining, {1, {}, c.amount, c.expense, c.account});
        if (c.text.isEmpty()) {
            EXPECT_TRUE(checks.empty()) << checks.front().text.toStdString();
            continue;
        }
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks.front().text, c.text);
        EXPECT_EQ(checks.front().input, c.input);
    }
}

// The expense row names the cashing written in the same unit; a failure at
// the expense row leaves the paper in hand and writes no cashing.
TEST_F(PaperWritesTest, TheExpenseIsOneUnitWithItsCashing)
{
    const int senet = paper(3, 1000);
    const auto written = cash(senet, 400, 15, masrafCari);
    ASSERT_TRUE(written.written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 34 AND REFERANS1RECORDNO = %1 "
                                   "AND REFERANS2RECORDNO = %2 AND BORCLUCARIRECORDNO = %3 AND ALACAKLICARIRECORDNO = 1 "
                                   "AND MEBLAG = 15 AND ACIKLAMA = 'Senet Tahsilat Masrafı '")
                          .arg(written.key).arg(senet).arg(masrafCari)),
              1);
    EXPECT_DOUBLE_EQ(balance(1), 385);
    EXPECT_DOUBLE_EQ(balance(masrafCari), 15);

    db.execAsOwner(QStringLiteral("CREATE EXCEPTION E_MASRAF 'masraf yazılamadı'"));
    db.execAsOwner(QStringLiteral("CREATE TRIGGER T_MASRAF FOR CARIISLEM BEFORE INSERT AS BEGIN "
                                  "IF (NEW.RECORD_CODE = 34) THEN EXCEPTION E_MASRAF; END"));
    const int movements = count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM"));
    const auto failed = cash(senet, 600, 20, masrafCari);
    EXPECT_EQ(failed.status, Outcome::Status::Failed);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 400);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), movements);
}

// A paper changed or deleted by another user since it was read is not cashed.
TEST_F(PaperWritesTest, AStalePaperIsNotCashed)
{
    const int cek = paper(2, 500);
    const Paper read = readPaper(cek);
    db.exec(QStringLiteral("UPDATE CEKSENET SET ACIKLAMA = 'x' WHERE RECORD_NO = %1").arg(cek));
    auto out = cashPaper(dm->IBDatabase_ZELP, {cek, read.RECORD_DATETIME, 500, 0, 0}, context());
    EXPECT_EQ(out.status, Outcome::Status::Changed);
    EXPECT_EQ(out.check->helpContext, 1006);
    db.exec(QStringLiteral("DELETE FROM CEKSENET WHERE RECORD_NO = %1").arg(cek));
    out = cashPaper(dm->IBDatabase_ZELP, {cek, read.RECORD_DATETIME, 500, 0, 0}, context());
    EXPECT_EQ(out.check->helpContext, 1005);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), 0);
}

// Deleting a cashing: the only one of a note with its expense, one of two
// parts, and carried-over rows that stay and get their code 514 reversals.
TEST_F(PaperWritesTest, DeletingACashingPutsThePaperBackInHand)
{
    const int senet = paper(3, 1000);
    const int whole = cash(senet, 1000, 20, masrafCari).key;
    auto out = deletePaperCashing(dm->IBDatabase_ZELP, shown(whole), context());
    ASSERT_TRUE(out.written()) << texts(out).toStdString();
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), 0);

    const int first = cash(senet, 400).key;
    cash(senet, 600);
    ASSERT_EQ(readPaper(senet).DURUMU, 2);
    out = deletePaperCashing(dm->IBDatabase_ZELP, shown(first), context());
    ASSERT_TRUE(out.written());
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 600);

    // Carried over: 250 into the cash box with an expense of 10.
    const int cek = paper(2, 250);
    const int carried = cash(cek, 250, 10, masrafCari).key;
    for (int movement : {carried, carried + 1})
        books::set(db, "CARIISLEM", movement, {{"DEVIRKODU", 1}});
    const double kasa = balance(1);
    out = deletePaperCashing(dm->IBDatabase_ZELP, shown(carried), context());
    ASSERT_TRUE(out.written()) << texts(out).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514 AND BORCLUCARIRECORDNO = 0 "
                                   "AND ALACAKLICARIRECORDNO = 1 AND MEBLAG = 250 AND EVRAK IS NULL AND "
                                   "ACIKLAMA = ' Devir Edilen Cek Senet Tahsilat İptal İşlemi...'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514 AND BORCLUCARIRECORDNO = 1 "
                                   "AND ALACAKLICARIRECORDNO = %1 AND MEBLAG = 10").arg(masrafCari)),
              1);
    // The carried-over rows stay; their counter-entries take them out once.
    EXPECT_DOUBLE_EQ(balance(1), kasa - 250 + 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO IN (%1, %2)").arg(carried).arg(carried + 1)),
              2);
    EXPECT_EQ(readPaper(cek).DURUMU, 1);
}

// The deletion refuses what is not a cashing of an unendorsed paper, and a
// paper changed since it was shown; nothing of it stays.
TEST_F(PaperWritesTest, DeletionRefusals)
{
    const int senet = paper(3, 1000);
    const int cashing = cash(senet, 400, 5, masrafCari).key;
    ShownCashing s = shown(cashing);

    ShownCashing expenseShown = s;
    expenseShown.collection = *s.expense;
    auto out = deletePaperCashing(dm->IBDatabase_ZELP, expenseShown, context());
    EXPECT_FALSE(out.written());
    EXPECT_EQ(texts(out), QStringLiteral("Yalnız Çek / Senet Tahsilat İşlemi (Kasa Girişi) Silinebilir."));

    db.exec(QStringLiteral("UPDATE CEKSENET SET ACIKLAMA = 'x' WHERE RECORD_NO = %1").arg(senet));
    out = deletePaperCashing(dm->IBDatabase_ZELP, s, context());
    EXPECT_FALSE(out.written());
    EXPECT_EQ(texts(out), QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!! | Çek / Senet Kayıtı "
                                         "Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi yapılamaz "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM")), 2);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 400);
}

// Endorsing to a supplier: each paper endorsed with its code 320 row and
// its payment row of kind 5 naming that row, the supplier's balance moved;
// the cancel takes all of it back, once, whether the paper was carried over
// or not.
TEST_F(PaperWritesTest, EndorsementToASupplierAndItsCancel)
{
    const int cek = paper(2, 1000, 10, QStringLiteral("CK-1"));
    const int senet = paper(3, 500, 40, QStringLiteral("SN-1"));
    const double before = balance(firmaCari);
    const auto out = endorse({cek, senet}, false);
    ASSERT_TRUE(out.written());
    EXPECT_EQ(out.key, 2);
    for (int p : {cek, senet}) {
        const Paper read = readPaper(p);
        EXPECT_EQ(read.DURUMU, 3);
        EXPECT_EQ(read.REFERANS2RECORDNO, firmaCari);
        EXPECT_DOUBLE_EQ(read.ODENENMEBLAG, read.MEBLAG);
        const int movement = count(QStringLiteral("SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = 320 AND "
                                                  "REFERANS1RECORDNO = %1 AND BORCLUCARIRECORDNO = %2 AND "
                                                  "ALACAKLICARIRECORDNO = 0 AND REFERANS2RECORDNO = 0").arg(p).arg(firmaCari));
        ASSERT_GT(movement, 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FIRMAODEME WHERE RECORD_CODE = 5 AND CARIISLEMRECORDNO = %1 "
                                       "AND REFERANSRECORDNO = %2 AND FIRMARECORDNO = %3 AND FIRMACARIRECORDNO = %4 AND "
                                       "MEBLAG = %5 AND DAGITILANMEBLAG = 0 AND GERCEKBORCLU = 'Mehmet Borçlu'")
                              .arg(movement).arg(p).arg(firma).arg(firmaCari).arg(read.MEBLAG)),
                  1);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM CARIISLEM WHERE RECORD_CODE = 320 AND REFERANS1RECORDNO = %1")
                            .arg(cek)).toString(),
              endorsementDescription(QDate::currentDate().addDays(10), true));
    EXPECT_DOUBLE_EQ(balance(firmaCari), before + 1500);

    // A paper no longer in hand refuses the whole run.
    const int third = paper(3, 200);   // a note: a cheque is cashed whole
    auto refused = endorse({third, cek}, false);
    EXPECT_EQ(refused.status, Outcome::Status::Refused);
    EXPECT_EQ(readPaper(third).DURUMU, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 320")), 2);

    // A paper cashed in part is not endorsed.
    cash(third, 50);
    refused = endorse({third}, false);
    EXPECT_EQ(refused.check->text, QStringLiteral("Bu Çek / Senetin bir kısmı tahsil edilmiş. Ciro edilemez."));

    // Cancel.
    auto cancelled = cancelEndorsement(dm->IBDatabase_ZELP, cek, readPaper(cek).RECORD_DATETIME, context());
    ASSERT_TRUE(cancelled.written()) << texts(cancelled).toStdString();
    EXPECT_EQ(readPaper(cek).DURUMU, 1);
    EXPECT_DOUBLE_EQ(readPaper(cek).ODENENMEBLAG, 0);
    EXPECT_EQ(readPaper(cek).REFERANS2RECORDNO, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 320 AND REFERANS1RECORDNO = %1")
                          .arg(cek)),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FIRMAODEME WHERE REFERANSRECORDNO = %1").arg(cek)), 0);
    EXPECT_DOUBLE_EQ(balance(firmaCari), before + 500);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514")), 0);

    // A carried-over paper endorsed in this period: its endorsement row is
    // of this period and simply goes; the supplier moves once.
    books::set(db, "CEKSENET", senet, {{"DEVIRKODU", 1}});
    cancelled = cancelEndorsement(dm->IBDatabase_ZELP, senet, readPaper(senet).RECORD_DATETIME, context());
    ASSERT_TRUE(cancelled.written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514")), 0);
    EXPECT_DOUBLE_EQ(balance(firmaCari), before);

    // Cancelled once, it is in hand: a second cancel is refused.
    cancelled = cancelEndorsement(dm->IBDatabase_ZELP, senet, readPaper(senet).RECORD_DATETIME, context());
    EXPECT_FALSE(cancelled.written());
    EXPECT_EQ(texts(cancelled), QStringLiteral("Bu Çek / Senet ciro edilmemiş. Ciro iadesi yapılamaz."));
}

// Endorsing to a bank and the payment there: code 321 debits the bank's
// endorsed-papers account, no supplier payment; code 322 moves it to the
// current account and the paper is collected; a paid paper's endorsement
// is no more cancelled, and a supplier's paper is not paid by a bank.
TEST_F(PaperWritesTest, EndorsementToABankAndItsPayment)
{
    const int senet = paper(3, 2000);
    ASSERT_TRUE(endorse({senet}, true).written());
    EXPECT_EQ(readPaper(senet).DURUMU, 3);
    EXPECT_EQ(readPaper(senet).REFERANS2RECORDNO, bankaCiroCari);
    EXPECT_DOUBLE_EQ(balance(bankaCiroCari), 2000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FIRMAODEME")), 0);

    const auto paid = payBankEndorsement(dm->IBDatabase_ZELP, senet, readPaper(senet).RECORD_DATETIME, context());
    ASSERT_TRUE(paid.written()) << texts(paid).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 322 AND BORCLUCARIRECORDNO = %1 "
                                   "AND ALACAKLICARIRECORDNO = %2 AND REFERANS1RECORDNO = %3 AND MEBLAG = 2000 AND "
                                   "ACIKLAMA = 'Banka Cirolu Senet Tahsili'").arg(bankaCari).arg(bankaCiroCari).arg(senet)),
              1);
    EXPECT_DOUBLE_EQ(balance(bankaCiroCari), 0);
    EXPECT_DOUBLE_EQ(balance(bankaCari), 2000);
    EXPECT_EQ(readPaper(senet).DURUMU, 2);
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 2000);

    // Paid: neither paid again nor cancelled.
    auto again = payBankEndorsement(dm->IBDatabase_ZELP, senet, readPaper(senet).RECORD_DATETIME, context());
    EXPECT_FALSE(again.written());
    again = cancelEndorsement(dm->IBDatabase_ZELP, senet, readPaper(senet).RECORD_DATETIME, context());
    EXPECT_EQ(texts(again), QStringLiteral("Bu Çek / Senet tahsil edilmiş. Cirosu iade alınamaz."));

    // A bank endorsement not yet paid is cancelled like a supplier's.
    const int cek = paper(2, 300);
    endorse({cek}, true);
    ASSERT_TRUE(cancelEndorsement(dm->IBDatabase_ZELP, cek, readPaper(cek).RECORD_DATETIME, context()).written());
    EXPECT_EQ(readPaper(cek).DURUMU, 1);
    EXPECT_DOUBLE_EQ(balance(bankaCiroCari), 0);

    // A supplier's paper is not paid through a bank.
    endorse({cek}, false);
    again = payBankEndorsement(dm->IBDatabase_ZELP, cek, readPaper(cek).RECORD_DATETIME, context());
    EXPECT_EQ(texts(again), QStringLiteral("Firmaya ciro edilmiş Çek / Senet bankadan tahsil edilemez."));
    EXPECT_EQ(readPaper(cek).DURUMU, 3);
}

// The movements of a paper and the collection each mode of the movements
// window shows first.
TEST_F(PaperWritesTest, MovementsAndTheShownCollectionByMode)
{
    const int senet = paper(3, 1000);
    const int first = cash(senet, 400, 5, masrafCari).key;
    const int second = cash(senet, 100).key;
    const auto rows = readPaperMovements(dm->ReadTransaction(), senet);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].RECORD_NO, first);
    EXPECT_EQ(rows[1].RECORD_CODE, 34);
    EXPECT_EQ(rows[2].RECORD_NO, second);
    const auto reader = dm->ReadTransaction();
    EXPECT_EQ(shownMovement(reader, 1, first), first);
    EXPECT_EQ(shownMovement(reader, 2, rows[1].RECORD_NO), first);
    EXPECT_EQ(shownMovement(reader, 3, senet), second);

    const int cek = paper(2, 700);
    endorse({cek}, true);
    payBankEndorsement(dm->IBDatabase_ZELP, cek, readPaper(cek).RECORD_DATETIME, context());
    const int payment = shownMovement(reader, 4, cek);
    EXPECT_EQ(documents::readMovement(reader, payment)->RECORD_CODE, 322);
    EXPECT_EQ(readPaperMovements(reader, cek).size(), 1u);
    // The papers in hand; the endorsements offer only those with nothing cashed.
    EXPECT_EQ(readPapersInHand(reader, false).size(), 1u);
    EXPECT_EQ(readPapersInHand(reader, true).size(), 0u);
    EXPECT_EQ(countPapersInHand(reader), 1);
}

}  // namespace paper_writes_test

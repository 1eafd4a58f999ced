// The deletion and the correction of a desk collection: every payment kind
// taken back to the cent, the carried-over reversal, the papers and card
// receivables that keep their collection, the interest date of a line after
// a deletion, and stale rows that stop either write with nothing changed.
#include "CollectionBooks.h"

#include "collections/engine/Collection.h"
#include "collections/engine/CollectionUndo.h"

using namespace collections;

namespace {

class CollectionUndoTest : public CollectionBooks {
protected:
    void SetUp() override
    {
        CollectionBooks::SetUp();
        banka = books::bank(db, {{"RECORD_ID", 3}, {"ID", "B3"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                 {"SUBEKODU", "1"}, {"HESAPNO", "2"}, {"\"GUN SAYISI\"", 30}, {"POST_VAR", 1}});
        books::set(db, "MAL", mal, {{"VADEFARKIORANI", 3.0}});
        cashBox(4);
    }

    // A collection written by the desk collection's engine: amount paid with
    // the discount over every open line, with interest from the due dates.
    int collect(CollectionPayment kind, double amount, double discount = 0)
    {
        CollectionLines t;
        t.setLines(readOpenLines(reader(), ek, CollectionListing::TumOdenmemis));
        PickContext c;
        c.balance = 1000;
        c.amount = amount;
        c.discount = discount;
        c.applyInterest = true;
        c.options.vadeliSatislar = true;
        c.options.baslangicTarihi = 1;
        c.interestDate = QDate(2026, 3, 1);
        t.distribute(c);
        CollectionSlip s;
        s.ekHesap = ek;
        s.musteri = musteri;
        s.kind = kind;
        s.fisTarihi = QDate(2026, 3, 1);
        s.amount = amount;
        s.discount = discount;
        s.aciklama = "Mart";
        if (kind == CollectionPayment::Cek || kind == CollectionPayment::Senet) {
            s.fisVadesi = QDate(2026, 4, 15);
            s.evrak = "CK-1";
            s.borclu = "Borçlu";
            s.banka = "HALK";
        }
        s.postBanka = banka;
        const data::Outcome w = writeCollection(dm->IBDatabase_ZELP, s, t, {"VEZNE", "MERKEZ", 4});
        EXPECT_TRUE(w.written());
        return w.key;
    }

    ShownCollection shown(int t) { return readShownCollection(reader(), t); }
    std::vector<RedistributionRow> shares(int t) { return readPaidRows(reader(), t); }

    data::Outcome remove(int t)
    {
        return deleteCollection(dm->IBDatabase_ZELP, shown(t), shares(t), "VEZNE", "MERKEZ");
    }

    // TOPLAM, TAHSILATTOPLAMI, ISKONTO, VADEFARKITOPLAMI in cents and the
    // interest date of a line.
    QString lineState(int no)
    {
        platform::db::Query q(reader(), QStringLiteral(
            "SELECT KURUS(TOPLAM) T, KURUS(TAHSILATTOPLAMI) C, KURUS(ISKONTO) I, KURUS(VADEFARKITOPLAMI) V, "
            "VADEFARKITARIHI FROM SATISKALEM WHERE RECORD_NO = :R"));
        q.bind(QStringLiteral("R"), no);
        q.exec();
        return QStringLiteral("%1/%2/%3/%4 %5")
            .arg(q.asInt("T")).arg(q.asInt("C")).arg(q.asInt("I")).arg(q.asInt("V"))
            .arg(q.asDate("VADEFARKITARIHI").toString(Qt::ISODate));
    }

    int rows(const QString& table, const QString& where) { return count("SELECT COUNT(*) FROM " + table + " WHERE " + where); }

    int banka = 0;
};

}  // namespace

TEST_F(CollectionUndoTest, DeletionOfEachPaymentKindRestoresEveryLineToTheCent)
{
    struct Case {
        CollectionPayment kind;
        QString table, where;   // the payment row, %1 the collection
    };
    const Case cases[] = {
        {CollectionPayment::Nakit, "CARIISLEM", "REFERANS1RECORDNO = %1 AND RECORD_CODE = 3"},
        {CollectionPayment::Cek, "CEKSENET", "TAHSILATRECORDNO = %1"},
        {CollectionPayment::Senet, "CEKSENET", "TAHSILATRECORDNO = %1"},
        {CollectionPayment::Post, "POST_TAHSILAT", "TAHSILAT_ID = %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ek = ekHesap(musteri);
        const int due = line(100.10, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
        const int partly = line(50.05, 20.02, 0, {}, QDate(2026, 2, 1), QDate(2026, 2, 20));
        const QString before1 = lineState(due), before2 = lineState(partly);

        const int t = collect(c.kind, 90.33, 5.5);
        ASSERT_GT(t, 0);
        EXPECT_NE(lineState(due), before1);   // paid, with interest
        EXPECT_EQ(rows(c.table, c.where.arg(t)), 1);

        const data::Outcome d = remove(t);
        ASSERT_TRUE(d.written()) << (d.check ? d.check->text.toStdString() : "");
        EXPECT_EQ(lineState(due), before1);
        EXPECT_EQ(lineState(partly), before2);
        EXPECT_EQ(rows(c.table, c.where.arg(t)), 0);
        EXPECT_EQ(rows("TAHSILATKALEM", QStringLiteral("TAHSILATRECORDNO = %1").arg(t)), 0);
        EXPECT_EQ(rows("EKHESAPTAHSILAT", QStringLiteral("RECORD_NO = %1").arg(t)), 0);
        EXPECT_EQ(rows("CARIISLEM", "RECORD_CODE = 514"), 0);
    }
}

TEST_F(CollectionUndoTest, CarriedOverCashLeavesItsReversal)
{
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
    const int t = collect(CollectionPayment::Nakit, 40);
    // A carried-over collection with its carried-over cash movement: the
    // movement stays and the counter-entry takes it out, dated today.
    const int movement =
        db.scalar(QStringLiteral("SELECT RECORD_NO FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = 3").arg(t))
            .toInt();
    books::set(db, "EKHESAPTAHSILAT", t, {{"DEVIRKODU", 1}});
    books::set(db, "CARIISLEM", movement, {{"DEVIRKODU", 1}});
    const double kasa = db.scalar("SELECT COALESCE(SUM(IIF(BORCLUCARIRECORDNO = 4, MEBLAG, -MEBLAG)), 0) FROM CARIISLEM "
                                  "WHERE 4 IN (BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO)").toDouble();
    ASSERT_TRUE(remove(t).written());
    platform::db::Query q(reader(), QStringLiteral(
        "SELECT BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, MEBLAG, ACIKLAMA, USERADI, SUBE, ISLEMTARIHI, "
        "REFERANS1RECORDNO FROM CARIISLEM WHERE RECORD_CODE = 514"));
    q.exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("BORCLUCARIRECORDNO"), 0);
    EXPECT_EQ(q.asInt("ALACAKLICARIRECORDNO"), 4);   // the cash box the movement debited
    EXPECT_DOUBLE_EQ(q.asDouble("MEBLAG"), 40);
    EXPECT_EQ(q.asString("ACIKLAMA"), " Devir Edilen Tahsilat İptal İşlemi...");
    EXPECT_EQ(q.asString("USERADI"), "VEZNE");
    EXPECT_EQ(q.asDate("ISLEMTARIHI"), QDate::currentDate());
    EXPECT_EQ(q.asInt("REFERANS1RECORDNO"), movement);
    EXPECT_EQ(rows("CARIISLEM", QStringLiteral("RECORD_NO = %1").arg(movement)), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT COALESCE(SUM(IIF(BORCLUCARIRECORDNO = 4, MEBLAG, -MEBLAG)), 0) FROM CARIISLEM "
                               "WHERE 4 IN (BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO)").toDouble(),
                     kasa - 40);

    // A carried-over collection paid in this period: its movement is simply
    // deleted, and the cash box moves once.
    const int again = collect(CollectionPayment::Nakit, 25);
    books::set(db, "EKHESAPTAHSILAT", again, {{"DEVIRKODU", 1}});
    ASSERT_TRUE(remove(again).written());
    EXPECT_EQ(rows("CARIISLEM", QStringLiteral("REFERANS1RECORDNO = %1 AND RECORD_CODE = 3").arg(again)), 0);
    EXPECT_EQ(rows("CARIISLEM", "RECORD_CODE = 514"), 1);
}

// A paper no longer simply in hand, or a card receivable the bank paid,
// keeps its collection: nothing at all changes.
TEST_F(CollectionUndoTest, PaperOutOfHandAndCollectedReceivableRefuseWithNothingChanged)
{
    struct Case {
        CollectionPayment kind;
        QString change;   // %1 the collection
        QString text;
    };
    const Case cases[] = {
        // What became of the paper or receivable after it was collected. An
        // endorsement counts the paper as paid: the state tells first.
        {CollectionPayment::Cek, "UPDATE CEKSENET SET DURUMU = 3, ODENENMEBLAG = MEBLAG WHERE TAHSILATRECORDNO = %1",
         kPaperEndorsedRefusal},
        {CollectionPayment::Cek, "UPDATE CEKSENET SET DURUMU = 2, ODENENMEBLAG = MEBLAG WHERE TAHSILATRECORDNO = %1",
         kPaperCashedRefusal},
        {CollectionPayment::Senet, "UPDATE CEKSENET SET ODENENMEBLAG = 10 WHERE TAHSILATRECORDNO = %1",
         kPaperCashedRefusal},
        {CollectionPayment::Post, "UPDATE POST_TAHSILAT SET RECORD_CODE = 2 WHERE TAHSILAT_ID = %1",
         kReceivableCollectedRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change.toStdString());
        ek = ekHesap(musteri);
        const int l = line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
        const int t = collect(c.kind, 60);
        db.exec(c.change.arg(t));
        const QString paid = lineState(l);
        const data::Outcome d = remove(t);
        EXPECT_EQ(d.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(d.check);
        EXPECT_EQ(d.check->text, c.text);
        EXPECT_EQ(lineState(l), paid);
        EXPECT_EQ(rows("TAHSILATKALEM", QStringLiteral("TAHSILATRECORDNO = %1").arg(t)), 1);
        EXPECT_EQ(rows("EKHESAPTAHSILAT", QStringLiteral("RECORD_NO = %1").arg(t)), 1);
    }
    const ShownCollection s = shown(count("SELECT MAX(RECORD_NO) FROM EKHESAPTAHSILAT"));
    EXPECT_TRUE(s.receivableCollected());
    EXPECT_EQ(s.posBankName, "ZİRAAT");
}

// The interest date comes from the shares that remain; with none left and
// no interest on the line it is cleared.
TEST_F(CollectionUndoTest, InterestDateFollowsTheRemainingShares)
{
    const int l = line(110, 60, 10, QDate(2026, 3, 20));
    const int first = collectionRow(30);
    const int second = collectionRow(30);
    for (int t : {first, second})
        books::set(db, "EKHESAPTAHSILAT", t, {{"TAHSILATTURU", 5}});
    share(first, l, 30, 4, QDate(2026, 3, 1));
    share(second, l, 30, 6, QDate(2026, 3, 20));

    ASSERT_TRUE(remove(second).written());
    EXPECT_EQ(lineState(l), "10400/3000/0/400 2026-03-01");
    ASSERT_TRUE(remove(first).written());
    EXPECT_EQ(lineState(l), "10000/0/0/0 ");
}

TEST_F(CollectionUndoTest, StaleCollectionOrShareStopsTheDeletion)
{
    for (const QString table : {"EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM"}) {
        SCOPED_TRACE(table.toStdString());
        ek = ekHesap(musteri);
        const int l = line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
        const int t = collect(CollectionPayment::Nakit, 60);
        const ShownCollection s = shown(t);
        const auto paid = shares(t);
        const QString before = lineState(l);
        touch(table, table == "EKHESAPTAHSILAT" ? t : table == "TAHSILATKALEM" ? paid.front().TahsilatKalemNo
                                                                                : s.paymentRow);
        const data::Outcome d = deleteCollection(dm->IBDatabase_ZELP, s, paid, "VEZNE", "MERKEZ");
        EXPECT_EQ(d.status, data::Outcome::Status::Changed);
        EXPECT_EQ(lineState(l), before);
        EXPECT_EQ(rows("EKHESAPTAHSILAT", QStringLiteral("RECORD_NO = %1").arg(t)), 1);
        EXPECT_EQ(rows("CARIISLEM", QStringLiteral("REFERANS1RECORDNO = %1").arg(t)), 1);
    }
}

TEST_F(CollectionUndoTest, AgentAndSeasonClosedCollectionsAreNeverDeleted)
{
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
    const int t = collect(CollectionPayment::Nakit, 60);
    books::set(db, "EKHESAPTAHSILAT", t, {{"RECORD_CODE", 9}});
    EXPECT_EQ(remove(t).status, data::Outcome::Status::Refused);
    books::set(db, "EKHESAPTAHSILAT", t, {{"RECORD_CODE", 3}, {"TAHSILATTURU", 4}});
    EXPECT_EQ(remove(t).status, data::Outcome::Status::Refused);
    EXPECT_EQ(rows("TAHSILATKALEM", QStringLiteral("TAHSILATRECORDNO = %1").arg(t)), 1);
}

// --- correction --------------------------------------------------------------------

TEST_F(CollectionUndoTest, CorrectionCarriesToSharesAndThePaymentRow)
{
    line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
    line(100, 0, 0, {}, QDate(2026, 1, 12), QDate(2026, 1, 31));
    const int cash = collect(CollectionPayment::Nakit, 150);
    ShownCollection s = shown(cash);
    ASSERT_EQ(shares(cash).size(), 2u);

    // Nothing typed: nothing written.
    EXPECT_EQ(saveCollectionCorrection(dm->IBDatabase_ZELP, s, shares(cash), correctionOf(s)).status,
              data::Outcome::Status::Unchanged);

    CollectionCorrection typed = correctionOf(s);
    typed.FISTARIHI = QDate(2026, 3, 5);
    typed.ACIKLAMA = "Düzeltildi";
    typed.EVRAK = "E-9";
    typed.BANKA = "YOK";   // not a field of a cash collection: stays
    ASSERT_EQ(saveCollectionCorrection(dm->IBDatabase_ZELP, s, shares(cash), typed).status,
              data::Outcome::Status::Written);
    EXPECT_EQ(rows("TAHSILATKALEM",
                   QStringLiteral("TAHSILATRECORDNO = %1 AND TAHSILATTARIHI = '2026-03-05'").arg(cash)), 2);
    EXPECT_EQ(rows("CARIISLEM", QStringLiteral("REFERANS1RECORDNO = %1 AND ISLEMTARIHI = '2026-03-05' AND "
                                               "EVRAK = 'E-9' AND ACIKLAMA = 'Düzeltildi'").arg(cash)), 1);
    s = shown(cash);
    EXPECT_EQ(s.FISTARIHI, QDate(2026, 3, 5));
    EXPECT_EQ(s.BANKA, "");

    // A cheque: due date, bank and debtor go to the paper.
    line(100, 0, 0, {}, QDate(2026, 1, 14), QDate(2026, 1, 31));
    const int cek = collect(CollectionPayment::Cek, 40);
    s = shown(cek);
    typed = correctionOf(s);
    typed.FISVADESI = QDate(2026, 6, 1);
    typed.BANKA = "VAKIF";
    typed.BORCLU = "Ali";
    ASSERT_EQ(saveCollectionCorrection(dm->IBDatabase_ZELP, s, shares(cek), typed).status,
              data::Outcome::Status::Written);
    EXPECT_EQ(rows("CEKSENET", QStringLiteral("TAHSILATRECORDNO = %1 AND VADESI = '2026-06-01' AND BANKA = 'VAKIF' "
                                              "AND BORCLU = 'Ali'").arg(cek)), 1);
    // The shares keep their date: neither the date nor the description changed.
    EXPECT_EQ(rows("TAHSILATKALEM",
                   QStringLiteral("TAHSILATRECORDNO = %1 AND TAHSILATTARIHI = '2026-03-01'").arg(cek)), 1);
}

TEST_F(CollectionUndoTest, StaleRowStopsTheCorrectionWithNothingChanged)
{
    for (const QString table : {"EKHESAPTAHSILAT", "TAHSILATKALEM", "CARIISLEM"}) {
        SCOPED_TRACE(table.toStdString());
        ek = ekHesap(musteri);
        line(100, 0, 0, {}, QDate(2026, 1, 10), QDate(2026, 1, 31));
        const int t = collect(CollectionPayment::Nakit, 60);
        const ShownCollection s = shown(t);
        const auto paid = shares(t);
        touch(table, table == "EKHESAPTAHSILAT" ? t : table == "TAHSILATKALEM" ? paid.front().TahsilatKalemNo
                                                                                : s.paymentRow);
        CollectionCorrection typed = correctionOf(s);
        typed.FISTARIHI = QDate(2026, 3, 9);
        const data::Outcome r = saveCollectionCorrection(dm->IBDatabase_ZELP, s, paid, typed);
        EXPECT_EQ(r.status, data::Outcome::Status::Refused);
        EXPECT_EQ(rows("TAHSILATKALEM", QStringLiteral("TAHSILATRECORDNO = %1 AND TAHSILATTARIHI = '2026-03-09'")
                                             .arg(t)), 0);
        EXPECT_EQ(shown(t).FISTARIHI, QDate(2026, 3, 1));
    }
}

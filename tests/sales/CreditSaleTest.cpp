// The credit slip's checks and its write: the validation table, the rows
// each invoice mode writes, a write that fails on its last line leaving
// nothing, the stock the database derives from the lines.
#include "HeldCards.h"
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "sales/engine/CreditSale.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/WriteChecks.h"
#include "records/engine/EkHesapRecord.h"
#include "records/engine/MalRecord.h"

#include <chrono>
#include <thread>

using namespace sales;
using platform::db::Query;
using platform::db::Transaction;

namespace {

documents::GoodsItem creditItem(int recordNo, int listeSekli = 0, int faturasiz = 0)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.LISTE_SEKLI = listeSekli;
    g.faturasiz = faturasiz;
    g.SATISFIYATI = {10, 20, 30, 40};
    return g;
}

QStringList texts(const data::Checks& checks)
{
    QStringList out;
    for (const auto& c : checks)
        out << c.text;
    return out;
}

}  // namespace

class CreditSaleTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        ek = ekHesap(musteri);
        mal = goods({.adi = "ZEHİR", .barkod = "869001"});
        header.musteri = musteri;
        header.ekHesap = ek;
        header.fisTarihi = QDate(2026, 3, 10);
        lines.setGoods(1, creditItem(mal), 1);
        lines.line(1).batch = "B1";
    }

    data::Checks check(bool satisRisk = false)
    {
        return validateSlip(dm->ReadTransaction(), header, lines, satisRisk);
    }

    int musteri = 0, ek = 0, mal = 0;
    SlipHeader header;
    documents::GoodsLines lines;
};

TEST_F(CreditSaleTest, DueDateMustFollowTheSlipDateByOneTo999Days)
{
    struct Case {
        int dueAfter;   // days after the slip date; -1000: no due date
        QStringList messages;
        QString input;
    };
    const Case cases[] = {
        {-1000, {}, QString()},
        {0, {kEksikBilgi}, documents::kInputDueDate},
        {1, {}, QString()},
        {999, {}, QString()},
        {1000, {kVadeUzun}, documents::kInputDueDate},
        {-3, {kEksikBilgi}, documents::kInputDueDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dueAfter);
        header.fisVadesi = c.dueAfter == -1000 ? QDate() : header.fisTarihi.addDays(c.dueAfter);
        const auto checks = check();
        QStringList shown = texts(checks);
        shown.removeAll(QString());
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(checks.empty() ? QString() : checks.front().input, c.input);
    }
}

TEST_F(CreditSaleTest, BatchIsRequiredUnlessListKindOneAndStopsAllOtherChecks)
{
    const int ls1 = goods({.adi = "GÜBRE", .barkod = "869002", .listeSekli = 1});
    lines.setGoods(2, creditItem(ls1, 1), 1);   // no batch, list kind 1: passes
    EXPECT_TRUE(check().empty());

    lines.setGoods(3, creditItem(mal), 1);      // no batch: refused, nothing more checked
    header.fisVadesi = header.fisTarihi;  // would be refused too
    const auto checks = check();
    ASSERT_EQ(checks.size(), 1u);
    // The line named, the cursor on its batch cell.
    EXPECT_EQ(checks[0].text, kSarzYok + QStringLiteral("\n\r3. satır"));
    EXPECT_EQ(checks[0].kind, data::CheckKind::Warning);
    EXPECT_EQ(checks[0].input, documents::kInputGrid);
    EXPECT_EQ(checks[0].line, 3);
    EXPECT_EQ(checks[0].column, documents::kSaleBatchColumn);
}

TEST_F(CreditSaleTest, EmptySlipOrDateIsToldOnceWithHelp1120AndTheFocusAtFault)
{
    documents::GoodsLines none;
    auto checks = validateSlip(dm->ReadTransaction(), header, none, false);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].input, documents::kInputGrid);
    EXPECT_TRUE(checks[0].text.isEmpty());
    EXPECT_EQ(checks[1].text, kEksikBilgi);
    EXPECT_EQ(checks[1].helpContext, 1120);

    header.fisTarihi = QDate();
    checks = check();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].input, documents::kInputSlipDate);

    // Each fault moves the focus in turn; the last one keeps it.
    header.fisTarihi = QDate(2026, 3, 10);
    header.fisVadesi = header.fisTarihi;
    checks = validateSlip(dm->ReadTransaction(), header, none, false);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].input, documents::kInputDueDate);
    EXPECT_EQ(checks[1].input, documents::kInputGrid);
    EXPECT_EQ(checks[2].text, kEksikBilgi);
}

TEST_F(CreditSaleTest, SeasonClosedSubAccountRefusesAndClosesTheWindow)
{
    books::set(db, "EKHESAP", ek, {{"RECORD_CODE", 5}});
    header.fisVadesi = header.fisTarihi;   // the date message is not reached
    const auto checks = check();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].text, kSezonSonu);
    EXPECT_TRUE(checks[1].closesWindow);
}

TEST_F(CreditSaleTest, RiskLimitCountsTheCustomersOpenDebtOverAllSubAccounts)
{
    const QString excess50 = QStringLiteral("Bu satışla risk limiti 50,00 TL aşılmıştır.\r\n");
    books::set(db, "MUSTERI", musteri, {{"RISK", 1000.0}});
    const int other = ekHesap(musteri);
    saleLine(musteri, other, mal, 1000, 100);     // open 900 on another sub-account
    saleLine(musteri, ek, mal, 500, 500);         // paid
    lines.update(1, {.quantity = 1, .price = 150});

    auto checks = check(true);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].question);
    EXPECT_EQ(checks[0].text, excess50 + "İşleme devam etmek istiyormusunuz.?");
    EXPECT_EQ(checks[0].helpContext, 1123);

    checks = check(false);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0].question);
    EXPECT_EQ(checks[0].text, excess50 + "        Satış İşlemini Yapamazsınız      ");

    lines.update(1, {.price = 100});   // exactly at the limit
    EXPECT_TRUE(check(false).empty());

    // Debt and limit meet in cents: 901.004 is no excess over 901.
    books::set(db, "MUSTERI", musteri, {{"RISK", 901.0}});
    lines.update(1, {.price = 1.004});
    EXPECT_TRUE(check(false).empty());
    lines.update(1, {.price = 1.01});
    EXPECT_EQ(texts(check(false)).value(0).left(33), QStringLiteral("Bu satışla risk limiti 0,01 TL aş"));

    books::set(db, "MUSTERI", musteri, {{"RISK", 0.0}});
    lines.update(1, {.price = 100000});
    EXPECT_TRUE(check(false).empty());   // risk 0: no check at all
}

TEST_F(CreditSaleTest, WriteTheHeaderAndEachLineWithTheColumnsOfEachInvoiceMode)
{
    const int kasa = goods({.adi = "FATURASIZ", .barkod = "869003", .faturaSekli = 1});
    lines.update(1, {.quantity = 3, .price = 0.333, .pest = "", .batch = "B1", .manufacture = QDate(2026, 1, 5),
                     .expiry = QDate(2028, 1, 5)});
    lines.setGoods(2, creditItem(kasa, 0, 1), 2);
    lines.line(2).batch = "B2";
    header.aciklama = "Açıklama";
    header.tarlaTur = 2;

    struct Mode {
        InvoiceMode mode;
        QVariant mark1, mark2;
        double fmm1;
    };
    for (const Mode& m : {Mode{InvoiceMode::None, {}, {}, 0.0}, Mode{InvoiceMode::Fatura, {}, {}, 0.0},
                          Mode{InvoiceMode::YazarKasa, -2, {}, -2.0}}) {
        const data::Outcome r = writeSlip(dm->IBDatabase_ZELP, header, lines, {"KASİYER", "ŞUBE", 1, m.mode});
        ASSERT_TRUE(r.written());
        Transaction tr(db.connection());
        Query f(tr, "SELECT * FROM SATISFIS WHERE RECORD_NO = :N");
        f.bind("N", r.key).exec();
        EXPECT_EQ(f.asInt("RECORD_CODE"), 1);
        EXPECT_EQ(f.asString("USERADI"), "KASİYER");
        EXPECT_EQ(f.asInt("MUSTERIRECORDNO"), musteri);
        EXPECT_EQ(f.asInt("KOMISYONCURECORDNO"), 0);
        EXPECT_TRUE(f.isNull("FISVADESI"));
        EXPECT_EQ(f.asDate("INSERTDATE"), QDate::currentDate());
        EXPECT_EQ(f.asString("ACIKLAMA"), "Açıklama");
        EXPECT_EQ(f.asInt("TARLA_TUR"), 2);

        Query k(tr, "SELECT * FROM SATISKALEM WHERE SATISFISRECORDNO = :N ORDER BY RECORD_NO");
        k.bind("N", r.key).exec();
        ASSERT_FALSE(k.eof());
        EXPECT_DOUBLE_EQ(k.asDouble("TOPLAM"), 3 * 0.333);   // not rounded
        EXPECT_DOUBLE_EQ(k.asDouble("ESKIFIYAT"), 0.333);
        EXPECT_DOUBLE_EQ(k.asDouble("ILKSATISFIYATI"), 0.333);
        EXPECT_EQ(k.asString("ZARARLI"), ".");
        EXPECT_EQ(k.asString("SUBE"), "ŞUBE");
        EXPECT_EQ(k.asDate("VADETARIHI"), QDate(1899, 12, 30));
        EXPECT_EQ(k.asDate("IMALTARIHI"), QDate(2026, 1, 5));
        EXPECT_EQ(k.value("FATURA_KALEM_RECORD_NO"), m.mark1);
        EXPECT_DOUBLE_EQ(k.asDouble("FATURALANMISMALMIKTARI"), m.fmm1);
        ASSERT_TRUE(k.next());
        EXPECT_EQ(k.asInt("MALRECORDNO"), kasa);
        EXPECT_DOUBLE_EQ(k.asDouble("FIYAT"), 20);
        EXPECT_TRUE(k.isNull("FATURA_KALEM_RECORD_NO"));   // not invoiceable: never marked
        EXPECT_DOUBLE_EQ(k.asDouble("FATURALANMISMALMIKTARI"), 0);
        EXPECT_EQ(k.asDate("SONKULLANIMTARIHI"), QDate(1899, 12, 30));
        EXPECT_FALSE(k.next());
    }
    // The database made the stock movement of each line and the cash
    // register row of the marked one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 9").toInt(), 6);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE RECORD_CODE = 7").toInt(), 1);
}

TEST_F(CreditSaleTest, SaveLowersTheStockByTheQuantitySold)
{
    books::stockMovement(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", mal}, {"ADET", 10.0},
                              {"ISLEMTARIHI", QDate::currentDate()}});
    lines.update(1, {.quantity = 4});
    header.fisVadesi = header.fisTarihi.addDays(30);
    ASSERT_TRUE(writeSlip(dm->IBDatabase_ZELP, header, lines, {"TEST", "MERKEZ", 1, InvoiceMode::None}).written());
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)).toDouble(), 6);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 1)").arg(mal)).toDouble(), 6);
    EXPECT_EQ(db.scalar("SELECT VADETARIHI FROM SATISKALEM").toDate(), header.fisTarihi.addDays(30));
}

TEST_F(CreditSaleTest, FailureOnTheLastLineLeavesNothingAndALaterSaveWritesAll)
{
    const int bad = goods({.adi = "BOZUK", .barkod = "869009"});
    db.execAsOwner("CREATE EXCEPTION E_TEST_SATIR 'satır reddedildi'");
    db.execAsOwner(QStringLiteral("CREATE TRIGGER T_TEST_SATIR FOR SATISKALEM BEFORE INSERT AS BEGIN "
                                  "IF (NEW.MALRECORDNO = %1) THEN EXCEPTION E_TEST_SATIR; END")
                       .arg(bad));
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_SATIR TO TRIGGER T_TEST_SATIR");
    lines.setGoods(2, creditItem(mal), 1);
    lines.line(2).batch = "B1";
    lines.setGoods(3, creditItem(bad), 1);
    lines.line(3).batch = "B1";

    data::Outcome r = writeSlip(dm->IBDatabase_ZELP, header, lines, {"TEST", "MERKEZ", 1, InvoiceMode::None});
    EXPECT_FALSE(r.written());
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(r.error->message().contains("satır reddedildi"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPOISLEM").toInt(), 0);

    lines.clear(3);
    r = writeSlip(dm->IBDatabase_ZELP, header, lines, {"TEST", "MERKEZ", 1, InvoiceMode::None});
    ASSERT_TRUE(r.written());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 2);
}

TEST_F(CreditSaleTest, UnfinishedCollectionNeedsBothAnUnspreadCollectionAndAnOpenBalance)
{
    EXPECT_FALSE(hasUnfinishedCollection(dm->ReadTransaction(), ek));
    collection(musteri, ek, 100);
    EXPECT_FALSE(hasUnfinishedCollection(dm->ReadTransaction(), ek));   // nothing open
    saleLine(musteri, ek, mal, 300, 0);
    EXPECT_TRUE(hasUnfinishedCollection(dm->ReadTransaction(), ek));
}

TEST_F(CreditSaleTest, InvoiceIsNeededOnlyForInvoiceableGoods)
{
    documents::GoodsLines l;
    l.setGoods(4, creditItem(mal, 0, 1), 1);
    EXPECT_FALSE(needsInvoice(l));
    l.setGoods(9, creditItem(mal, 0, 0), 1);
    EXPECT_TRUE(needsInvoice(l));
    EXPECT_EQ(invoiceModeOf("FATURA"), InvoiceMode::Fatura);
    EXPECT_EQ(invoiceModeOf("YAZARKASA"), InvoiceMode::YazarKasa);
    EXPECT_EQ(invoiceModeOf("FATURASIZ"), InvoiceMode::None);
    EXPECT_EQ(invoiceModeOf("xyz"), InvoiceMode::None);
}

// A card deleted while another clerk saves the first sale on it.  The
// delete, made on a second connection, is pending while the sale is saved
// and committed a moment later: the sale waits for it, finds the card gone
// and writes nothing.  The other way round, a sale holding its cards keeps
// the delete from going through, and once committed is history the delete
// sees.
TEST_F(CreditSaleTest, ACardDeletedWhileTheSaleIsSavedIsNeverLeftWithIt)
{
    struct Case {
        const char* table;
        QString refusal;
    };
    for (const Case& c : {Case{"EKHESAP", documents::kEkHesapBulunamadi}, Case{"MAL", documents::kMalBulunamadi}}) {
        SCOPED_TRACE(c.table);
        data::Outcome r;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), c.table, QString(c.table) == "MAL" ? mal : ek);
            r = writeSlip(dm->IBDatabase_ZELP, header, lines, {"TEST", "MERKEZ", 1, InvoiceMode::None});
        }
        EXPECT_EQ(r.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(r.check.has_value());
        EXPECT_EQ(r.check->text, c.refusal);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISFIS").toInt(), 0);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SATISKALEM").toInt(), 0);
        // A new card for the next case.
        if (QString(c.table) == "EKHESAP")
            header.ekHesap = ek = ekHesap(musteri);
    }

    // A sale holding its cards, not yet committed: neither card's delete
    // goes through; committed, its lines keep both.
    mal = goods({.adi = "YENİ", .barkod = "869002"});
    lines.setGoods(1, creditItem(mal), 1);
    lines.line(1).batch = "B1";
    records::EkHesapRecord subAccounts(records::booksOf(*dm));
    records::MalRecord goodsCards(records::booksOf(*dm));
    {
        platform::db::Connection other(db.params());
        platform::db::UnitOfWork selling(other);
        ASSERT_FALSE(documents::holdCards(selling, {{documents::Named::SubAccount, ek}, {documents::Named::Goods, mal}}));
        testsupport::expectDeleteHeldOff(subAccounts, ek);
        testsupport::expectDeleteHeldOff(goodsCards, mal);
    }
    ASSERT_TRUE(writeSlip(dm->IBDatabase_ZELP, header, lines, {"TEST", "MERKEZ", 1, InvoiceMode::None}).written());
    EXPECT_EQ(subAccounts.remove(subAccounts.store().read(ek)).status, data::Outcome::Status::Refused);
    EXPECT_EQ(goodsCards.remove(goodsCards.store().read(mal)).status, data::Outcome::Status::Refused);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL WHERE RECORD_NO = %1").arg(mal)).toInt(), 1);
}

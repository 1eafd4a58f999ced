// The payment calendars' months and sums, the given paper list's rows and
// the supplier payment totals of a month, on hand-worked figures.
#include "purchases/engine/GivenPapers.h"
#include "purchases/engine/GivenPaperLists.h"
#include "purchases/engine/PaymentCalendar.h"
#include "purchases/engine/SupplierPayments.h"

#include "SupplierPaymentFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace purchases;
using platform::db::Transaction;
using platform::db::TransactionParams;

TEST(PaymentCalendarMonths, GregorianLengthsAndYearEnds)
{
    struct Case {
        QDate from;
        QDate next;
        QDate previous;
    };
    for (const Case& c : std::vector<Case>{
             {QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2023, 12, 1)},
             {QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2024, 1, 1)},
             {QDate(2024, 12, 15), QDate(2025, 1, 1), QDate(2024, 11, 1)},
             {QDate(2100, 1, 5), QDate(2100, 2, 1), QDate(2099, 12, 1)},
         }) {
        EXPECT_EQ(nextMonth(c.from), c.next) << c.from.toString().toStdString();
        EXPECT_EQ(previousMonth(c.from), c.previous) << c.from.toString().toStdString();
    }
    testsupport::TestDatabase db;
    Transaction tr(db.connection(), TransactionParams::reader());
    // February: 29 days in 2024 and 2000, 28 in 2023 and in 2100.
    for (const auto& [year, days] : std::vector<std::pair<int, std::size_t>>{{2024, 29}, {2023, 28}, {2100, 28}, {2000, 29}}) {
        const auto rows = readMonthCalendar(tr, QDate(year, 2, 10));
        ASSERT_EQ(rows.size(), days) << year;
        EXPECT_EQ(rows.back().date, QDate(year, 2, int(days)));
        EXPECT_EQ(rows.front().date, QDate(year, 2, 1));
    }
    // Walking forward from February 2024 over the year end and back.
    QDate d(2024, 2, 10);
    for (int i = 0; i < 11; ++i)
        d = nextMonth(d);
    EXPECT_EQ(d, QDate(2025, 1, 1));
    EXPECT_EQ(readMonthCalendar(tr, d).size(), 31u);
    EXPECT_EQ(readMonthCalendar(tr, previousMonth(QDate(2025, 3, 1))).size(), 28u);
    EXPECT_EQ(monthCalendarTitle(QDate(2024, 2, 10)), "2024 Yılı Şubat Ayı Günlük Ödeme Planı ");
    EXPECT_EQ(monthCalendarTotalsLabel(QDate(2024, 2, 10)), "2024 Şubat Toplamları : ");
    EXPECT_EQ(calendarDayText(QDate(2024, 2, 11)), "11-02-2024 (Paz)");
}

class PaymentFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { books.make(db); }

    int evrak = 4;
    int pay(PaymentKind kind, double meblag, const QDate& date, const QDate& vade)
    {
        SupplierPayment p;
        p.kind = kind;
        p.firma = books.firma;
        p.firmaCari = books.firmaCari;
        p.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
        p.islemTarihi = date;
        p.vade = vade;
        p.banka = books.bank;
        p.hesap = kind == PaymentKind::Transfer ? books.bankCari : 0;
        p.meblag = meblag;
        p.evrakNo = QString::number(++evrak);   // a cheque number is given once from a bank
        const auto out = writePayment(db.connection(), p, {QStringLiteral("AYŞE"), QStringLiteral("MERKEZ"), 1, date});
        EXPECT_TRUE(out.written());
        return db.scalar(QStringLiteral("SELECT REFERANS1RECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(out.key)).toInt();
    }

    testsupport::TestDatabase db;
    paytest::PaymentBooks books;
};

TEST_F(PaymentFiguresTest, MonthAndYearSumsOfOpenRemainders)
{
    // February 2024: a cheque of 2000 and a note of 1000 (400 paid) on the
    // 10th, a cheque of 300.50 on the 29th; a paid cheque on the 10th counts
    // nothing; a received cheque of 750 (250 collected) and a card
    // receivable of 125.25 on the 10th; a note in March.
    pay(PaymentKind::Cheque, 2000, QDate(2024, 2, 1), QDate(2024, 2, 10));
    const int note = pay(PaymentKind::Note, 1000, QDate(2024, 2, 1), QDate(2024, 2, 10));
    pay(PaymentKind::Cheque, 300.50, QDate(2024, 2, 1), QDate(2024, 2, 29));
    const int paid = pay(PaymentKind::Cheque, 999, QDate(2024, 2, 1), QDate(2024, 2, 10));
    pay(PaymentKind::Note, 80, QDate(2024, 2, 1), QDate(2024, 3, 1));
    books::set(db, "VERILENCEKSENET", note, {{"ODENENMEBLAG", 400.0}});
    books::set(db, "VERILENCEKSENET", paid, {{"ODENENMEBLAG", 999.0}, {"DURUMU", 2}});
    books::paper(db, {{"VADESI", QDate(2024, 2, 10)}, {"MEBLAG", 750.0}, {"ODENENMEBLAG", 250.0}, {"EVRAK", "1"}});
    books::cardCollection(db, {{"ISLEM_TARIH", QDate(2024, 1, 10)}, {"VADE_TARIHI", QDate(2024, 2, 10)},
                               {"BANKA_ID", 1}, {"TAHSILAT_ID", 0}, {"MUSTERI_ID", 0}, {"MEBLAG", 125.25}});

    Transaction tr(db.connection(), TransactionParams::reader());
    const auto rows = readMonthCalendar(tr, QDate(2024, 2, 20));
    ASSERT_EQ(rows.size(), 29u);
    const CalendarRow& tenth = rows[9];
    EXPECT_DOUBLE_EQ(tenth.vCek, 2000);
    EXPECT_DOUBLE_EQ(tenth.vSenet, 600);
    EXPECT_DOUBLE_EQ(tenth.vToplam(), 2600);
    EXPECT_DOUBLE_EQ(tenth.alacak, 625.25);
    EXPECT_DOUBLE_EQ(tenth.kalan(), -1974.75);
    EXPECT_DOUBLE_EQ(rows[28].vCek, 300.50);
    EXPECT_DOUBLE_EQ(rows[0].vToplam(), 0);
    const CalendarTotals t = totalsOf(rows);
    EXPECT_DOUBLE_EQ(t.vCek, 2300.50);
    EXPECT_DOUBLE_EQ(t.vSenet, 600);
    EXPECT_DOUBLE_EQ(t.alacak, 625.25);
    EXPECT_DOUBLE_EQ(t.kalan(), 625.25 - 2900.50);

    // An empty month has zeros everywhere.
    const CalendarTotals april = totalsOf(readMonthCalendar(tr, QDate(2024, 4, 1)));
    EXPECT_DOUBLE_EQ(april.vToplam() + april.alacak, 0);

    const auto year = readYearView(tr, QDate(2024, 7, 1));
    ASSERT_EQ(year.size(), 12u);
    EXPECT_DOUBLE_EQ(year[1].vToplam(), 2900.50);
    EXPECT_DOUBLE_EQ(year[2].vSenet, 80);
    EXPECT_DOUBLE_EQ(totalsOf(year).vToplam(), 2980.50);

    // The given list: open papers with an amount, oldest due date first.
    auto listed = readGivenPapers(tr, givenPapersStatement(PaperKindFilter::Both, false, {}, {}));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].tur, "CEK");
    EXPECT_EQ(listed[0].banka, "ZİRAAT");
    EXPECT_EQ(listed[0].verTarih, QDate(2024, 2, 1));
    EXPECT_EQ(listed[1].recNo, note);
    EXPECT_DOUBLE_EQ(listed[1].meblag, 600);
    EXPECT_TRUE(listed[1].banka.isEmpty());
    EXPECT_EQ(listed[1].verYer, "Tarım Kimya A.Ş.");
    EXPECT_EQ(listed[3].vade, QDate(2024, 3, 1));
    listed = readGivenPapers(tr, givenPapersStatement(PaperKindFilter::Notes, true, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].recNo, note);
}

TEST_F(PaymentFiguresTest, SupplierPaymentTotalsOfAMonth)
{
    // March 2024: cash 1000 on the 3rd and 250.25 on the 5th, a note of 1500
    // on the 3rd, a cheque of 2000 on the 5th, a transfer (not counted), a
    // February cash payment (not in the month), an endorsement of 400 on
    // the 5th, and a paper to a free payee (no account: left out).
    pay(PaymentKind::Cash, 1000, QDate(2024, 3, 3), {});
    pay(PaymentKind::Cash, 250.25, QDate(2024, 3, 5), {});
    pay(PaymentKind::Note, 1500, QDate(2024, 3, 3), QDate(2024, 4, 30));
    pay(PaymentKind::Cheque, 2000, QDate(2024, 3, 5), QDate(2024, 5, 2));
    pay(PaymentKind::Transfer, 999, QDate(2024, 3, 5), {});
    pay(PaymentKind::Cash, 77, QDate(2024, 2, 29), {});
    const QDate fifth(2024, 3, 5);
    books::movement(db, {{"RECORD_CODE", 320}, {"INSERTDATE", fifth}, {"USERADI", "AYŞE"},
                         {"BORCLUCARIRECORDNO", books.firmaCari}, {"ISLEMTARIHI", fifth}, {"MEBLAG", 400.0}});
    books::movement(db, {{"RECORD_CODE", 302}, {"INSERTDATE", fifth}, {"USERADI", "AYŞE"}, {"ISLEMTARIHI", fifth},
                         {"MEBLAG", 55.0}});

    Transaction tr(db.connection(), TransactionParams::reader());
    SupplierPaymentTotals t = readSupplierPaymentTotals(tr, 2024, 3, 0, {});
    ASSERT_EQ(t.days.size(), 31u);
    EXPECT_EQ(t.days[4].tarih, "5-3-2024");
    EXPECT_DOUBLE_EQ(t.days[2].nakit, 1000);
    EXPECT_DOUBLE_EQ(t.days[2].cek, 1500);
    EXPECT_DOUBLE_EQ(t.days[2].toplam(), 2500);
    EXPECT_DOUBLE_EQ(t.days[4].nakit, 250.25);
    EXPECT_DOUBLE_EQ(t.days[4].cek, 2000);
    EXPECT_DOUBLE_EQ(t.days[4].ciro, 400);
    EXPECT_DOUBLE_EQ(t.days[4].toplam(), 2650.25);
    EXPECT_DOUBLE_EQ(t.nakit, 1250.25);
    EXPECT_DOUBLE_EQ(t.cek, 3500);
    EXPECT_DOUBLE_EQ(t.ciro, 400);
    EXPECT_DOUBLE_EQ(t.toplam(), 5150.25);
    ASSERT_EQ(t.details.size(), 5u);
    EXPECT_EQ(t.details[1].tur, "Senet");
    EXPECT_EQ(t.details[1].aciklama, "30-04-2024 Vadeli Senet Verilmiştir.");
    EXPECT_EQ(t.details[1].adi, "Tarım Kimya A.Ş.");
    EXPECT_EQ(t.details[3].aciklama, "02-05-2024 - ZİRAAT ait çek Verilmiştir.");
    EXPECT_EQ(t.details[4].aciklama, "Cirolu Ödeme İşlemi");

    // Cash only, for the one supplier; nothing ticked gives nothing.
    PaidKinds cashOnly{true, false, false, false};
    t = readSupplierPaymentTotals(tr, 2024, 3, books.firmaCari, cashOnly);
    EXPECT_DOUBLE_EQ(t.toplam(), 1250.25);
    t = readSupplierPaymentTotals(tr, 2024, 3, books.firmaCari + 1000, {});
    EXPECT_TRUE(t.details.empty());
    t = readSupplierPaymentTotals(tr, 2024, 3, 0, {false, false, false, false});
    EXPECT_TRUE(t.details.empty());
    EXPECT_DOUBLE_EQ(t.toplam(), 0);
    EXPECT_EQ(readSupplierPaymentTotals(tr, 2024, 2, 0, {}).days.size(), 29u);
}

// The account procedures of the database: sub-account and customer state,
// an agent's sub-accounts, unfinished collections, current-account balance
// and movements, received papers by state and the customer list.
//
// One small set of books, whose figures were worked out by hand:
//
// Customer A (no 101, MERKEZ, SEBZE / KOY1)
//   A1 (agent K1), slips: two live, one deleted
//     line   TOPLAM   collected  due               open  overdue
//     L1     100.00   100.00     today-10          no
//     L2     250.50    50.50     today-5           yes   200.00
//     L3      80.00     0        none              yes
//     L4      60.00    10.00     30.12.1899        yes
//     L5      40.00     0        today+10          yes
//     L6      30.00     0        today             yes
//     L7      20.004   20.00     today-3           no (equal in cents)
//     L9     115.00     0        today-30          yes   115.00 (15 of it interest)
//     L8     999.00   deleted line
//     sales 695.504, overdue 315.00
//     collections: desk 110 (discount 10), 25, 40.004; agent 50; a deleted 1000
//     desk 175.004, agent 50, all 225.004, balance 470.50, discounts 10
//   A2 (season closed, code 5): lines 100.10 and 200.20, both paid; collections
//     turned by the season end into desk 180.30 (code 9, discount 5) and agent
//     120.00 (code 17): balance exactly 0 although the sums differ in their
//     last binary digits.
//   A: 3 slips, sales 995.804, desk 355.304, agent 170, all 525.304,
//      balance 470.50, overdue 315, discounts 15, 2 sub-accounts
// Customer B (no 102, MERKEZ, MEYVE / KOY1)
//   B1 (agent K1): line 300 paid, due yesterday; desk collection 500 of which
//      300 is spread: balance -200
//   B2: line 45.50 unpaid, due two days ago: overdue 45.50
//   B3: deleted sub-account (agent K1)
//   B: sales 345.50, desk 500, balance -154.50, overdue 45.50, 2 sub-accounts
// Customer C (no 103, SUBE2, SEBZE): C1 with one line of 10 due yesterday
// Customer D (no 104, MERKEZ, SEBZE / - / X): no sub-account, no sale
// Customer E (no 105, MERKEZ, SEBZE): deleted (code 0)
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QDate>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

qint64 cents(double amount) { return std::llround(amount * 100.0); }

QDate today() { return QDate::currentDate(); }

// One row of EKHESAP_DURUM, money in cents.
struct State {
    qint64 slips, sales, desk, agent, all, balance, overdue, discount;
};

class ProceduresAccounts : public ::testing::Test {
protected:
    int customer(int no, const QString& adi, const QString& soyadi, const QString& sube, const QString& grup1,
                 const QVariant& grup2 = {}, const QVariant& grup3 = {}, int code = 1)
    {
        return books::customer(db, {{"RECORD_CODE", code}, {"RECORD_ID", no}, {"SUBE", sube}, {"ADI", adi},
                                    {"SOYADI", soyadi}, {"GRUP1", grup1}, {"GRUP2", grup2}, {"GRUP3", grup3},
                                    {"ADRES", "Adres " + adi}, {"SEHIR", "ANTALYA"},
                                    {"TELEFON", "0242-" + QString::number(no)}, {"CEPTLFN", "0532"}});
    }

    int subAccount(int musteri, int komisyoncu, int code = 1)
    {
        return books::subAccount(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                      {"KOMISYONCURECORDNO", komisyoncu}, {"ORTAK", QString("Ortak %1").arg(musteri)},
                                      {"GRUP2", "SERA"}});
    }

    int agent(int no, const QString& adi, const QString& soyadi)
    {
        return books::agent(db, {{"RECORD_ID", no}, {"ID", QString("K%1").arg(no, 7, 10, QChar('0'))}, {"ADI", adi},
                                 {"SOYADI", soyadi}});
    }

    int account(const QString& adi)
    {
        static int next = 9001;
        return books::account(db, {{"RECORD_CODE", 3}, {"RECORD_ID", next++}, {"ADI", adi}});
    }

    int slip(int musteri, int ekhesap, int code = 1)
    {
        return books::saleSlip(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                    {"FISTARIHI", today()}, {"INSERTDATE", today()}});
    }

    // A sale line of one unit; TOPLAM includes the interest given.
    int line(int fis, int musteri, int ekhesap, double toplam, double tahsilat, const QVariant& vade,
             double vadeFarki = 0, int code = 1)
    {
        const double fiyat = toplam - vadeFarki;
        return books::saleLine(db, {{"RECORD_CODE", code}, {"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri},
                                    {"EKHESAPRECORDNO", ekhesap}, {"MALRECORDNO", 1},
                                    {"ISLEMTARIHI", today().addDays(-60)}, {"FIYAT", fiyat}, {"TOPLAM", toplam},
                                    {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat}, {"VADEFARKITOPLAMI", vadeFarki},
                                    {"TAHSILATTOPLAMI", tahsilat}, {"VADETARIHI", vade}});
    }

    int collection(int musteri, int ekhesap, int code, double meblag, double iskonto, const QDate& tarih)
    {
        return books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                      {"FISTARIHI", tarih}, {"INSERTDATE", today()}, {"MEBLAG", meblag},
                                      {"ISKONTO", iskonto}, {"DAGITILANMEBLAG", 0.0}});
    }

    void share(int tahsilat, int satisKalem, double meblag, int code = 3)
    {
        books::collectionShare(db, {{"RECORD_CODE", code}, {"TAHSILATRECORDNO", tahsilat},
                                    {"SATISKALEMRECORDNO", satisKalem}, {"TAHSILATTARIHI", today()},
                                    {"MEBLAG", meblag}});
    }

    int movement(int code, int borclu, int alacakli, double meblag, const QDate& tarih, int ref1 = 0, int ref2 = 0,
                 const QString& evrak = {}, const QString& aciklama = {})
    {
        return books::movement(db, {{"RECORD_CODE", code}, {"BORCLUCARIRECORDNO", borclu},
                                    {"ALACAKLICARIRECORDNO", alacakli}, {"REFERANS1RECORDNO", ref1},
                                    {"REFERANS2RECORDNO", ref2}, {"MEBLAG", meblag}, {"ISLEMTARIHI", tarih},
                                    {"INSERTDATE", today()}, {"EVRAK", evrak}, {"ACIKLAMA", aciklama}});
    }

    int paper(int code, int durumu, int tahsilat, int veren, double meblag, double odenen, const QString& evrak)
    {
        return books::paper(db, {{"RECORD_CODE", code}, {"TAHSILATRECORDNO", tahsilat}, {"REFERANS1RECORDNO", veren},
                                 {"MEBLAG", meblag}, {"ODENENMEBLAG", odenen}, {"VADESI", today().addDays(30)},
                                 {"DURUMU", durumu}, {"EVRAK", evrak}, {"BANKA", "ZİRAAT"},
                                 {"BORCLU", "Gerçek Borçlu"}});
    }

    void SetUp() override
    {
        const QVariant none;
        k1 = agent(7, QStringLiteral("Şükrü"), QStringLiteral("Çağlar"));
        agentWithout = agent(8, "Boş", "Komisyoncu");

        a = customer(101, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), "MERKEZ", "SEBZE", "KOY1");
        a1 = subAccount(a, k1);
        const int fa1 = slip(a, a1), fa2 = slip(a, a1);
        slip(a, a1, 0);
        const int l1 = line(fa1, a, a1, 100.00, 100.00, today().addDays(-10));
        const int l2 = line(fa1, a, a1, 250.50, 50.50, today().addDays(-5));
        line(fa1, a, a1, 80.00, 0, none);
        line(fa1, a, a1, 60.00, 10.00, QDate(1899, 12, 30));
        line(fa2, a, a1, 40.00, 0, today().addDays(10));
        line(fa2, a, a1, 30.00, 0, today());
        const int l7 = line(fa2, a, a1, 20.004, 20.00, today().addDays(-3));
        line(fa2, a, a1, 999.00, 0, today().addDays(-3), 0, 0);
        line(fa2, a, a1, 115.00, 0, today().addDays(-30), 15.00);
        t1 = collection(a, a1, 3, 110.00, 10.00, today().addDays(-20));
        share(t1, l1, 60.00);
        share(t1, l2, 50.00);
        share(t1, l2, 999.00, 0);
        t2 = collection(a, a1, 5, 50.00, 0, today().addDays(-5));
        share(t2, l2, 30.00, 5);
        t5 = collection(a, a1, 3, 25.00, 0, today().addDays(-10));
        const int t6 = collection(a, a1, 3, 40.004, 0, today().addDays(-1));
        share(t6, l7, 40.00);
        collection(a, a1, 0, 1000.00, 0, today());

        a2 = subAccount(a, 0, 5);
        const int fa3 = slip(a, a2);
        const int la21 = line(fa3, a, a2, 100.10, 100.10, today().addDays(-40));
        const int la22 = line(fa3, a, a2, 200.20, 200.20, today().addDays(-40));
        const int ta21 = collection(a, a2, 9, 180.30, 5.00, today().addDays(-40));
        share(ta21, la21, 100.10);
        share(ta21, la22, 80.20);
        share(collection(a, a2, 17, 120.00, 0, today().addDays(-40)), la22, 120.00, 5);

        b = customer(102, QStringLiteral("Ayşe"), QStringLiteral("Öztürk"), "MERKEZ", "MEYVE", "KOY1");
        b1 = subAccount(b, k1);
        const int lb1 = line(slip(b, b1), b, b1, 300.00, 300.00, today().addDays(-1));
        tb = collection(b, b1, 3, 500.00, 0, today().addDays(-2));
        share(tb, lb1, 300.00);
        b2 = subAccount(b, 0);
        line(slip(b, b2), b, b2, 45.50, 0, today().addDays(-2));
        subAccount(b, k1, 0);

        c = customer(103, "Can", "Kaya", "SUBE2", "SEBZE");
        const int c1 = subAccount(c, 0);
        line(slip(c, c1), c, c1, 10.00, 0, today().addDays(-1));

        d = customer(104, "Deniz", "Ak", "MERKEZ", "SEBZE", none, "X");
        e = customer(105, "Emre", "Silik", "MERKEZ", "SEBZE", none, none, 0);
    }

    State ekhesapDurum(const QVariant& ekhesap, const QVariant& musteri)
    {
        Transaction tr(db.connection());
        Query q(tr, "SELECT * FROM EKHESAP_DURUM(:E, :M)");
        q.bind("E", ekhesap).bind("M", musteri);
        q.exec();
        EXPECT_FALSE(q.eof());
        State s{q.asInt("S_FIS_ADET"), cents(q.asDouble("SATIS")), cents(q.asDouble("E_TAHSILAT")),
                cents(q.asDouble("K_TAHSILAT")), cents(q.asDouble("T_TAHSILAT")), cents(q.asDouble("BAKIYE")),
                cents(q.asDouble("GECIKEN")), cents(q.asDouble("ISKONTO"))};
        EXPECT_FALSE(q.next()) << "one row";
        return s;
    }

    TestDatabase db;
    int k1 = 0, agentWithout = 0;
    // A deleted customer with a live sub-account and an open line (its
    // figures must stay out of every list) and ten live customers without
    // sub-accounts: with no group chosen, the lists then leave out few
    // customers, and their sums are every account less those left out.
    void fewCustomersLeftOut()
    {
        const int gone = customer(106, "Fikret", "Yok", "MERKEZ", "SEBZE", {}, {}, -1);
        const int goneSub = subAccount(gone, 0);
        line(slip(gone, goneSub), gone, goneSub, 1234.00, 0, today().addDays(-4));
        for (int i = 0; i < 10; ++i)
            customer(110 + i, QStringLiteral("Ali %1").arg(i), "Boş", "MERKEZ", "BOS");
    }

    // A totals procedure's one row (SATIS, T_TAHSILAT, BAKIYE, GECIKEN,
    // SATIR_SAYISI) against the sums of the list's rows, whose sales,
    // collections, balance and overdue amount stand at the given columns,
    // to the cent, and their count.
    static void expectSubAccountSums(Transaction& tr, const std::vector<std::vector<QVariant>>& rows,
                                     const std::array<int, 4>& at, const QString& sumsSql,
                                     const std::map<QString, QVariant>& values, const std::string& what)
    {
        std::array<qint64, 4> expected{};
        for (const auto& row : rows)
            for (std::size_t i = 0; i < at.size(); ++i)
                expected[i] += cents(row[at[i]].toDouble());
        const auto sums = rowsOf(tr, sumsSql, values, {"SATIS", "T_TAHSILAT", "BAKIYE", "GECIKEN", "SATIR_SAYISI"});
        ASSERT_EQ(sums.size(), 1u) << what;
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_EQ(cents(sums[0][i].toDouble()), expected[i]) << what << " column " << i;
        EXPECT_EQ(sums[0][4].toInt(), int(rows.size())) << what;
    }

    // The given columns of every row of a statement.
    static std::vector<std::vector<QVariant>> rowsOf(Transaction& tr, const QString& sql,
                                                     const std::map<QString, QVariant>& values,
                                                     const std::vector<const char*>& columns)
    {
        Query q(tr, sql);
        for (const auto& [name, value] : values)
            q.bind(name, value);
        std::vector<std::vector<QVariant>> out;
        for (q.exec(); !q.eof(); q.next()) {
            std::vector<QVariant> row;
            for (const char* c : columns)
                row.push_back(q.value(QString::fromLatin1(c)));
            out.push_back(row);
        }
        return out;
    }

    // The limits a by-name list is tried with: 0, a cent on either side of
    // it, each balance of the rows (a tie: that row is left out) and one
    // above them all (no row kept: the sums take off none of the accounts
    // the list leaves out either).
    static std::set<double> limitsOf(const std::vector<std::vector<QVariant>>& rows, std::size_t balance)
    {
        std::set<double> limits{0.0, -0.01, 0.01, 1e9};
        for (const auto& row : rows)
            limits.insert(row[balance].toDouble());
        return limits;
    }

    // A balance list by name with a limit: its by-name procedure (inputs
    // :SIRA and :LIMIT), the same rows from the procedure that reads them all
    // (`all`, with the balance column to compare), and the orders of SIRA_
    // as that procedure's rows sort.
    // `byBalance` (with :LIMIT) gives the same rows by balance, the largest
    // first, one balance by `key`.
    struct LimitedList {
        QString byName, all, balance;
        std::size_t balanceAt;
        std::vector<std::pair<int, const char*>> orders;
        QString byBalance, key;
    };

    // With a limit the by-name list leaves out, as it reads, exactly the rows
    // whose balance is not above it, in each order of SIRA_; `sums` checks
    // the sums of the rows kept.
    template <typename Sums>
    static void expectRowsAboveLimits(Transaction& tr, const LimitedList& list, const std::map<QString, QVariant>& values,
                                      const std::vector<const char*>& figures, const std::string& what, Sums sums)
    {
        const QString byBalance = QStringLiteral(" ORDER BY %1 DESC, %2").arg(list.balance, list.key);
        auto unlimited = values;
        unlimited["LIMIT"] = QVariant();
        EXPECT_EQ(rowsOf(tr, list.byBalance, unlimited, figures), rowsOf(tr, list.all + byBalance, values, figures))
            << what << " by balance";
        for (const double limit : limitsOf(rowsOf(tr, list.all, values, figures), list.balanceAt)) {
            auto chosen = values;
            chosen["LIMIT"] = limit;
            const std::string at = what + " above " + std::to_string(limit);
            const QString kept = list.all + QStringLiteral(" AND %1 > :LIMIT").arg(list.balance);
            for (const auto& [sira, order] : list.orders) {
                auto ordered = chosen;
                ordered["SIRA"] = sira;
                EXPECT_EQ(rowsOf(tr, list.byName, ordered, figures),
                          rowsOf(tr, kept + QStringLiteral(" ORDER BY %1").arg(order), chosen, figures))
                    << at << " " << order;
            }
            EXPECT_EQ(rowsOf(tr, list.byBalance, chosen, figures), rowsOf(tr, kept + byBalance, chosen, figures))
                << at << " by balance";
            sums(rowsOf(tr, kept, chosen, figures), chosen, at);
        }
    }

    // MUSTERILISTE_ADA_GORE against MUSTERILISTE, the sums from
    // MUSTERILISTE_TOPLAM with the limit.
    static void expectCustomersAboveLimits(Transaction& tr, const std::map<QString, QVariant>& values,
                                           const std::vector<const char*>& figures, const std::string& what)
    {
        const LimitedList list{
            "SELECT * FROM MUSTERILISTE_ADA_GORE(:G1, :G2, NULL, :SUBE, :SIRA, :LIMIT) WHERE NO_ > 0",
            "SELECT * FROM MUSTERILISTE(:G1, :G2, NULL, :SUBE) WHERE NO_ > 0",
            "TOPBAKIYE",
            7,
            {{0, "ADI_ COLLATE PXW_TURK"}, {1, "ADI_ COLLATE PXW_TURK DESC"}, {2, "NO_"}, {3, "NO_ DESC"},
             {4, "KODU_"}, {5, "KODU_ DESC"}},
            "SELECT * FROM MUSTERILISTE_BAKIYEYE_GORE(:G1, :G2, NULL, :SUBE, :LIMIT) WHERE NO_ > 0",
            "RECNO_"};
        expectRowsAboveLimits(tr, list, values, figures, what, [&](const auto& rows, const auto& chosen, const auto& at) {
            std::array<qint64, 4> expected{};
            for (const auto& row : rows)
                for (std::size_t i = 0; i < expected.size(); ++i)
                    expected[i] += cents(row[5 + i].toDouble());
            const auto sums = rowsOf(tr, "SELECT * FROM MUSTERILISTE_TOPLAM(:G1, :G2, NULL, :SUBE, :LIMIT)", chosen,
                                     {"TOPSATIS", "TOPTAHSILAT", "TOPBAKIYE", "TOPGECIKEN"});
            ASSERT_EQ(sums.size(), 1u) << at;
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(cents(sums[0][i].toDouble()), expected[i]) << at << " column " << i;
        });
    }

    // EKHESAPLISTE_ADA_GORE against EKHESAPLISTE, the sums and count from
    // EKHESAPLISTE_TOPLAM with the limit, and the same sums and count that
    // EKHESAPLISTE_BAKIYEYE_GORE's rows carry (none when no row is kept).
    static void expectSubAccountsAboveLimits(Transaction& tr, const std::map<QString, QVariant>& values,
                                             const std::vector<const char*>& figures, const std::string& what)
    {
        const LimitedList list{
            "SELECT * FROM EKHESAPLISTE_ADA_GORE(:G1, NULL, NULL, :SUBE, :SIRA, :LIMIT) WHERE MS_NO > 0",
            "SELECT * FROM EKHESAPLISTE(NULL, :G1, NULL, NULL, NULL, NULL, NULL, :SUBE) WHERE MS_NO > 0",
            "BAKIYE",
            12,
            {{0, "MS_ADI COLLATE PXW_TURK, MS_NO, EH_KAYIT_NO"},
             {1, "MS_ADI COLLATE PXW_TURK, MS_NO, EH_KAYIT_NO"},
             {2, "MS_ADI COLLATE PXW_TURK DESC, MS_NO DESC, EH_KAYIT_NO"},
             {3, "MS_NO, EH_KAYIT_NO"},
             {4, "MS_NO DESC, EH_KAYIT_NO"}},
            "SELECT * FROM EKHESAPLISTE_BAKIYEYE_GORE(:G1, NULL, NULL, :SUBE, :LIMIT) WHERE MS_NO > 0",
            "EH_KAYIT_NO"};
        expectRowsAboveLimits(tr, list, values, figures, what, [&](const auto& rows, const auto& chosen, const auto& at) {
            expectSubAccountSums(tr, rows, {8, 11, 12, 13},
                                 "SELECT * FROM EKHESAPLISTE_TOPLAM(:G1, NULL, NULL, :SUBE, :LIMIT)", chosen, at);
            expectSubAccountSums(tr, rows, {8, 11, 12, 13},
                                 "SELECT COALESCE(L.SUM_SATIS, 0) AS SATIS, COALESCE(L.SUM_T_TAHSILAT, 0) AS T_TAHSILAT,"
                                 " COALESCE(L.SUM_BAKIYE, 0) AS BAKIYE, COALESCE(L.SUM_GECIKEN, 0) AS GECIKEN,"
                                 " COALESCE(L.ROW_COUNT_, 0) AS SATIR_SAYISI FROM RDB$DATABASE LEFT JOIN"
                                 " (SELECT FIRST 1 * FROM EKHESAPLISTE_BAKIYEYE_GORE(:G1, NULL, NULL, :SUBE, :LIMIT)"
                                 "  WHERE MS_NO > 0) L ON 1 = 1",
                                 chosen, at + " carried by the rows");
        });
    }

    // An overdue amount of D's new sub-account without any running totals
    // (the triggers never leave one so, but the sums must not count on it):
    // its balance is 0, so it is kept only below a negative limit.
    void overdueWithoutTotals()
    {
        const int d1 = subAccount(d, 0);
        books::writeRow(db, "EKHESAPVADE", {{"MUSTERIRECORDNO", d}, {"EKHESAPRECORDNO", d1},
                                            {"VADETARIHI", QDate::currentDate().addDays(-3)}, {"ACIK", 12.5}});
    }

    int a = 0, a1 = 0, a2 = 0, b = 0, b1 = 0, b2 = 0, c = 0, d = 0, e = 0;
    int t1 = 0, t2 = 0, t5 = 0, tb = 0;
};

void expectState(const char* what, const State& got, const State& want)
{
    EXPECT_EQ(got.slips, want.slips) << what;
    EXPECT_EQ(got.sales, want.sales) << what;
    EXPECT_EQ(got.desk, want.desk) << what;
    EXPECT_EQ(got.agent, want.agent) << what;
    EXPECT_EQ(got.all, want.all) << what;
    EXPECT_EQ(got.balance, want.balance) << what;
    EXPECT_EQ(got.overdue, want.overdue) << what;
    EXPECT_EQ(got.discount, want.discount) << what;
}

}  // namespace

TEST_F(ProceduresAccounts, SubAccountAndCustomerState)
{
    const QVariant none;
    const State stateA1{2, 69550, 17500, 5000, 22500, 47050, 31500, 1000};
    expectState("A1", ekhesapDurum(a1, none), stateA1);
    expectState("A1 with another customer given", ekhesapDurum(a1, b), stateA1);
    expectState("A2 closed", ekhesapDurum(a2, none), {1, 30030, 18030, 12000, 30030, 0, 0, 500});
    expectState("customer A", ekhesapDurum(none, a), {3, 99580, 35530, 17000, 52530, 47050, 31500, 1500});
    expectState("customer B", ekhesapDurum(none, b), {2, 34550, 50000, 0, 50000, -15450, 4550, 0});
    expectState("customer D", ekhesapDurum(none, d), {0, 0, 0, 0, 0, 0, 0, 0});
    expectState("nothing given", ekhesapDurum(none, none), {0, 0, 0, 0, 0, 0, 0, 0});

    // The settled season-closed sub-account reads exactly 0, as the sale
    // window's season-end test compares it.
    Transaction tr(db.connection());
    Query q(tr, "SELECT BAKIYE FROM EKHESAP_DURUM(:E, NULL)");
    q.bind("E", a2);
    q.exec();
    EXPECT_EQ(q.asDouble("BAKIYE"), 0.0);

    Query t(tr, "SELECT * FROM PRCDREKHESAPTOPLAMLARI(:E)");
    t.bind("E", a1);
    t.exec();
    EXPECT_EQ(t.asInt("SATISFISADET"), 2);
    EXPECT_EQ(cents(t.asDouble("TUMSATISLAR")), 69550);
    EXPECT_EQ(cents(t.asDouble("MUSTERIDENTAHSILATLAR")), 17500);
    EXPECT_EQ(cents(t.asDouble("KOMISYONCUDANTAHSILATLAR")), 5000);
    EXPECT_EQ(cents(t.asDouble("TUMTAHSILATLAR")), 22500);
    EXPECT_EQ(cents(t.asDouble("BAKIYE")), 47050);
    EXPECT_EQ(cents(t.asDouble("GECIKEN")), 31500);
    EXPECT_FALSE(t.next());
}

TEST_F(ProceduresAccounts, AgentSubAccounts)
{
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM PRCDRKOMISYONCUEKHESAPLARI(:K)");
    q.bind("K", k1);
    q.exec();

    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("EKHESAPRECORDNO"), a1);
    EXPECT_EQ(q.asInt("EKHESAPRECORDCODE"), 1);
    EXPECT_TRUE(q.asDateTime("EKHESAPRECORDDATETIME").isValid());
    EXPECT_EQ(q.asString("EKHESAPORTAK"), QString("Ortak %1").arg(a));
    EXPECT_EQ(q.asString("EKHESAPGRUP1"), "DOMATES");
    EXPECT_EQ(q.asString("EKHESAPGRUP2"), "SERA");
    EXPECT_EQ(q.asInt("MUSTERIRECORDNO"), a);
    EXPECT_EQ(q.asInt("MUSTERIRECORDCODE"), 1);
    EXPECT_TRUE(q.asDateTime("MUSTERIRECORDDATETIME").isValid());
    EXPECT_EQ(q.asInt("MUSTERIRECORDID"), 101);
    EXPECT_EQ(q.asString("MUSTERIID"), "00000101");
    EXPECT_EQ(q.asString("MUSTERIADI"), QStringLiteral("Ali"));
    EXPECT_EQ(q.asString("MUSTERISOYADI"), QStringLiteral("Yılmaz"));
    EXPECT_EQ(q.asString("MUSTERIADISOYADI"), QStringLiteral("Ali Yılmaz"));
    EXPECT_EQ(q.asString("MUSTERITELEFON"), "0242-101");
    EXPECT_EQ(q.asString("MUSTERICEPTLFN"), "0532");
    EXPECT_EQ(cents(q.asDouble("TUMSATISLAR")), 69550);
    EXPECT_EQ(cents(q.asDouble("MUSTERIDENTAHSILATLAR")), 17500);
    EXPECT_EQ(cents(q.asDouble("KOMISYONCUDANTAHSILATLAR")), 5000);
    EXPECT_EQ(cents(q.asDouble("TUMTAHSILATLAR")), 22500);
    EXPECT_EQ(cents(q.asDouble("BAKIYE")), 47050);
    EXPECT_EQ(cents(q.asDouble("GECIKEN")), 31500);

    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt("EKHESAPRECORDNO"), b1);
    EXPECT_EQ(q.asString("MUSTERIADISOYADI"), QStringLiteral("Ayşe Öztürk"));
    EXPECT_EQ(cents(q.asDouble("TUMSATISLAR")), 30000);
    EXPECT_EQ(cents(q.asDouble("MUSTERIDENTAHSILATLAR")), 50000);
    EXPECT_EQ(cents(q.asDouble("KOMISYONCUDANTAHSILATLAR")), 0);
    EXPECT_EQ(cents(q.asDouble("BAKIYE")), -20000);
    EXPECT_EQ(cents(q.asDouble("GECIKEN")), 0);
    EXPECT_FALSE(q.next()) << "the deleted sub-account of the agent is not listed";

    Query none(tr, "SELECT COUNT(*) FROM PRCDRKOMISYONCUEKHESAPLARI(:K)");
    none.bind("K", agentWithout);
    EXPECT_EQ(none.scalar().toInt(), 0);
}

TEST_F(ProceduresAccounts, UnfinishedCollectionsOldestFirst)
{
    struct Row {
        int fis;
        qint64 meblag, kalemToplam;
        bool operator==(const Row&) const = default;
    };
    auto rows = [&](int ekhesap) {
        Transaction tr(db.connection());
        Query q(tr, "SELECT * FROM BITMEMISTAHSILAT(:E)");
        q.bind("E", ekhesap);
        std::vector<Row> out;
        for (q.exec(); !q.eof(); q.next())
            out.push_back({int(q.asInt("FISNO")), cents(q.asDouble("MEBLAG")), cents(q.asDouble("KALEM_TOPLAM"))});
        return out;
    };
    // t5 (10 days old, nothing spread) comes before t2 (5 days old) although
    // it was entered later; t1 is spread in full (its deleted share does not
    // count), 40.004 against 40.00 is settled in cents, the deleted
    // collection is left out.
    EXPECT_EQ(rows(a1), (std::vector<Row>{{t5, 2500, 0}, {t2, 5000, 3000}}));
    EXPECT_EQ(rows(b1), (std::vector<Row>{{tb, 50000, 30000}}));
    EXPECT_TRUE(rows(a2).empty());
}

TEST_F(ProceduresAccounts, CurrentAccountBalance)
{
    const int debit = account("Borçlu Hesap"), credit = account("Alacaklı Hesap");
    const int settled = account("Kapalı Hesap"), idle = account("Boş Hesap");
    const QDate day = today();
    movement(9, debit, 0, 100.00, day);
    movement(513, debit, credit, 50.25, day);
    movement(17, credit, debit, 30.00, day);
    movement(0, debit, 0, 999.00, day);  // deleted
    movement(17, credit, 0, 5.50, day);
    movement(9, settled, 0, 20.00, day);
    movement(17, 0, settled, 20.00, day);
    movement(3, 1, 0, 77.00, day);  // the other side 0 is no account

    struct Case {
        int cari;
        qint64 borc, alacak, bakiye;
        const char* side;
    };
    const Case cases[] = {
        {debit, 15025, 3000, 12025, "B"},
        {credit, 3550, 5025, 1475, "A"},
        {settled, 2000, 2000, 0, ""},
        {idle, 0, 0, 0, ""},
        {0, 0, 0, 0, ""},
    };
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM CARIBAKIYE(:C)");
    for (const Case& c : cases) {
        q.bind("C", c.cari);
        q.exec();
        ASSERT_FALSE(q.eof()) << c.cari;
        EXPECT_EQ(cents(q.asDouble("C_BORC")), c.borc) << c.cari;
        EXPECT_EQ(cents(q.asDouble("C_ALACAK")), c.alacak) << c.cari;
        EXPECT_EQ(cents(q.asDouble("C_BAKIYE")), c.bakiye) << c.cari;
        EXPECT_EQ(q.asString("C_B_A"), QString::fromLatin1(c.side)) << c.cari;
        EXPECT_FALSE(q.next());
        q.close();
    }
}

TEST_F(ProceduresAccounts, CurrentAccountMovements)
{
    const int kasa = account("KASA"), diger = account("Masraf Hesabı");
    const QDate day = today();
    const int pB = paper(5, 1, tb, b, 1000.00, 400.00, "S-2");
    const int m1 = movement(3, kasa, 0, 100.00, day.addDays(-10), t1, a, "E1", "Tahsilat");
    const int m2 = movement(17, diger, kasa, 30.00, day.addDays(-5), 0, 0, "E2", "Tediyat");
    const int m3 = movement(5, kasa, 0, 40.00, day.addDays(-5), 0, k1);
    const int m4 = movement(33, kasa, 0, 70.00, day, b, pB);
    const int m5 = movement(513, 0, kasa, 15.00, day);
    const int m7 = movement(513, kasa, kasa, 12.00, day);
    movement(0, kasa, 0, 999.00, day);  // deleted

    struct Row {
        int fis;
        qint64 borc, alacak;
        QString cariAdi;
        int kind;
    };
    const std::map<int, Row> all = {
        {m1, {m1, 10000, 0, QStringLiteral("Ali Yılmaz"), 3}},
        {m2, {m2, 0, 3000, QStringLiteral("Masraf Hesabı"), 17}},
        {m3, {m3, 4000, 0, QStringLiteral("Şükrü Çağlar"), 5}},
        {m4, {m4, 7000, 0, QStringLiteral("Ayşe Öztürk"), 33}},
        {m5, {m5, 0, 1500, QString(), 513}},
        {m7, {m7, 1200, 1200, QStringLiteral("KASA"), 513}},
    };
    struct Case {
        QVariant ilk, son;
        std::set<int> fis;
    };
    const Case cases[] = {
        {QVariant(), QVariant(), {m1, m2, m3, m4, m5, m7}},
        {day.addDays(-5), day.addDays(-5), {m2, m3}},
        {QVariant(), day.addDays(-6), {m1}},
        {day.addDays(-1), QVariant(), {m4, m5, m7}},
        {day.addDays(1), QVariant(), {}},
    };
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM CARIISLEMLER(:C, :ILK, :SON) ORDER BY TARIH, FIS_NO");
    for (const Case& c : cases) {
        q.bind("C", kasa).bind("ILK", c.ilk).bind("SON", c.son);
        std::set<int> got;
        for (q.exec(); !q.eof(); q.next()) {
            const int fis = int(q.asInt("FIS_NO"));
            got.insert(fis);
            ASSERT_TRUE(all.count(fis)) << fis;
            const Row& want = all.at(fis);
            EXPECT_EQ(cents(q.asDouble("BORC")), want.borc) << fis;
            EXPECT_EQ(cents(q.asDouble("ALACAK")), want.alacak) << fis;
            EXPECT_EQ(q.asString("CARI_ADI"), want.cariAdi) << fis;
            EXPECT_EQ(q.asInt("REC_COD"), want.kind) << fis;
        }
        EXPECT_EQ(got, c.fis) << c.ilk.toString().toStdString() << " - " << c.son.toString().toStdString();
    }

    // Date, document and description of a row, and the other account's view.
    q.bind("C", diger).bind("ILK", QVariant()).bind("SON", QVariant());
    q.exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInt("FIS_NO"), m2);
    EXPECT_EQ(q.asDate("TARIH"), day.addDays(-5));
    EXPECT_EQ(q.asString("EVRAK_NO"), "E2");
    EXPECT_EQ(q.asString("ACIKLAM"), "Tediyat");
    EXPECT_EQ(cents(q.asDouble("BORC")), 3000);
    EXPECT_EQ(cents(q.asDouble("ALACAK")), 0);
    EXPECT_EQ(q.asString("CARI_ADI"), "KASA");
    EXPECT_FALSE(q.next());

    // The supplier statement writes its dates into the statement text as
    // 'mm-dd-yyyy'.
    const QString first = day.addDays(-5).toString("MM-dd-yyyy");
    Query text(tr, QString("SELECT COUNT(*) FROM CariIslemler( %1, '%2' , '%2' )").arg(kasa).arg(first));
    EXPECT_EQ(text.scalar().toInt(), 2);

    // No account: nothing, although many movements have 0 on one side.
    Query zero(tr, "SELECT COUNT(*) FROM CARIISLEMLER(0, NULL, NULL)");
    EXPECT_EQ(zero.scalar().toInt(), 0);
}

TEST_F(ProceduresAccounts, ReceivedPapersByState)
{
    const int p1 = paper(3, 1, t1, a, 500.00, 0, "C-1");
    const int p2 = paper(5, 1, tb, b, 1000.00, 400.00, "S-2");
    const int p3 = paper(9, 2, 0, k1, 300.00, 300.00, "C-3");
    const int p4 = paper(17, 3, 0, k1, 250.00, 250.00, "S-4");
    paper(0, 1, t1, a, 777.00, 0, "C-5");  // deleted

    struct Row {
        int th;
        qint64 meblag, odenen;
        QString tur;
        int tur2;
        QString evrak, adi;
    };
    const std::map<int, Row> rows = {
        {p1, {t1, 50000, 0, "CEK", 3, "C-1", QStringLiteral("Ali Yılmaz")}},
        {p2, {tb, 100000, 40000, "SENET", 5, "S-2", QStringLiteral("Ayşe Öztürk")}},
        {p3, {0, 30000, 30000, "CEK", 9, "C-3", QStringLiteral("Şükrü Çağlar")}},
        {p4, {0, 25000, 25000, "SENET", 17, "S-4", QStringLiteral("Şükrü Çağlar")}},
    };
    const std::pair<int, std::set<int>> cases[] = {{1, {p1, p2}}, {2, {p3}}, {3, {p4}}, {4, {}}};

    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM CEKDOKUM(:DETAY) ORDER BY VADE_");
    for (const auto& [state, papers] : cases) {
        q.bind("DETAY", state);
        std::set<int> got;
        for (q.exec(); !q.eof(); q.next()) {
            const int cs = int(q.asInt("CS_REC_"));
            got.insert(cs);
            ASSERT_TRUE(rows.count(cs)) << cs;
            const Row& want = rows.at(cs);
            EXPECT_EQ(q.asInt("TH_REC_"), want.th) << cs;
            EXPECT_EQ(q.asDate("VADE_"), today().addDays(30)) << cs;
            EXPECT_EQ(cents(q.asDouble("MEBLAG_")), want.meblag) << cs;
            EXPECT_EQ(cents(q.asDouble("ODENEN_")), want.odenen) << cs;
            EXPECT_EQ(q.asString("TUR_"), want.tur) << cs;
            EXPECT_EQ(q.asInt("TUR2_"), want.tur2) << cs;
            EXPECT_EQ(q.asString("EVRAKNO_"), want.evrak) << cs;
            EXPECT_EQ(q.asString("BORCLU_"), QStringLiteral("Gerçek Borçlu")) << cs;
            EXPECT_EQ(q.asString("BANKA_"), QStringLiteral("ZİRAAT")) << cs;
            EXPECT_EQ(q.asString("ADI_"), want.adi) << cs;
        }
        EXPECT_EQ(got, papers) << "state " << state;
    }
}

TEST_F(ProceduresAccounts, CustomerListByGroupsAndBranch)
{
    struct Figures {
        int no, ekhesap;
        qint64 satis, desk, agent, all, balance, overdue;
    };
    const std::map<int, Figures> figures = {
        {a, {101, 2, 99580, 35530, 17000, 52530, 47050, 31500}},
        {b, {102, 2, 34550, 50000, 0, 50000, -15450, 4550}},
        {c, {103, 1, 1000, 0, 0, 0, 1000, 1000}},
        {d, {104, 0, 0, 0, 0, 0, 0, 0}},
    };
    struct Case {
        QVariant g1, g2, g3, sube;
        std::set<int> customers;
    };
    // Lists of most customers read the books in one grouped pass, lists of a
    // few customers customer by customer: both must give the same figures.
    const Case cases[] = {
        {{}, {}, {}, {}, {a, b, c, d}},
        {{}, {}, {}, "MERKEZ", {a, b, d}},
        {"SEBZE", {}, {}, "MERKEZ", {a, d}},
        {"SEBZE", {}, {}, {}, {a, c, d}},
        {"SEBZE", "KOY1", {}, {}, {a}},
        {{}, "KOY1", {}, {}, {a, b}},
        {"MEYVE", {}, {}, "MERKEZ", {b}},
        {{}, {}, "X", {}, {d}},
        {{}, {}, {}, "SUBE2", {c}},
        {"YOK", {}, {}, {}, {}},
        {{}, {}, {}, "", {}},
    };
    Transaction tr(db.connection());
    Query q(tr, "SELECT * FROM MUSTERILISTE(:GRUP1, :GRUP2, :GRUP3, :SUBE)");
    for (const Case& c : cases) {
        q.bind("GRUP1", c.g1).bind("GRUP2", c.g2).bind("GRUP3", c.g3).bind("SUBE", c.sube);
        std::set<int> got;
        for (q.exec(); !q.eof(); q.next()) {
            const int rec = int(q.asInt("RECNO_"));
            got.insert(rec);
            ASSERT_TRUE(figures.count(rec)) << rec;
            const Figures& f = figures.at(rec);
            EXPECT_EQ(q.asInt("NO_"), f.no);
            EXPECT_EQ(q.asString("KODU_"), QString::number(f.no).rightJustified(8, '0'));
            EXPECT_EQ(q.asInt("EKHESAPSAYISI"), f.ekhesap) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPSATIS")), f.satis) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPEKHESAPTAHSILAT")), f.desk) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPKOMISYONCUTAHSILAT")), f.agent) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPTAHSILAT")), f.all) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPBAKIYE")), f.balance) << f.no;
            EXPECT_EQ(cents(q.asDouble("TOPGECIKEN")), f.overdue) << f.no;
        }
        EXPECT_EQ(got, c.customers) << c.g1.toString().toStdString() << "/" << c.g2.toString().toStdString()
                                    << "/" << c.g3.toString().toStdString() << "/"
                                    << c.sube.toString().toStdString();
    }

    // Card fields of one row.
    q.bind("GRUP1", QVariant()).bind("GRUP2", QVariant()).bind("GRUP3", QVariant()).bind("SUBE", "MERKEZ");
    for (q.exec(); !q.eof() && q.asInt("RECNO_") != b; q.next()) {
    }
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("ADI_"), QStringLiteral("Ayşe Öztürk"));
    EXPECT_EQ(q.asString("ADRES_"), QStringLiteral("Adres Ayşe"));
    EXPECT_EQ(q.asString("SEHIR_"), "ANTALYA");
    EXPECT_EQ(q.asString("TELEFON_"), "0242-102");
    EXPECT_EQ(q.asString("CEP_"), "0532");
}

TEST_F(ProceduresAccounts, CustomerListByNameAndItsSums)
{
    fewCustomersLeftOut();
    const std::vector<const char*> figures{"RECNO_",     "NO_",         "KODU_",     "ADI_",
                                           "EKHESAPSAYISI", "TOPSATIS", "TOPTAHSILAT", "TOPBAKIYE",
                                           "TOPGECIKEN", "TOPEKHESAPTAHSILAT", "TOPKOMISYONCUTAHSILAT"};
    struct Case {
        QVariant g1, g2, sube;
    };
    const Case cases[] = {{{}, {}, {}}, {{}, {}, "MERKEZ"}, {"SEBZE", {}, {}}, {"BOS", {}, "MERKEZ"},
                          {{}, "KOY1", {}}, {"YOK", {}, {}}};
    Transaction tr(db.connection());
    for (const Case& c : cases) {
        const std::string what = (c.g1.toString() + "/" + c.g2.toString() + "/" + c.sube.toString()).toStdString();
        const std::map<QString, QVariant> values{{"G1", c.g1}, {"G2", c.g2}, {"SUBE", c.sube}};
        // The same rows and figures as MUSTERILISTE, in the engine's order of
        // the name.
        const auto byName = rowsOf(tr, "SELECT * FROM MUSTERILISTE_ADA_GORE(:G1, :G2, NULL, :SUBE)", values, figures);
        const auto sorted =
            rowsOf(tr, "SELECT * FROM MUSTERILISTE(:G1, :G2, NULL, :SUBE) ORDER BY ADI_", values, figures);
        EXPECT_EQ(byName, sorted) << what;
        // The title orders SIRA_ chooses: the same rows as the engine sorts them.
        const std::pair<int, const char*> orders[] = {
            {1, "ADI_ COLLATE PXW_TURK DESC"}, {2, "NO_"}, {3, "NO_ DESC"}, {4, "KODU_"}, {5, "KODU_ DESC"}};
        for (const auto& [sira, order] : orders) {
            auto chosen = values;
            chosen["SIRA"] = sira;
            EXPECT_EQ(rowsOf(tr, "SELECT * FROM MUSTERILISTE_ADA_GORE(:G1, :G2, NULL, :SUBE, :SIRA)", chosen, figures),
                      rowsOf(tr, QStringLiteral("SELECT * FROM MUSTERILISTE(:G1, :G2, NULL, :SUBE) ORDER BY %1").arg(order),
                             values, figures))
                << what << " " << order;
        }

        // The sums are those of the rows with a number, to the cent.
        qint64 satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
        for (const auto& row : sorted) {
            if (row[1].toInt() <= 0)
                continue;
            satis += cents(row[5].toDouble());
            tahsilat += cents(row[6].toDouble());
            bakiye += cents(row[7].toDouble());
            geciken += cents(row[8].toDouble());
        }
        const auto sums = rowsOf(tr, "SELECT * FROM MUSTERILISTE_TOPLAM(:G1, :G2, NULL, :SUBE)", values,
                                 {"TOPSATIS", "TOPTAHSILAT", "TOPBAKIYE", "TOPGECIKEN"});
        ASSERT_EQ(sums.size(), 1u);
        EXPECT_EQ(cents(sums[0][0].toDouble()), satis) << what;
        EXPECT_EQ(cents(sums[0][1].toDouble()), tahsilat) << what;
        EXPECT_EQ(cents(sums[0][2].toDouble()), bakiye) << what;
        EXPECT_EQ(cents(sums[0][3].toDouble()), geciken) << what;

        expectCustomersAboveLimits(tr, values, figures, what);
    }
    // Every customer of the books: A's, B's and C's figures, not the deleted one's.
    const auto all = rowsOf(tr, "SELECT * FROM MUSTERILISTE_TOPLAM(NULL, NULL, NULL, NULL)", {},
                            {"TOPSATIS", "TOPGECIKEN"});
    EXPECT_EQ(cents(all[0][0].toDouble()), 99580 + 34550 + 1000);
    EXPECT_EQ(cents(all[0][1].toDouble()), 31500 + 4550 + 1000);

    overdueWithoutTotals();
    Transaction after(db.connection());
    expectCustomersAboveLimits(after, {{"G1", {}}, {"G2", {}}, {"SUBE", "MERKEZ"}}, figures, "overdue without totals");
    EXPECT_EQ(cents(rowsOf(after, "SELECT TOPGECIKEN FROM MUSTERILISTE_TOPLAM(NULL, NULL, NULL, 'MERKEZ', -0.01)", {},
                           {"TOPGECIKEN"})[0][0]
                        .toDouble()),
              31500 + 1250);   // A and D; B (-154.50) left out
}

// Namesakes of A, numbered against the order they were made in: the title
// orders by name and number put them by number, both ways.
TEST_F(ProceduresAccounts, SubAccountListByNameAndNumberPutsNamesakesByNumber)
{
    for (const int no : {130, 99, 120})
        subAccount(customer(no, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), "MERKEZ", "SEBZE"), 0);
    subAccount(customer(125, QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), "MERKEZ", "SEBZE"), 0);
    Transaction tr(db.connection());
    const std::vector<const char*> figures{"EH_KAYIT_NO", "MS_NO", "MS_ADI", "BAKIYE"};
    for (const auto& [sira, order] : {std::pair<int, const char*>{1, "MS_ADI COLLATE PXW_TURK, MS_NO, EH_KAYIT_NO"},
                                      {2, "MS_ADI COLLATE PXW_TURK DESC, MS_NO DESC, EH_KAYIT_NO"}}) {
        const auto listed = rowsOf(tr, "SELECT * FROM EKHESAPLISTE_ADA_GORE(NULL, NULL, NULL, 'MERKEZ', :SIRA)",
                                   {{"SIRA", sira}}, figures);
        EXPECT_EQ(listed, rowsOf(tr,
                                 QStringLiteral("SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                                                " 'MERKEZ') ORDER BY %1")
                                     .arg(order),
                                 {}, figures))
            << order;
        EXPECT_GE(listed.size(), 5u);
    }
}

TEST_F(ProceduresAccounts, SubAccountListByNameAndItsSums)
{
    // Left out with no group chosen: B's deleted sub-account, the deleted
    // customer's, the walk-in customer 0's.
    fewCustomersLeftOut();
    const std::vector<const char*> figures{
        "EH_KAYIT_NO", "MS_KAYIT_NO", "MS_NO",      "MS_ADI",     "KMS_ADI", "KMS_REC",  "EH_ORTAK",
        "S_FIS_ADET",  "SATIS",       "E_TAHSILAT", "K_TAHSILAT", "T_TAHSILAT", "BAKIYE", "GECIKEN",
        "ISKONTO",     "VADEFARKI",   "T_ADET",     "EH_GRUP1",   "MS_GRUP1", "MS_TELEFON", "EH_BARKODU"};
    struct Case {
        QVariant g1, sube;
    };
    const Case cases[] = {{{}, {}}, {{}, "MERKEZ"}, {"DOMATES", {}}, {"YOK", "MERKEZ"}};
    Transaction tr(db.connection());
    for (const Case& c : cases) {
        const std::string what = (c.g1.toString() + "/" + c.sube.toString()).toStdString();
        const std::map<QString, QVariant> values{{"G1", c.g1}, {"SUBE", c.sube}};
        const auto byName = rowsOf(tr, "SELECT * FROM EKHESAPLISTE_ADA_GORE(:G1, NULL, NULL, :SUBE) WHERE MS_NO > 0",
                                   values, figures);
        const auto sorted = rowsOf(tr,
                                   "SELECT * FROM EKHESAPLISTE(NULL, :G1, NULL, NULL, NULL, NULL, NULL, :SUBE)"
                                   " WHERE MS_NO > 0 ORDER BY MS_ADI, EH_KAYIT_NO",
                                   values, figures);
        EXPECT_EQ(byName, sorted) << what;
        // The title orders SIRA_ chooses, a customer's sub-accounts together.
        const std::pair<int, const char*> orders[] = {{1, "MS_ADI COLLATE PXW_TURK, MS_NO, EH_KAYIT_NO"},
                                                      {2, "MS_ADI COLLATE PXW_TURK DESC, MS_NO DESC, EH_KAYIT_NO"},
                                                      {3, "MS_NO, EH_KAYIT_NO"},
                                                      {4, "MS_NO DESC, EH_KAYIT_NO"}};
        for (const auto& [sira, order] : orders) {
            auto chosen = values;
            chosen["SIRA"] = sira;
            EXPECT_EQ(rowsOf(tr, "SELECT * FROM EKHESAPLISTE_ADA_GORE(:G1, NULL, NULL, :SUBE, :SIRA) WHERE MS_NO > 0",
                             chosen, figures),
                      rowsOf(tr,
                             QStringLiteral("SELECT * FROM EKHESAPLISTE(NULL, :G1, NULL, NULL, NULL, NULL, NULL, :SUBE)"
                                            " WHERE MS_NO > 0 ORDER BY %1")
                                 .arg(order),
                             values, figures))
                << what << " " << order;
        }

        expectSubAccountSums(tr, sorted, {8, 11, 12, 13}, "SELECT * FROM EKHESAPLISTE_TOPLAM(:G1, NULL, NULL, :SUBE)",
                             values, what);
        expectSubAccountsAboveLimits(tr, values, figures, what);
    }
    // One agent's rows (0: no agent) read through the agent index are
    // EKHESAPLISTE's rows of that agent.
    for (const int agentNo : {k1, 0, agentWithout}) {
        const std::map<QString, QVariant> values{{"K", agentNo}};
        const auto ofAgent = rowsOf(tr,
                                    "SELECT * FROM EKHESAPLISTE_KOMISYONCU(:K, NULL, NULL, NULL, NULL)"
                                    " ORDER BY MS_NO, EH_KAYIT_NO",
                                    values, figures);
        const auto filtered = rowsOf(tr,
                                     "SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"
                                     " WHERE KMS_REC = :K ORDER BY MS_NO, EH_KAYIT_NO",
                                     values, figures);
        EXPECT_EQ(ofAgent, filtered) << agentNo;
        EXPECT_EQ(ofAgent.empty(), agentNo == agentWithout) << agentNo;
    }

    // Every branch: A's two and B's two live sub-accounts and C's one.
    const auto all = rowsOf(tr, "SELECT * FROM EKHESAPLISTE_TOPLAM(NULL, NULL, NULL, NULL)", {},
                            {"SATIS", "SATIR_SAYISI"});
    EXPECT_EQ(cents(all[0][0].toDouble()), 99580 + 34550 + 1000);
    EXPECT_EQ(all[0][1].toInt(), 5);

    overdueWithoutTotals();
    Transaction after(db.connection());
    expectSubAccountsAboveLimits(after, {{"G1", {}}, {"SUBE", "MERKEZ"}}, figures, "overdue without totals");
}

TEST_F(ProceduresAccounts, AgentSubAccountsByNumberAndTheirSums)
{
    // A customer numbered before the others but written after them, with a
    // sub-account of agent 0, one whose agent is NULL (with an open line)
    // and one of agent K1.
    fewCustomersLeftOut();
    const int early = customer(50, "Erken", "Numara", "MERKEZ", "SEBZE");
    const int early1 = subAccount(early, 0);
    const int early2 = books::subAccount(db, {{"MUSTERIRECORDNO", early}, {"KOMISYONCURECORDNO", QVariant()},
                                              {"ORTAK", "Ortak Erken"}, {"GRUP1", "BIBER"}, {"GRUP2", "SERA"}});
    line(slip(early, early2), early, early2, 70.00, 0, today().addDays(-6));
    subAccount(early, k1);

    const std::vector<const char*> figures{"EH_KAYIT_NO", "MS_KAYIT_NO", "MS_NO",   "MS_ADI",     "KMS_ADI",
                                           "KMS_REC",     "EH_ORTAK",    "SATIS",   "T_TAHSILAT", "BAKIYE",
                                           "GECIKEN",     "S_FIS_ADET",  "EH_GRUP1", "MS_TELEFON"};
    struct Case {
        QVariant g1, sube;
    };
    const Case cases[] = {{{}, {}}, {{}, "MERKEZ"}, {"DOMATES", {}}, {"BIBER", "MERKEZ"}, {"YOK", {}}};
    Transaction tr(db.connection());
    for (const int agentNo : {0, k1, agentWithout}) {
        for (const Case& c : cases) {
            const std::string what =
                (QString::number(agentNo) + "/" + c.g1.toString() + "/" + c.sube.toString()).toStdString();
            const std::map<QString, QVariant> values{{"K", agentNo}, {"G1", c.g1}, {"SUBE", c.sube}};
            // Those with no agent as the procedure gives them: by number.
            const auto ofAgent = rowsOf(tr,
                                        QStringLiteral("SELECT * FROM EKHESAPLISTE_KOMISYONCU(:K, :G1, NULL, NULL, :SUBE)"
                                                       " WHERE MS_NO > 0%1")
                                            .arg(agentNo == 0 ? "" : " ORDER BY MS_NO, EH_KAYIT_NO"),
                                        values, figures);
            const auto expected = rowsOf(tr,
                                         "SELECT * FROM EKHESAPLISTE(NULL, :G1, NULL, NULL, NULL, NULL, NULL, :SUBE)"
                                         " WHERE MS_NO > 0 AND KMS_REC = :K ORDER BY MS_NO, EH_KAYIT_NO",
                                         values, figures);
            EXPECT_EQ(ofAgent, expected) << what;

            expectSubAccountSums(tr, expected, {7, 8, 9, 10},
                                 "SELECT * FROM EKHESAPLISTE_KOMISYONCU_TOPLAM(:K, :G1, NULL, NULL, :SUBE)", values,
                                 what);
        }
    }
    // The early customer's two without agent lead, in sub-account order.
    const auto first = rowsOf(tr, "SELECT FIRST 2 EH_KAYIT_NO FROM EKHESAPLISTE_KOMISYONCU(0, NULL, NULL, NULL, NULL)"
                              " WHERE MS_NO > 0", {}, {"EH_KAYIT_NO"});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0][0].toInt(), early1);
    EXPECT_EQ(first[1][0].toInt(), early2);
}

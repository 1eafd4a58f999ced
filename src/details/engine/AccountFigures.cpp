/*
 * Reads the figures of a supplier firm, a bank and a ledger account. The firm and bank readers
 * first look up the record together with its linked ledger accounts, because the balance is read
 * by the account number found there, and then total the documents or papers in a single statement.
 * The ledger reader is handed the account number itself and turns monthly sums into a continuous
 * month table. All three start from the same list of bound values, in which only the meaning of
 * "n" changes.
 */
#include "details/engine/AccountFigures.h"

#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <QDate>

#include <map>

namespace details {

namespace {

using platform::db::Query;

// The firm with its ledger account, if it has one.
const QString kFirmaSql = QStringLiteral(
    "SELECT F.ID, F.ADI, F.ADRES, F.TELEFON, F.ILCE, F.SEHIR,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = F.RECORD_NO AND C.RECORD_CODE = :Kind)"
    " AS CARI_NO FROM FIRMA F WHERE F.RECORD_NO = :n");
// The four document tables in one statement, one aggregate each, each
// through the index of its firm column.
const QString kFirmaTotalsSql = QStringLiteral(
    "SELECT A.*, S.*, I.*, RI.* FROM"
    " (SELECT COUNT(*) AS A_N, COALESCE(SUM(KDV), 0) AS A_KDV, COALESCE(SUM(TOPLAM), 0) AS A_TOPLAM,"
    "  COALESCE(SUM(MASRAF1MEBLAG), 0) AS A_M1, COALESCE(SUM(MASRAF2MEBLAG), 0) AS A_M2,"
    "  COALESCE(SUM(ISKONTO), 0) AS A_ISKONTO, COALESCE(SUM(GENELTOPLAM), 0) AS A_GENEL"
    "  FROM ALISFATURA WHERE FIRMARECORDNO = :n) A"
    " CROSS JOIN (SELECT COUNT(*) AS S_N, COALESCE(SUM(TOPLAM), 0) AS S_TOPLAM,"
    "  COALESCE(SUM(MASRAF1MEBLAG), 0) AS S_M1, COALESCE(SUM(MASRAF2MEBLAG), 0) AS S_M2,"
    "  COALESCE(SUM(GENELTOPLAM), 0) AS S_GENEL FROM ALISGFATURA WHERE FIRMARECORDNO = :n) S"
    " CROSS JOIN (SELECT COUNT(*) AS I_N, COALESCE(SUM(TOPLAM), 0) AS I_TOPLAM"
    "  FROM ALISIADE WHERE FIRMARECORDNO = :n) I"
    " CROSS JOIN (SELECT COUNT(*) AS RI_N, COALESCE(SUM(TOPLAM), 0) AS RI_TOPLAM,"
    "  COALESCE(SUM(TOPLAMKDV), 0) AS RI_KDV FROM SATISFATURA"
    "  WHERE MUSTERIRECORDNO = :n AND RECORD_CODE = :ReturnInvoice) RI");

// The bank with its deposit and endorsement accounts.
const QString kBankaSql = QStringLiteral(
    "SELECT B.ID, B.ADI,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = B.RECORD_NO AND C.RECORD_CODE = :Deposit)"
    " AS MEVDUAT,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = B.RECORD_NO AND C.RECORD_CODE = :Endorsed)"
    " AS CIRO FROM BANKA B WHERE B.RECORD_NO = :n");
// The three paper figures in one statement.  A bank without an endorsement
// account has no endorsed papers: a NULL account finds none.
const QString kPapersSql = QStringLiteral(
    "SELECT V.*, C.*, P.* FROM"
    " (SELECT COUNT(*) AS V_N, COALESCE(SUM(MEBLAG), 0) AS V_T FROM VERILENCEKSENET"
    "  WHERE BANKARECORDNO = :n AND DURUMU = :GivenOpen) V"
    " CROSS JOIN (SELECT COUNT(*) AS C_N, COALESCE(SUM(MEBLAG), 0) AS C_T FROM CEKSENET"
    "  WHERE REFERANS2RECORDNO = :ciro AND DURUMU = :EndorsedPaper) C"
    " CROSS JOIN (SELECT COUNT(POST_TAHSILAT_ID) AS P_N, COALESCE(SUM(MEBLAG), 0) AS P_T FROM POST_TAHSILAT"
    "  WHERE BANKA_ID = :n AND RECORD_CODE = :PosOpen) P");

const QString kCariSql = QStringLiteral("SELECT RECORD_ID, ID, ADI FROM CARI WHERE RECORD_NO = :n");
// The movements CARIISLEMLER gives for the account, summed by month inside
// the engine straight from the indexes of the two account columns: one row
// per month with movements.  The procedure would also look up each
// movement's counter-account, which the month table does not show.
const QString kMonthsSql = QStringLiteral(
    "SELECT EXTRACT(YEAR FROM ISLEMTARIHI) AS Y, EXTRACT(MONTH FROM ISLEMTARIHI) AS M,"
    " SUM(IIF(BORCLUCARIRECORDNO = :n, MEBLAG, 0)) AS B, SUM(IIF(ALACAKLICARIRECORDNO = :n, MEBLAG, 0)) AS A"
    " FROM CARIISLEM WHERE (BORCLUCARIRECORDNO = :n OR ALACAKLICARIRECORDNO = :n) AND RECORD_CODE + 0 > 0"
    " GROUP BY 1, 2");

// One list serves every statement here, though each uses only some of the names, so run has to
// cope with names that a statement lacks. "n" is a firm, a bank or an account number, depending on
// the caller.
Binds accountBinds(int recordNo)
{
    return {{QStringLiteral("n"), recordNo},
            {QStringLiteral("Kind"), data::code(data::CariKind::Supplier)},
            {QStringLiteral("ReturnInvoice"), data::code(data::SatisFaturaKind::SupplierReturnInvoice)},
            {QStringLiteral("Deposit"), data::code(data::CariKind::BankAccount)},
            {QStringLiteral("Endorsed"), data::code(data::CariKind::BankEndorsed)},
            {QStringLiteral("GivenOpen"), data::code(data::VerilenCekSenetDurum::Open)},
            {QStringLiteral("EndorsedPaper"), data::code(data::CekSenetDurum::Endorsed)},
            {QStringLiteral("PosOpen"), data::kPostTahsilatOpen}};
}

// Fills only the document totals of f and leaves the identity and balance fields as the caller set
// them.
void readFirmaTotals(platform::db::ReadHandle reader, const Binds& b, FirmaFigures& f)
{
    // No test for an empty result is needed: each joined part is an aggregate without GROUP BY and
    // so gives exactly one row, and COALESCE turns the NULL sum of a firm without documents into
    // 0.
    Query q(reader, kFirmaTotalsSql);
    run(q, b);
    f.alisSayisi = q.asInt("A_N");
    f.alisMal = q.asDouble("A_TOPLAM");
    f.alisKdv = q.asDouble("A_KDV");
    // The two expense columns are shown as one figure; 30 and 12 give 42.
    f.alisMasraf = q.asDouble("A_M1") + q.asDouble("A_M2");
    f.alisIskonto = q.asDouble("A_ISKONTO");
    f.alisToplam = q.asDouble("A_GENEL");
    f.siparisSayisi = q.asInt("S_N");
    f.siparisMal = q.asDouble("S_TOPLAM");
    f.siparisMasraf = q.asDouble("S_M1") + q.asDouble("S_M2");
    f.siparisToplam = q.asDouble("S_GENEL");
    f.iadeSayisi = q.asInt("I_N");
    f.iadeMal = q.asDouble("I_TOPLAM");
    f.iadeFaturaSayisi = q.asInt("RI_N");
    f.iadeFaturaMal = q.asDouble("RI_TOPLAM");
    f.iadeFaturaKdv = q.asDouble("RI_KDV");
}

// A balance of the month table: its magnitude, "(A) " for the credit side
// (in whole cents).
QString balanceText(double difference)
{
    // The sign is judged in cents, not on the double, so a tiny negative remainder of
    // floating-point addition that comes to 0 cents gets no credit mark.
    return creditBalanceText(std::abs(difference), platform::text::toCents(difference) < 0);
}

// Lists every month from the first one with movements, gaps included. Columns are year, month
// name, debit, credit, the month's balance and the running balance. With 100 debit and 40 credit
// in 202311 and 90 credit in 202401, November shows 60 and 60, December zeros, and January 90 and
// 30, both on the credit side.
std::vector<std::vector<QVariant>> monthBalances(const std::map<int, std::pair<double, double>>& sums,
                                                 const QDate& today)
{
    std::vector<std::vector<QVariant>> rows;
    // The zero date reads as no movement at all.
    if (sums.empty() || sums.begin()->first == 189912)
        return rows;
    // The table runs to the current month, or further if a movement is dated later. The early
    // return above guarantees that sums has a first and a last element here.
    const int last = std::max(today.year() * 100 + today.month(), sums.rbegin()->first);
    int y = sums.begin()->first / 100, m = sums.begin()->first % 100;
    double db = 0, cr = 0;
    // Keys compare in calendar order because the month takes the last two digits: 202312 is below
    // 202401.
    for (int key = y * 100 + m; key <= last; key = y * 100 + m) {
        const auto found = sums.find(key);
        // An empty month shows "0" in both balance columns, but db and cr keep their sums, so the
        // next month with movements continues from them.
        if (found == sums.end()) {
            rows.push_back({y, platform::text::monthName(m), 0.0, 0.0, QStringLiteral("0"), QStringLiteral("0")});
        } else {
            const auto [borc, alacak] = found->second;
            db += borc;
            cr += alacak;
            rows.push_back(
                {y, platform::text::monthName(m), borc, alacak, balanceText(borc - alacak), balanceText(db - cr)});
        }
        // Without the carry into the next year, 202312 would be followed by 202313, which is no
        // month.
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return rows;
}

}  // namespace

// For an unknown firm, found is false and the text fields stay as constructed, but the balance and
// the document totals are still read.
FirmaFigures readFirmaFigures(platform::db::ReadHandle reader, int firma)
{
    const Binds b = accountBinds(firma);
    FirmaFigures f;
    {
        Query q(reader, kFirmaSql);
        run(q, b);
        f.found = !q.eof();
        if (f.found) {
            f.id = q.asString("ID");
            f.adi = q.asString("ADI");
            f.adres = q.asString("ADRES");
            f.telefon = q.asString("TELEFON");
            f.ilce = q.asString("ILCE");
            f.sehir = q.asString("SEHIR");
            f.cariNo = int(q.asInt("CARI_NO"));
        }
    }
    // Must follow the lookup above, which supplies cariNo.
    f.balance = readAccountBalance(reader, f.cariNo);
    readFirmaTotals(reader, b, f);
    return f;
}

// Works like readFirmaFigures, but with two linked accounts: the deposit account gives the
// balance, the endorsement account selects the endorsed papers.
BankaFigures readBankaFigures(platform::db::ReadHandle reader, int banka)
{
    Binds b = accountBinds(banka);
    BankaFigures f;
    // A variant and not an int, so that a missing account stays an empty value. A 0 in its place
    // would count papers whose REFERANS2RECORDNO is 0.
    QVariant ciro;
    {
        Query q(reader, kBankaSql);
        run(q, b);
        f.found = !q.eof();
        if (f.found) {
            f.id = q.asString("ID");
            f.adi = q.asString("ADI");
            f.mevduat = int(q.asInt("MEVDUAT"));
            if (!q.isNull("CIRO"))
                ciro = q.value("CIRO");
        }
    }
    f.balance = readAccountBalance(reader, f.mevduat);
    // Added only now because its value comes from the first query; kPapersSql is the one statement
    // that names it.
    b.emplace_back(QStringLiteral("ciro"), ciro);
    Query q(reader, kPapersSql);
    run(q, b);
    f.verilenSayisi = q.asInt("V_N");
    f.verilenTutar = q.asDouble("V_T");
    f.ciroSayisi = q.asInt("C_N");
    f.ciroTutar = q.asDouble("C_T");
    f.posSayisi = q.asInt("P_N");
    f.posTutar = q.asDouble("P_T");
    return f;
}

// The caller passes today, so the end of the month table does not depend on a clock read in here.
CariFigures readCariFigures(platform::db::ReadHandle reader, int cari, const QDate& today)
{
    const Binds b = accountBinds(cari);
    CariFigures f;
    {
        Query q(reader, kCariSql);
        run(q, b);
        f.found = !q.eof();
        if (f.found) {
            f.recordId = q.asInt("RECORD_ID");
            f.id = q.asString("ID");
            f.adi = q.asString("ADI");
        }
    }
    f.balance = readAccountBalance(reader, cari);
    // The months with movements, keyed year × 100 + month; account 0 or
    // below names no account and has none.
    std::map<int, std::pair<double, double>> sums;
    // Without this test, account 0 would collect every movement that has 0 in one of its two
    // account columns.
    if (cari > 0) {
        Query q(reader, kMonthsSql);
        // The statement groups by year and month, so each key is written once; March 2024 becomes
        // 202403. It has no ORDER BY: the map does the sorting that monthBalances relies on. A
        // movement with this account on both sides adds to B and A alike and leaves the balance
        // unchanged.
        for (run(q, b); !q.eof(); q.next())
            sums[int(q.asInt("Y") * 100 + q.asInt("M"))] = {q.asDouble("B"), q.asDouble("A")};
    }
    f.aylar = monthBalances(sums, today);
    return f;
}

}  // namespace details

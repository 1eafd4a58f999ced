/*
 * Gathers the figures of one goods item in one branch by running a fixed set of SQL statements and
 * filling a MalFigures from the results. readMalFigures builds one bind set and hands it, with the
 * result struct, to five read steps for card, sales, quantities, costs and month tables. The steps
 * write separate fields and read nothing from one another, so their order does not matter.
 * quantityCells works later from the stored numbers alone and needs the card, sales and quantity
 * steps to have run. Its scopes differ on purpose: some sums cover one branch, others the item in
 * all branches.
 */
#include "details/engine/MalFigures.h"

#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"

namespace details {

namespace {

using platform::db::Query;

// The outer join keeps the goods row even when FIRMARECORDNO matches no supplier. FIRMA is then
// null, which is how readCard tells a missing supplier from a missing item.
const QString kMalHeaderSql = QStringLiteral(
    "SELECT M.RECORD_ID, M.ID, M.ADI, M.BARKOD, M.GRUP1, M.GRUP2, M.KDVORANI, M.DEVIRMIKTARI,"
    " M.DEVIRMIKTARIFATURASIZ, M.DEVIRMALIYETI, F.RECORD_NO AS FIRMA, F.ADI AS FIRMAADI"
    " FROM MAL M LEFT JOIN FIRMA F ON F.RECORD_NO = M.FIRMARECORDNO WHERE M.RECORD_NO = :MalRec");
// Shared condition of the sale line figures, the extras and the sales month table, so the three
// cover the same rows. Adding 0 turns RECORD_CODE into an expression, which keeps Firebird from
// choosing a plain index on that column for this test.
const QString kBranchLines = QStringLiteral("MALRECORDNO = :MalRec AND SUBE = :Sube AND RECORD_CODE + 0 = :Live");
// The agent split and the cash sum are independent: a cash line also counts in one of the two
// agent sums. With 100 sold through an agent and 50 sold for cash without one, the results are
// 100, 50 and 50. A null KOMISYONCURECORDNO passes neither test, so such a line is in neither
// half.
const QString kBranchExtrasSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(KOMISYONCURECORDNO > 0, TOPLAM, 0)), 0) AS KOMISYONCULU,"
    " COALESCE(SUM(IIF(KOMISYONCURECORDNO = 0, TOPLAM, 0)), 0) AS KOMISYONCUSUZ,"
    " COALESCE(SUM(IIF(PESIN = :Pesin, TOPLAM, 0)), 0) AS PESIN FROM SATISKALEM WHERE ")
                                    + kBranchLines;
// Live and season-closed lines of this branch, without carry-overs.
const QString kSoldSql = QStringLiteral(
    "SELECT COALESCE(SUM(ADET), 0) AS SS FROM SATISKALEM WHERE MALRECORDNO = :MalRec AND SUBE = :Sube"
    " AND RECORD_CODE + 0 IN (:Live, :Closed) AND COALESCE(DEVIRKODU, 0) <> :CarriedOver");
// The two sums have different scopes, so their conditions sit inside IIF and the WHERE names only
// the item. Moving the branch or the return code to the WHERE would also narrow NI, which counts
// quantities of all branches.
const QString kMalReturnsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(SUBE = :Sube AND RECORD_CODE + 0 = :Return, TUTAR, 0)), 0) AS TUTAR,"
    " COALESCE(SUM(IIF(COALESCE(DEVIRKODU, 0) <> :CarriedOver, ADET, 0)), 0) AS NI"
    " FROM IADEKALEM WHERE MALRECORDNO = :MalRec");
// One pass sorts the lines by kind, and a kind not named here adds nothing to either sum. There is
// no branch condition, so both are totals of the item across branches.
const QString kInvoiceLinesSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (:Invoice, :Register), ADET, 0)), 0) AS NS,"
    " COALESCE(SUM(IIF(RECORD_CODE = :SupplierReturn, ADET, 0)), 0) AS FR"
    " FROM SATISFATURAKALEM WHERE MALRECORDNO = :MalRec");
// The purchase and order tables in one statement, one aggregate each.
const QString kPurchasedSql = QStringLiteral(
    "SELECT A.*, G.*, I.* FROM"
    " (SELECT COALESCE(SUM(ADET), 0) AS NA FROM ALISKALEM WHERE MALRECORDNO = :MalRec) A"
    " CROSS JOIN (SELECT COALESCE(SUM(ADET), 0) AS GA FROM ALISGKALEM WHERE MALRECORDNO = :MalRec) G"
    " CROSS JOIN (SELECT COALESCE(SUM(ADET), 0) AS SI FROM ALISIADEKALEM"
    "  WHERE MALRECORDNO = :MalRec AND RECORD_CODE + 0 = :OrderReturn) I");
// MALMALIYET is a selectable procedure, not a table, so it may return no row at all; readCosts
// checks for that.
const QString kCostSql =
    QStringLiteral("SELECT ORTMALIYET, FIFOMALIYET, LIFOMALIYET FROM MALMALIYET(:MalRec)");
// The table name goes in through %1 because a table cannot be a bind parameter. The descending
// order with FIRST 1 picks the row with the latest invoice date, not the one entered last.
const QString kLastPurchaseSql = QStringLiteral(
    "SELECT FIRST 1 FATURATARIHI, FIYAT FROM %1 WHERE MALRECORDNO = :MalRec ORDER BY FATURATARIHI DESC");
// The ascending date order is a precondition of MonthWalk, which compares a row only with the
// month it has open. Without it one month could appear in several rows.
const QString kMalSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE %1 ORDER BY ISLEMTARIHI").arg(kBranchLines);
// Here too the date order is what MonthWalk relies on. ADET and TOPLAM are the two source values
// that addQuantity takes, in that order.
const QString kQuantitiesByMonthSql = QStringLiteral(
    "SELECT FATURATARIHI, ADET, TOPLAM FROM %1 WHERE MALRECORDNO = :MalRec ORDER BY FATURATARIHI");

// The item's number, the branch and the codes the statements select by.
Binds malBinds(int malRecordNo, const QString& sube)
{
    // One set serves the statements of all five steps, though each uses just some of the names;
    // kCostSql, for instance, has only MalRec. A new parameter in a statement needs its entry here
    // under the same spelling.
    return {{QStringLiteral("MalRec"), malRecordNo},
            {QStringLiteral("Sube"), sube},
            {QStringLiteral("Live"), data::kSatisFisCode},
            {QStringLiteral("Closed"), data::kSatisKalemSeasonClosed},
            {QStringLiteral("Pesin"), data::kSatisKalemPesin},
            {QStringLiteral("Return"), data::kIadeFisCode},
            {QStringLiteral("CarriedOver"), data::code(data::DevirKodu::CarriedOver)},
            {QStringLiteral("Invoice"), data::code(data::SatisFaturaKind::SalesInvoice)},
            {QStringLiteral("Register"), data::code(data::SatisFaturaKind::CashRegister)},
            {QStringLiteral("SupplierReturn"), data::code(data::SatisFaturaKind::SupplierReturnInvoice)},
            {QStringLiteral("OrderReturn"), data::kAlisIadeKalemCode}};
}

// Quantity, average price and total; the average follows each added row
// (0 below a quantity of 1).
void addQuantity(std::vector<double>& row, const std::vector<double>& source)
{
    // Both sums must be updated before the average is derived from them. Adding 2 pieces for 10
    // and then 3 for 20 gives quantity 5, total 30 and average 6, a price weighted by quantity.
    // The row needs three columns.
    row[0] += source[0];
    row[2] += source[1];
    row[1] = row[0] >= 1 ? row[2] / row[0] : 0;
}

// Fills the card in two stages: found and malNo as soon as the goods row exists, the rest only
// when the supplier does too. Without a supplier both opening quantities stay 0, and quantityCells
// then counts from 0.
void readCard(platform::db::ReadHandle reader, const Binds& b, MalFigures& f)
{
    Query q(reader, kMalHeaderSql);
    run(q, b);
    f.found = !q.eof();
    f.malNo = f.found ? int(q.asInt("RECORD_ID")) : 0;
    // The found test comes first so that no column is read from an empty result.
    f.supplierFound = f.found && !q.value("FIRMA").isNull();
    if (!f.supplierFound)
        return;
    f.kodu = q.asString("ID");
    f.adi = q.asString("ADI");
    f.barkod = q.asString("BARKOD");
    f.firmaAdi = q.asString("FIRMAADI");
    f.grup1 = q.asString("GRUP1");
    f.grup2 = q.asString("GRUP2");
    f.devir = q.asDouble("DEVIRMIKTARI");
    f.devirFaturasiz = q.asDouble("DEVIRMIKTARIFATURASIZ");
    f.devirMaliyeti = q.asDouble("DEVIRMALIYETI");
    f.kdvOrani = q.asDouble("KDVORANI");
}

// Takes the branch's sale figures first and the item's returns last. The sums have no GROUP BY, so
// they yield one row even when nothing matches, and no eof test is needed.
void readSales(platform::db::ReadHandle reader, const Binds& b, MalFigures& f)
{
    f.lines = readSaleLineFigures(reader, kBranchLines, b);
    {
        // The block ends this query before the returns query is opened and lets both be called q.
        Query q(reader, kBranchExtrasSql);
        run(q, b);
        f.komisyonculu = q.asDouble("KOMISYONCULU");
        f.komisyoncusuz = q.asDouble("KOMISYONCUSUZ");
        f.pesin = q.asDouble("PESIN");
    }
    Query q(reader, kMalReturnsSql);
    run(q, b);
    f.iadeTutari = q.asDouble("TUTAR");
    f.iadeMiktari = q.asDouble("NI");
}

// Collects the movements that quantityCells sets against the openings. Invoice lines, purchases
// and supplier returns are summed over all branches, while kSoldSql is limited to the branch in
// the bind set.
void readQuantities(platform::db::ReadHandle reader, const Binds& b, MalFigures& f)
{
    {
        Query q(reader, kInvoiceLinesSql);
        run(q, b);
        f.faturaliSatis = q.asDouble("NS");
        f.firmaIade = q.asDouble("FR");
    }
    {
        Query q(reader, kPurchasedSql);
        run(q, b);
        f.alis = q.asDouble("NA");
        f.siparisAlis = q.asDouble("GA");
        f.siparisIade = q.asDouble("SI");
    }
    Query q(reader, kSoldSql);
    f.satis = run(q, b).asDouble("SS");
}

void readCosts(platform::db::ReadHandle reader, const Binds& b, MalFigures& f)
{
    {
        Query q(reader, kCostSql);
        run(q, b);
        // Without a row from the procedure the three costs keep their initial 0.
        if (!q.eof()) {
            f.ortalama = q.asDouble("ORTMALIYET");
            f.fifo = q.asDouble("FIFOMALIYET");
            f.lifo = q.asDouble("LIFOMALIYET");
        }
    }
    // Each table is paired with a pointer to the member it fills, so the same statement serves the
    // invoiced and the order purchases. An item never purchased in a table leaves that member's
    // found false, with a null date and price 0.
    for (auto [table, last] : {std::pair{"ALISKALEM", &f.sonAlis}, std::pair{"ALISGKALEM", &f.sonSiparisAlis}}) {
        Query q(reader, kLastPurchaseSql.arg(QString::fromLatin1(table)));
        run(q, b);
        last->found = !q.eof();
        if (last->found) {
            last->date = q.asDate("FATURATARIHI");
            last->price = q.asDouble("FIYAT");
        }
    }
}

// Builds four month tables with the same walk; only the statement, the date column and the
// accumulate function differ. The column count is 3 in each case because addSales and addQuantity
// both write row[2].
void readMonths(platform::db::ReadHandle reader, const Binds& b, const QDate& today, MalFigures& f)
{
    {
        Query q(reader, kMalSalesByMonthSql);
        f.satisAylari = MonthWalk::walk(run(q, b), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"}, 3, addSales,
                                        today);
    }
    // The pointers lead into f, so each walk's result replaces the table of the matching source.
    for (auto [table, rows] : {std::pair{"ALISKALEM", &f.alisAylari},
                               std::pair{"SATISFATURAKALEM", &f.faturaliSatisAylari},
                               std::pair{"ALISGKALEM", &f.siparisAlisAylari}}) {
        Query q(reader, kQuantitiesByMonthSql.arg(QString::fromLatin1(table)));
        *rows = MonthWalk::walk(run(q, b), "FATURATARIHI", {"ADET", "TOPLAM"}, 3, addQuantity, today);
    }
}

using platform::text::quantity;

}  // namespace

// Derives the stock column as opening plus purchases minus sales and supplier returns. With D 10,
// NA 5, NS 4 and FR 1 the first row gives 10; with DF 2, GA 6, SS 5 and SI 1 the second gives 2.
// The third gives 16, not 12, because it subtracts SS but not NS. Customer returns (NI) are
// displayed but enter no stock figure.
std::array<std::array<QString, 6>, 3> MalFigures::quantityCells() const
{
    const double d = devir, df = devirFaturasiz, na = alis, ga = siparisAlis, ns = faturaliSatis;
    const double si = siparisIade, ni = iadeMiktari, ss = satis;
    // A return invoice total of 0 or less shows nothing and counts as 0.
    const double fr = firmaIade > 0 ? firmaIade : 0;
    const QString frText = firmaIade > 0 ? quantity(fr) : QString();
    // The purchase cell of the total row prints 0 when the sum is not positive, yet the stock
    // beside it still uses the real sum.
    return {{
        {quantity(d), quantity(na), frText, QString(), quantity(ns), quantity(d + na - (ns + fr))},
        {quantity(df), quantity(ga), quantity(si), quantity(ni), quantity(ss), quantity(df + ga - (ss + si))},
        {quantity(d + df), na + ga > 0 ? quantity(na + ga) : QStringLiteral("0"), quantity(si + fr), quantity(ni),
         quantity(ss), quantity(d + df + na + ga - (ss + si + fr))},
    }};
}

// Starts from a struct whose figures are all zero or empty, so whatever a step does not find keeps
// that value. An item that is not found does not stop the later steps.
MalFigures readMalFigures(platform::db::ReadHandle reader, int malRecordNo, const QString& sube, const QDate& today)
{
    const Binds b = malBinds(malRecordNo, sube);
    MalFigures f;
    readCard(reader, b, f);
    readSales(reader, b, f);
    readQuantities(reader, b, f);
    readCosts(reader, b, f);
    readMonths(reader, b, today, f);
    return f;
}

}  // namespace details

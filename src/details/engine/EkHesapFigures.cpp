/*
 * Reads the figures of one sub-account into a single struct through a series of separate
 * statements. One list of bind values is built first and handed to each read, and run binds just
 * those that a statement names. The card comes first, then the sale line sums, the slip count, the
 * collections, the returns and the month tables. The reads don't depend on one another's results;
 * they share only the bind list and the struct they fill.
 */
#include "details/engine/EkHesapFigures.h"

#include "data/Vocabularies.h"
#include "platform/db/Database.h"

namespace details {

namespace {

using platform::db::Query;

// The customer is joined inner, so a sub-account whose customer row is gone reads as not found.
// The agent and the adviser are joined outer and may be missing.
const QString kHeaderSql = QStringLiteral(
    "SELECT E.ORTAK, E.BARKODU, M.RECORD_ID, M.ID, M.ADI, M.SOYADI, M.UNVAN, M.ADRES, M.ILCE, M.SEHIR,"
    " M.TELEFON, M.CEPTLFN, M.ACIKLAMA, M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2,"
    " D.DANISMAN_IS_ADI"
    " FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
    " LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO"
    " LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
    " WHERE E.RECORD_NO = :EkHesapRec");
// Has no code condition, so slips of every code count.
const QString kSlipsSql = QStringLiteral("SELECT COUNT(*) AS N FROM SATISFIS WHERE EKHESAPRECORDNO = :EkHesapRec");
// One pass splits the collections by kind: each IIF lets a row add its amount, or 1 for the count,
// to its own side. A desk row of 100 with discount 5 and an agent row of 40 give E 100, EN 1, K
// 40, KN 1, D 5. COALESCE is needed because SUM over no rows is NULL.
const QString kCollectionsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (:Desk, :DeskClosed), MEBLAG, 0)), 0) AS E,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (:Desk, :DeskClosed), 1, 0)), 0) AS EN,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (:Agent, :AgentClosed), MEBLAG, 0)), 0) AS K,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (:Agent, :AgentClosed), 1, 0)), 0) AS KN,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (:Desk, :DeskClosed), ISKONTO, 0)), 0) AS D"
    " FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHesapRec");
const QString kReturnsSql =
    QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) AS R FROM IADEKALEM WHERE EKHESAPRECORDNO = :EkHesapRec");
const QString kSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE EKHESAPRECORDNO = :EkHesapRec"
    " ORDER BY ISLEMTARIHI");
// AGENT is 0 for the two desk codes and 1 for any other code, so both desk codes must stay in this
// list.
const QString kCollectionsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, MEBLAG, IIF(RECORD_CODE IN (:Desk, :DeskClosed), 0, 1) AS AGENT FROM EKHESAPTAHSILAT"
    " WHERE EKHESAPRECORDNO = :EkHesapRec ORDER BY FISTARIHI");
const QString kDiscountsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, ISKONTO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHesapRec AND ISKONTO > 0"
    " ORDER BY FISTARIHI");

// The season-closed codes stand beside the plain ones, so that a collection keeps counting after
// its season is closed.
Binds binds(int ekHesap)
{
    using data::EkHesapTahsilatKind;
    return {{QStringLiteral("EkHesapRec"), ekHesap},
            {QStringLiteral("Desk"), data::code(EkHesapTahsilatKind::Desk)},
            {QStringLiteral("DeskClosed"), data::code(EkHesapTahsilatKind::DeskSeasonClosed)},
            {QStringLiteral("Agent"), data::code(EkHesapTahsilatKind::ThroughAgent)},
            {QStringLiteral("AgentClosed"), data::code(EkHesapTahsilatKind::ThroughAgentSeasonClosed)}};
}

// Without a row it returns before any column is read, leaving found false and the texts empty.
void readCard(platform::db::ReadHandle reader, const Binds& b, EkHesapFigures& f)
{
    Query q(reader, kHeaderSql);
    run(q, b);
    f.found = !q.eof();
    if (!f.found)
        return;
    f.musteriRecordId = q.asInt("RECORD_ID");
    // Pairs each text field with its column in the header statement. A new text needs both the
    // column in the SELECT and an entry here; F_1 and F_2 are the joined names of customer and
    // agent.
    const std::pair<QString*, const char*> columns[] = {
        {&f.ortak, "ORTAK"},     {&f.barkodu, "BARKODU"}, {&f.musteriId, "ID"},       {&f.adi, "ADI"},
        {&f.soyadi, "SOYADI"},   {&f.adiSoyadi, "F_1"},   {&f.unvan, "UNVAN"},        {&f.adres, "ADRES"},
        {&f.ilce, "ILCE"},       {&f.sehir, "SEHIR"},     {&f.telefon, "TELEFON"},    {&f.cepTlfn, "CEPTLFN"},
        {&f.aciklama, "ACIKLAMA"}, {&f.komisyoncu, "F_2"}, {&f.danisman, "DANISMAN_IS_ADI"}};
    for (const auto& [field, column] : columns)
        *field = q.asString(QString::fromLatin1(column));
}

// An aggregate without GROUP BY gives exactly one row, so no end check is needed here, even for a
// sub-account without collections.
void readCollections(platform::db::ReadHandle reader, const Binds& b, EkHesapFigures& f)
{
    Query q(reader, kCollectionsSql);
    run(q, b);
    f.ekHesapTahsilat = q.asDouble("E");
    f.ekHesapTahsilatSayisi = q.asInt("EN");
    f.komisyoncuTahsilat = q.asDouble("K");
    f.komisyoncuTahsilatSayisi = q.asInt("KN");
    f.iskonto = q.asDouble("D");
}

void readMonths(platform::db::ReadHandle reader, const Binds& b, const QDate& today, EkHesapFigures& f)
{
    {
        Query q(reader, kSalesByMonthSql);
        f.satisAylari = MonthWalk::walk(run(q, b), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"}, 3, addSales, today);
    }
    {
        // The 1 is the value that AGENT takes for rows outside the desk codes.
        Query q(reader, kCollectionsByMonthSql);
        f.tahsilatAylari = MonthWalk::walk(run(q, b), "FISTARIHI", {"MEBLAG", "AGENT"}, 3, splitByKind(1), today);
    }
    Query q(reader, kDiscountsByMonthSql);
    // Discounts have a single column, so a plain sum replaces the helpers that fill three.
    f.iskontoAylari = MonthWalk::walk(
        run(q, b), "FISTARIHI", {"ISKONTO"}, 1,
        [](std::vector<double>& row, const std::vector<double>& source) { row[0] += source[0]; }, today);
}

}  // namespace

EkHesapFigures readEkHesapFigures(platform::db::ReadHandle reader, int ekHesap, const QDate& today)
{
    const Binds b = binds(ekHesap);
    EkHesapFigures f;
    // A sub-account that is not found does not stop the reads below; the caller has to look at
    // found.
    readCard(reader, b, f);
    f.lines = readSaleLineFigures(reader, QStringLiteral("EKHESAPRECORDNO = :EkHesapRec"), b);
    {
        Query q(reader, kSlipsSql);
        f.fisSayisi = run(q, b).asInt("N");
    }
    readCollections(reader, b, f);
    {
        Query q(reader, kReturnsSql);
        f.iade = run(q, b).asDouble("R");
    }
    readMonths(reader, b, today, f);
    return f;
}

}  // namespace details

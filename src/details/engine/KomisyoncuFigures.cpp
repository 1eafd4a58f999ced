/*
 * Reads an agent's card and the figures of its business: the number of active sub-accounts, sale
 * line sums, collections, discounts and month tables. As in the sub-account's reader, one bind
 * list feeds the statements and run picks the values each one names. The card can also be read
 * alone, and the full read calls that same function first. The remaining reads fill separate
 * fields and don't build on each other.
 */
#include "details/engine/KomisyoncuFigures.h"

#include "data/Vocabularies.h"
#include "platform/db/Database.h"

namespace details {

namespace {

using platform::db::Query;

const QString kCardSql = QStringLiteral(
    "SELECT RECORD_ID, ID, ADI, SOYADI, ADI || ' ' || SOYADI AS F_1, SIRKETADI, HALNO, TELEFON, CEPTLFN"
    " FROM KOMISYONCU WHERE RECORD_NO = :KmsRec");
// Counts the plain code and its form with a reminder, the same choice of sub-accounts as in the
// agent's printed list.
const QString kSubAccountsSql = QStringLiteral(
    "SELECT COUNT(*) AS N FROM EKHESAP WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 IN (:Open, :OpenNoted)");
// Desk collections on the agent's sub-accounts, and the discounts of the
// desk and agent collections booked on them.
const QString kDeskSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE = :Desk, MEBLAG, 0)), 0) AS E, COALESCE(SUM(ISKONTO), 0) AS D"
    " FROM EKHESAPTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 IN (:Desk, :ThroughAgent)");
// Collections taken from the agent, without and with their season-end part.
const QString kAgentSql = QStringLiteral(
    "SELECT COALESCE(SUM(MEBLAG - SEZONSONUMEBLAG), 0) AS K, COALESCE(SUM(SEZONSONUMEBLAG), 0) AS SS"
    " FROM KOMISYONCUTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 = :AgentCollection");
// Takes lines of every row code, while the sums in f.lines are limited to the :Live code, so the
// two need not agree.
const QString kSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE KOMISYONCURECORDNO = :KmsRec"
    " ORDER BY ISLEMTARIHI");
// TUR 1: taken from the agent, 2: at the desk (KOMISYONCUTUMTAHSILATLAR).
const QString kCollectionsByMonthSql =
    QStringLiteral("SELECT FISTARIHI, MEBLAG, TUR FROM KOMISYONCUTUMTAHSILATLAR(:KmsRec) ORDER BY FISTARIHI");
// A double because the month walk hands over column values as doubles, the kind column among them.
constexpr double kTurDesk = 2;
// RECORD_CODE is selected along with the discount so that readMonths can split the months by kind.
const QString kDiscountsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, ISKONTO, RECORD_CODE FROM EKHESAPTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec"
    " AND RECORD_CODE + 0 IN (:Desk, :ThroughAgent) AND ISKONTO > 0 ORDER BY FISTARIHI");

// The names must match those in the statements, apart from case; an entry that a statement doesn't
// name is skipped by run.
Binds binds(int komisyoncu)
{
    return {{QStringLiteral("KmsRec"), komisyoncu},
            {QStringLiteral("Open"), data::kPlainRecordCode},
            {QStringLiteral("OpenNoted"), data::withReminder(data::kPlainRecordCode, true)},
            {QStringLiteral("Live"), data::kSatisFisCode},
            {QStringLiteral("Desk"), data::code(data::EkHesapTahsilatKind::Desk)},
            {QStringLiteral("ThroughAgent"), data::code(data::EkHesapTahsilatKind::ThroughAgent)},
            {QStringLiteral("AgentCollection"), data::kKomisyoncuTahsilatCode}};
}

// Desk money and discounts come from the sub-accounts' collections, the agent's money from its own
// table. There the season-end part is taken out of the main sum: a collection of 1000 with 300 of
// it season-end adds 700 to komisyoncuTahsilat and 300 to sezonSonu.
void readCollections(platform::db::ReadHandle reader, const Binds& b, KomisyoncuFigures& f)
{
    {
        Query q(reader, kDeskSql);
        run(q, b);
        f.ekHesapTahsilat = q.asDouble("E");
        f.iskonto = q.asDouble("D");
    }
    Query q(reader, kAgentSql);
    run(q, b);
    f.komisyoncuTahsilat = q.asDouble("K");
    f.sezonSonu = q.asDouble("SS");
}

// Each query in a block of its own is gone before the next one is made. The kind given to
// splitByKind must be of the same coding as the second column: TUR for the collections,
// RECORD_CODE for the discounts.
void readMonths(platform::db::ReadHandle reader, const Binds& b, const QDate& today, KomisyoncuFigures& f)
{
    {
        Query q(reader, kSalesByMonthSql);
        f.satisAylari = MonthWalk::walk(run(q, b), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"}, 3, addSales, today);
    }
    {
        Query q(reader, kCollectionsByMonthSql);
        f.tahsilatAylari = MonthWalk::walk(run(q, b), "FISTARIHI", {"MEBLAG", "TUR"}, 3, splitByKind(kTurDesk), today);
    }
    Query q(reader, kDiscountsByMonthSql);
    f.iskontoAylari = MonthWalk::walk(run(q, b), "FISTARIHI", {"ISKONTO", "RECORD_CODE"}, 3,
                                      splitByKind(data::code(data::EkHesapTahsilatKind::Desk)), today);
}

}  // namespace

// Builds its own binds so that it can be called without the other figures. When no agent has this
// number, the card comes back with its defaults and found false.
KomisyoncuCard readKomisyoncuCard(platform::db::ReadHandle reader, int komisyoncu)
{
    Query q(reader, kCardSql);
    run(q, binds(komisyoncu));
    KomisyoncuCard c;
    c.found = !q.eof();
    if (!c.found)
        return c;
    c.recordId = q.asInt("RECORD_ID");
    c.halNo = q.asInt("HALNO");
    c.id = q.asString("ID");
    c.adi = q.asString("ADI");
    c.soyadi = q.asString("SOYADI");
    c.adiSoyadi = q.asString("F_1");
    c.sirketAdi = q.asString("SIRKETADI");
    c.telefon = q.asString("TELEFON");
    c.cepTlfn = q.asString("CEPTLFN");
    return c;
}

// A missing agent is not an early exit: the other statements still run, and f.card.found tells the
// caller.
KomisyoncuFigures readKomisyoncuFigures(platform::db::ReadHandle reader, int komisyoncu, const QDate& today)
{
    const Binds b = binds(komisyoncu);
    KomisyoncuFigures f;
    f.card = readKomisyoncuCard(reader, komisyoncu);
    {
        Query q(reader, kSubAccountsSql);
        // COUNT gives a row even when nothing matches, so the value can be read straight from what
        // run returns.
        f.ekHesapSayisi = run(q, b).asInt("N");
    }
    f.lines = readSaleLineFigures(reader, QStringLiteral("KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 = :Live"), b);
    readCollections(reader, b, f);
    readMonths(reader, b, today, f);
    return f;
}

}  // namespace details

/*
 * Reads the figures of one customer with four statements of its own and the shared sale line
 * reader, all fed from one bind set. readMusteriFigures runs them one after another and copies
 * each result into its own fields of a MusteriFigures. No step depends on another's result, and a
 * customer without a card row still gets the remaining figures read.
 */
#include "details/engine/MusteriFigures.h"

#include "data/Vocabularies.h"
#include "platform/db/Database.h"

namespace details {

namespace {

using platform::db::Query;

const QString kHeaderSql = QStringLiteral(
    "SELECT RECORD_ID, ID, ADI || ' ' || SOYADI AS F_1, UNVAN, TELEFON, CEPTLFN FROM MUSTERI WHERE RECORD_NO = :Rec");
// COALESCE is needed because a SUM over no rows is null, while COUNT already gives 0. The alias
// F_1 is the net sum here but the full name in kHeaderSql, so the two results must not be mixed.
const QString kInvoicesSql = QStringLiteral(
    "SELECT COUNT(*) AS N, COALESCE(SUM(TOPLAM), 0) AS F_1, COALESCE(SUM(TOPLAMKDV), 0) AS F_2,"
    " COALESCE(SUM(GENELTOPLAM), 0) AS F_3 FROM SATISFATURA WHERE MUSTERIRECORDNO = :Rec AND RECORD_CODE + 0 = :Invoice");
// An open sub-account may carry either of two codes, with or without a reminder, and both count as
// active. A code outside the three named here counts in neither figure.
const QString kSubAccountsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (:Open, :OpenNoted), 1, 0)), 0) AS AKTIF,"
    " COALESCE(SUM(IIF(RECORD_CODE = :Closed, 1, 0)), 0) AS PASIF FROM EKHESAP WHERE MUSTERIRECORDNO = :Rec");
// Splits the collections by kind in one pass and takes the discount out of the amount. A desk
// collection of 100 with a discount of 10 adds 90 to C and 10 to D3, so C and D3 together give
// back the full amount.
const QString kCollectionsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE = :Desk, MEBLAG - ISKONTO, 0)), 0) AS C,"
    " COALESCE(SUM(IIF(RECORD_CODE = :Agent, MEBLAG - ISKONTO, 0)), 0) AS A,"
    " COALESCE(SUM(IIF(RECORD_CODE = :Desk, ISKONTO, 0)), 0) AS D3,"
    " COALESCE(SUM(IIF(RECORD_CODE = :Agent, ISKONTO, 0)), 0) AS D5"
    " FROM EKHESAPTAHSILAT WHERE MUSTERIRECORDNO = :Rec");

// Names must match the placeholders of the statements above. Live appears in none of them; it
// belongs to the sale line condition in readMusteriFigures.
Binds binds(int musteri)
{
    return {{QStringLiteral("Rec"), musteri},
            {QStringLiteral("Invoice"), data::code(data::SatisFaturaKind::SalesInvoice)},
            {QStringLiteral("Open"), data::kPlainRecordCode},
            {QStringLiteral("OpenNoted"), data::withReminder(data::kPlainRecordCode, true)},
            {QStringLiteral("Closed"), data::kEkHesapClosed},
            {QStringLiteral("Live"), data::kSatisFisCode},
            {QStringLiteral("Desk"), data::code(data::EkHesapTahsilatKind::Desk)},
            {QStringLiteral("Agent"), data::code(data::EkHesapTahsilatKind::ThroughAgent)}};
}

// Stops at a missing row and leaves the card's fields at their defaults, with found telling the
// two cases apart.
void readCard(platform::db::ReadHandle reader, const Binds& b, MusteriFigures& f)
{
    Query q(reader, kHeaderSql);
    run(q, b);
    f.found = !q.eof();
    if (!f.found)
        return;
    f.recordId = q.asInt("RECORD_ID");
    f.id = q.asString("ID");
    f.adiSoyadi = q.asString("F_1");
    f.unvan = q.asString("UNVAN");
    f.telefon = q.asString("TELEFON");
    f.cepTlfn = q.asString("CEPTLFN");
}

}  // namespace

MusteriFigures readMusteriFigures(platform::db::ReadHandle reader, int musteri)
{
    const Binds b = binds(musteri);
    MusteriFigures f;
    {
        Query q(reader, kInvoicesSql);
        run(q, b);
        f.faturaSayisi = q.asInt("N");
        f.faturaMatrah = q.asDouble("F_1");
        f.faturaKdv = q.asDouble("F_2");
        f.faturaToplam = q.asDouble("F_3");
    }
    readCard(reader, b, f);
    {
        Query q(reader, kSubAccountsSql);
        run(q, b);
        f.aktifEkHesap = q.asInt("AKTIF");
        f.sezonSonuEkHesap = q.asInt("PASIF");
    }
    // The condition goes into statements built elsewhere, so its two parameters have to be present
    // in the bind set passed along.
    f.lines = readSaleLineFigures(reader, QStringLiteral("MUSTERIRECORDNO = :Rec AND RECORD_CODE + 0 = :Live"), b);
    Query q(reader, kCollectionsSql);
    run(q, b);
    f.tahsilat = q.asDouble("C");
    f.komisyoncuTahsilat = q.asDouble("A");
    f.iskontoTahsilat = q.asDouble("D3");
    f.iskontoKomisyoncu = q.asDouble("D5");
    return f;
}

}  // namespace details

/*
 * Runs the functions of the repair namespace, and the adding of pests, directly against a test
 * database without any window. Every test builds its own SaleBooks, adds old sale lines if it
 * needs them, calls the functions and then checks both the returned Outcome and the stored data. A
 * reader transaction that is followed by a write sits in a block of its own, so it has ended
 * before the write function takes the connection. Rows listed in one step are handed to the write
 * in a later step, and the tests for changed rows alter the database between the two.
 */
#include "OldSaleLine.h"

#include "documents/GoodsReads.h"
#include "data/RecordStamp.h"
#include "service/repair/GoodsCorrection.h"
#include "service/repair/RegulatoryData.h"
#include "service/repair/SubAccountGroups.h"

#include <gtest/gtest.h>

namespace {

using repairtest::oldSale;
using testsupport::TestDatabase;
using platform::db::Transaction;
using platform::db::TransactionParams;

// Members are initialised in the order they are declared, so db has to stay first and customer has
// to come before the two sub-accounts that store its key. The goods differ in LISTE_SEKLI: only
// unlisted is given NotListed.
struct SaleBooks {
    TestDatabase db;
    int customer = books::customer(db, {{"ADI", QStringLiteral("Ayşe")}, {"SOYADI", QStringLiteral("Çiftçi")}});
    // The apostrophe in the crop name is useful: a filter or an update that pasted the value
    // unescaped into its SQL would break on it.
    int apple = books::subAccount(db, {{"MUSTERIRECORDNO", customer}, {"GRUP1", QStringLiteral("Elma'lı")}, {"GRUP2", QStringLiteral("2025")}, {"GRUP3", QStringLiteral("Ova")}});
    int wheat = books::subAccount(db, {{"MUSTERIRECORDNO", customer}, {"GRUP1", QStringLiteral("Buğday")}, {"GRUP2", QStringLiteral("2024")}, {"GRUP3", QStringLiteral("Yayla")}});
    int drug = books::goods(db, {{"ADI", QStringLiteral("İlaç A")}});
    int unlisted = books::goods(db, {{"ADI", QStringLiteral("Gübre")}, {"LISTE_SEKLI", data::code(data::ListeSekli::NotListed)}});

    // The column name is put into the SQL text, since a name cannot be a bound parameter. A null
    // value comes back as an empty string, so it compares equal to QString().
    QString column(int line, const QString& name)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM SATISKALEM WHERE RECORD_NO = %2").arg(name).arg(line)).toString();
    }
};

TEST(BulkFill, ListsByCropAndDatesAndWritesOnlyWhatIsGiven)
{
    SaleBooks b;
    const int a1 = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    // Differs from the first line in its date alone: 1 June is past the filter's last day, 1
    // April. The wheat line below has a fitting date but another crop, so each filter condition
    // has one line to keep out.
    const int a2 = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 6, 1)}});
    const int w1 = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.wheat}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});

    repair::BulkFillFilter filter{b.drug, QDate(2025, 1, 1), QDate(2025, 4, 1), QStringLiteral("Elma'lı")};
    std::vector<repair::BulkFillLine> lines;
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        lines = repair::listBulkFill(reader, filter);
        // Empty dates and an empty crop set no limit, so all three lines of the goods item are
        // listed.
        EXPECT_EQ(repair::listBulkFill(reader, {b.drug, {}, {}, {}}).size(), 3u);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].recordNo, a1);
    EXPECT_EQ(lines[0].customer, QStringLiteral("Ayşe Çiftçi"));

    // Only a batch number: nothing else changes.
    repair::BulkFillValues values;
    values.batch = QStringLiteral("B-17");
    const data::Outcome out = repair::transferBulkFill(b.db.connection(), lines, values);
    ASSERT_TRUE(out.written());
    EXPECT_FALSE(out.check);
    // For the bulk fill the key is the number of lines written, not a record number.
    EXPECT_EQ(out.key, 1);
    EXPECT_EQ(b.column(a1, QStringLiteral("SARZNUMARASI")), QStringLiteral("B-17"));
    // The pest was left empty in the values, so the old text has to survive the write.
    EXPECT_EQ(b.column(a1, QStringLiteral("ZARARLI")), QStringLiteral("Eski"));
    EXPECT_EQ(b.column(a2, QStringLiteral("SARZNUMARASI")), QStringLiteral("ESKI"));
    EXPECT_EQ(b.column(w1, QStringLiteral("SARZNUMARASI")), QStringLiteral("ESKI"));

    // A line changed since it was listed stops the write; nothing is written.
    b.db.exec(QStringLiteral("UPDATE SATISKALEM SET SARZNUMARASI = 'BASKASI' WHERE RECORD_NO = %1").arg(a1));
    // The batch is still set in values and lines is still the old list, so a1 is compared with
    // what was read before the UPDATE above.
    values.pest = QStringLiteral("Yaprak biti");
    const data::Outcome stale = repair::transferBulkFill(b.db.connection(), lines, values);
    EXPECT_EQ(stale.status, data::Outcome::Status::Changed);
    ASSERT_TRUE(stale.check);
    EXPECT_EQ(stale.key, 0);
    EXPECT_EQ(b.column(a1, QStringLiteral("ZARARLI")), QStringLiteral("Eski"));
}

TEST(BulkFill, PestsAreAddedWithANameOnly)
{
    SaleBooks b;
    const data::Outcome empty = documents::addPest(b.db.connection(), b.drug, QStringLiteral("  "));
    // Two blanks count as no name. The size of 1 expected further down also shows that this
    // refused call left no row behind.
    EXPECT_EQ(empty.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(empty.check);
    EXPECT_EQ(empty.check->text, documents::kZararliAdiBos);
    const data::Outcome added = documents::addPest(b.db.connection(), b.drug, QStringLiteral("Kırmızı örümcek"));
    EXPECT_TRUE(added.written());
    EXPECT_GT(added.key, 0);
    Transaction reader(b.db.connection(), TransactionParams::reader());
    const auto pests = repair::pestsOf(reader, b.drug);
    ASSERT_EQ(pests.size(), 1u);
    EXPECT_EQ(pests[0].name, QStringLiteral("Kırmızı örümcek"));
}

TEST(ManufactureDates, FillsExactlyTheCountedLines)
{
    SaleBooks b;
    const int missing = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    // 1 January 1900 counts as no date. Of the four lines this one and the undated one are
    // counted, while the dated line and the line of NotListed goods are not, hence 2.
    const int old = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}, {"IMALTARIHI", QDate(1900, 1, 1)}});
    const int dated = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}, {"IMALTARIHI", QDate(2024, 5, 5)}});
    const int fertiliser = oldSale(b.db, {{"MUSTERIRECORDNO", b.customer}, {"EKHESAPRECORDNO", b.apple}, {"MALRECORDNO", b.unlisted}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        EXPECT_EQ(repair::countMissingManufacture(reader), 2);
    }
    const data::Outcome assigned = repair::assignManufactureDates(b.db.connection(), QDate(2025, 2, 1), QDate(2027, 2, 1));
    EXPECT_TRUE(assigned.written());
    // The key is again a number of lines and has to agree with the count read before the write.
    EXPECT_EQ(assigned.key, 2);
    for (int line : {missing, old})
        EXPECT_EQ(b.column(line, QStringLiteral("IMALTARIHI")), QStringLiteral("2025-02-01"));
    EXPECT_EQ(b.column(missing, QStringLiteral("SONKULLANIMTARIHI")), QStringLiteral("2027-02-01"));
    EXPECT_EQ(b.column(dated, QStringLiteral("IMALTARIHI")), QStringLiteral("2024-05-05"));
    EXPECT_EQ(b.column(fertiliser, QStringLiteral("IMALTARIHI")), QString());
    Transaction reader(b.db.connection(), TransactionParams::reader());
    EXPECT_EQ(repair::countMissingManufacture(reader), 0);
    // The proposal is two years on. 29 February 2024 has no such day in 2026, so it falls back to
    // 28 February.
    EXPECT_EQ(repair::proposedExpiry(QDate(2024, 2, 29)), QDate(2026, 2, 28));
}

TEST(ManufactureDates, CorrectionWritesAnswerTheRowOrItsChange)
{
    // A single-row write answers the row's key; a row deleted meanwhile is
    // changed, with the data module's word, and keeps the stamp read.
    SaleBooks b;
    std::vector<repair::GoodsRow> rows;
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        rows = repair::readGoods(reader);
    }
    ASSERT_EQ(rows.size(), 2u);
    // Picks the rows by key, so the test does not depend on the order readGoods returns. Both
    // names refer into rows, which must not grow or shrink while they are in use.
    repair::GoodsRow& drug = rows[0].recordNo == b.drug ? rows[0] : rows[1];
    repair::GoodsRow& gone = rows[0].recordNo == b.drug ? rows[1] : rows[0];
    EXPECT_EQ(repair::saveGoods(b.db.connection(), drug).key, b.drug);

    b.db.exec(QStringLiteral("DELETE FROM MAL WHERE RECORD_NO = %1").arg(gone.recordNo));
    // Copied before the call, because the last check compares the row's stamp after the failed
    // write with the one it had before.
    const QDateTime read = gone.stamp;
    const data::Outcome stale = repair::saveGoods(b.db.connection(), gone);
    EXPECT_EQ(stale.status, data::Outcome::Status::Changed);
    ASSERT_TRUE(stale.check);
    EXPECT_EQ(stale.check->text, data::recordChangedMessage(255)->text);
    EXPECT_EQ(stale.check->helpContext, 1005);
    EXPECT_EQ(gone.stamp, read);
}

TEST(SubAccountGroups, RemapMovesSourcesAndRebuildNumbersByPosition)
{
    SaleBooks b;
    // Target 1 from source 2, target 2 from source 1, target 3 typed.
    std::array<repair::GroupTarget, 3> targets{{{false, {}, 2}, {false, {}, 1}, {true, QStringLiteral("Merkez"), 0}}};
    // The apple sub-account starts as Elma'lı, 2025, Ova and becomes 2025, Elma'lı, Merkez.
    // Sources are numbered from 1. The targets go to the read alone, and every row is read before
    // the first is written, so swapping groups 1 and 2 works from the old values.
    std::vector<repair::RemapRow> rows;
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        rows = repair::readGroupRemap(reader, targets);
    }
    for (const auto& row : rows)
        repair::writeGroupRemap(b.db.connection(), row);
    repair::writeGroupTitles(b.db.connection());
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT GRUP1 || '|' || GRUP2 || '|' || GRUP3 FROM EKHESAP WHERE RECORD_NO = %1")
                              .arg(b.apple)).toString(),
              QStringLiteral("2025|Elma'lı|Merkez"));
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        const auto names = repair::groupSourceNames(reader);
        EXPECT_EQ(names[0], QStringLiteral("ÜRÜN"));
        EXPECT_EQ(names[2], QStringLiteral("MEVKİ"));
    }

    // A leftover row that clearing has to remove; if it stayed, the list at the end would also
    // hold 77=Eski.
    books::groupName(b.db, "EKHESAPGRUP2", 77, "Eski");
    for (int n = 1; n <= 3; ++n)
        repair::clearGroupTable(b.db.connection(), n);
    std::vector<QString> values;
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        values = repair::groupValuesInUse(reader, 2);
    }
    // The number is the position in values plus one. An empty value gets no row but still uses up
    // its position, so the numbers may have a gap.
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].isEmpty())
            EXPECT_TRUE(repair::addGroupRow(b.db.connection(), 2, values[i], int(i + 1)).written());
    // The inner select puts the rows in order before LIST joins them. Group 2 holds the crops
    // after the swap, so Buğday comes first and Elma'lı second.
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT LIST(RECORD_ID || '=' || ADI, ',') FROM "
                                         "(SELECT RECORD_ID, ADI FROM EKHESAPGRUP2 ORDER BY RECORD_ID)")).toString(),
              QStringLiteral("1=Buğday,2=Elma'lı"));
}

}  // namespace

// The correction tool's writes refuse, whoever calls them, what their
// windows refuse and what the books cannot hold, against the rows as stored
// now: one table of bad inputs per engine, each refused in Turkish with the
// books as they were.
#include "OldSaleLine.h"
#include "HeldCards.h"

#include "documents/GoodsReads.h"
#include "data/RecordStamp.h"
#include "data/SeasonGuard.h"
#include "documents/engine/WriteChecks.h"
#include "service/repair/CustomerCorrection.h"
#include "service/repair/GoodsCorrection.h"
#include "service/repair/LineCorrection.h"
#include "service/repair/RegulatoryData.h"
#include "service/repair/SubAccountGroups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using repairtest::oldSale;
using testsupport::TestDatabase;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using Status = data::Outcome::Status;

// One row of a refusal table. The write is kept as a function and not run while the table is
// built, so expectRefused can record the books just before it. The text is compared whole with the
// message of the outcome's check, and the status needs naming only where a write answers with
// something other than Refused.
struct Refusal {
    const char* name;
    std::function<data::Outcome()> write;
    QString text;
    Status status = Status::Refused;
};

// Runs the cases in order on one database and takes a fresh picture of the books before each, so a
// change is blamed on the case that made it. The checks are EXPECTs: one failing case does not
// hide the ones after it.
void expectRefused(TestDatabase& db, const std::vector<Refusal>& cases)
{
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const books::BooksState before = books::booksState(db);
        data::Outcome out;
        try {
            out = c.write();
        } catch (const platform::db::DbError& e) {
            // A refusal has to come back as an Outcome. A database error counts as a failure even
            // if it kept the bad value out, and the comparisons are skipped because out was never
            // assigned.
            ADD_FAILURE() << "thrown: " << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(out.status, c.status) << c.name;
        // An outcome without a check is compared as an empty string, so a missing message shows up
        // as a text mismatch instead of reading through an empty check.
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text) << c.name;
        EXPECT_EQ(books::booksState(db), before) << "stored: " << c.name;
    }
}

// A customer with an open sub-account and one closed at season end, each
// with an old sale line of a listed drug; a second drug whose name and
// barcode the first may not take.
struct Books {
    // The members are initialised in the order they are declared, and the later ones use the
    // earlier: the database comes first, the customer before its sub-accounts, and customer and
    // drug before the sale lines, because line() reads both. Moving one up would insert rows with
    // numbers not yet set.
    TestDatabase db;
    int customer = books::customer(db, {{"ADI", QStringLiteral("Ayşe")}, {"SOYADI", QStringLiteral("Çiftçi")},
                                        {"ADRES", QStringLiteral("Köy")}});
    int open = books::subAccount(db, {{"MUSTERIRECORDNO", customer}, {"GRUP1", QStringLiteral("Elma")},
                                      {"GRUP2", QStringLiteral("2025")}, {"DONUM", 10.0}, {"ACIK_ALAN", 1}});
    int closed = books::subAccount(db, {{"MUSTERIRECORDNO", customer}, {"RECORD_CODE", data::kEkHesapClosed},
                                        {"GRUP1", QStringLiteral("Buğday")}, {"GRUP2", QStringLiteral("2024")},
                                        {"DONUM", 5.0}, {"ACIK_ALAN", 1}});
    int drug = books::goods(db, {{"ADI", QStringLiteral("İlaç A")}, {"BARKOD", QStringLiteral("111")}});
    int other = books::goods(db, {{"ADI", QStringLiteral("İlaç B")}, {"BARKOD", QStringLiteral("222")}});
    int openLine = line(open);
    int closedLine = line(closed);
    int purchase = books::purchaseLine(db, {{"MALRECORDNO", drug}, {"FATURATARIHI", QDate(2025, 2, 1)}});

    // Both sale lines get the same customer, drug and date, so the sub-account is the only thing
    // that tells the open season's line from the closed one's.
    int line(int subAccount)
    {
        return oldSale(db, {{"MUSTERIRECORDNO", customer}, {"EKHESAPRECORDNO", subAccount}, {"MALRECORDNO", drug},
                            {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    }
    // Reads the row's RECORD_DATETIME as stored now. The builders in the tests call it right
    // before the write, so a save made earlier in the same test does not leave them with an old
    // stamp. The table name is put into the text because SQL parameters can stand for values only,
    // not for names.
    QDateTime stamp(const QString& table, int recordNo)
    {
        Transaction reader(db.connection(), TransactionParams::reader());
        Query q(reader, QStringLiteral("SELECT RECORD_DATETIME FROM %1 WHERE RECORD_NO = %2").arg(table).arg(recordNo));
        q.exec();
        return q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    }
};

// Each builder starts from a valid row and lets spoil change it, so a refusal can be traced to
// that one field. The accepted writes at the end use the same builders and show that the unspoiled
// row is not itself the reason.
TEST(CorrectionRefusals, CustomerAndSubAccount)
{
    Books b;
    // Returns a write that builds its row when called, not when the table is made. The spoil
    // function is captured by copy because the returned write outlives this call; the fixture is
    // captured by reference and has to outlive the write.
    const auto customer = [&](const std::function<void(repair::CustomerRow&)>& spoil) {
        return [&b, spoil] {
            repair::CustomerRow row{b.customer, QStringLiteral("Ayşe"), QStringLiteral("Çiftçi"), QStringLiteral("Köy"),
                                    b.stamp(QStringLiteral("MUSTERI"), b.customer)};
            spoil(row);
            return repair::saveCustomer(b.db.connection(), row);
        };
    };
    const auto subAccount = [&](const std::function<void(repair::SubAccountRow&)>& spoil) {
        return [&b, spoil] {
            std::vector<repair::SubAccountRow> rows;
            {
                // The block ends the reading transaction before saveSubAccount starts its work.
                Transaction reader(b.db.connection(), TransactionParams::reader());
                rows = repair::subAccountsOf(reader, b.customer);
            }
            // The order of the customer's two sub-accounts is not relied on: if the first row is
            // not the open one, the second is taken. The closed one must not be used here, as the
            // cases are about the fields and not about the season.
            repair::SubAccountRow row = rows[0].recordNo == b.open ? rows[0] : rows[1];
            row.ortak = QStringLiteral("Ortak");
            spoil(row);
            return repair::saveSubAccount(b.db.connection(), row);
        };
    };
    // Blanks count as empty: the name of two spaces and the season of one space get the
    // empty-field messages. Area 0 is treated as left out, while -5 has a message of its own;
    // likewise a null land state differs from 9 or -1, which are given but out of range.
    expectRefused(b.db, {
        {"customer without a name", customer([](auto& r) { r.adi = QStringLiteral("  "); }),
         QStringLiteral("Müşteri Adını boş geçemezsiniz.")},
        {"customer without a surname", customer([](auto& r) { r.soyadi.clear(); }),
         QStringLiteral("Müşteri Soyadını boş geçemezsiniz.")},
        {"customer without an address", customer([](auto& r) { r.adres.clear(); }),
         QStringLiteral("Müşteri Adresini boş geçemezsiniz.")},
        {"sub-account without a crop", subAccount([](auto& r) { r.grup1.clear(); }),
         QStringLiteral("Ürünü boş geçemezsiniz.")},
        {"sub-account without a season", subAccount([](auto& r) { r.grup2 = QStringLiteral(" "); }),
         QStringLiteral("Sezon yılını boş geçemezsiniz.")},
        {"area 0", subAccount([](auto& r) { r.donum = 0; }),
         QStringLiteral("Arazi Alanını boş yada sifirgeçemezsiniz.")},
        {"area -5", subAccount([](auto& r) { r.donum = -5; }), repair::kAlanGecersiz},
        {"no land state", subAccount([](auto& r) { r.acikAlan = QVariant(); }),
         QStringLiteral("Arazi Durumunu boş geçemezsiniz.")},
        {"land state 9", subAccount([](auto& r) { r.acikAlan = 9; }), repair::kAraziDurumuGecersiz},
        {"land state -1", subAccount([](auto& r) { r.acikAlan = -1; }), repair::kAraziDurumuGecersiz},
    });
    EXPECT_TRUE(customer([](auto& r) { r.adres = QStringLiteral("Ova"); })().written());
    // Land state 3 and an area of 0.5 are accepted, so the area need not be whole or reach 1. The
    // fixture stored 1 as the land state, so reading back 3 below proves that the write arrived.
    EXPECT_TRUE(subAccount([](auto& r) { r.acikAlan = 3; r.donum = 0.5; })().written());
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT ADRES FROM MUSTERI WHERE RECORD_NO = %1").arg(b.customer)).toString(),
              QStringLiteral("Ova"));
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT ACIK_ALAN FROM EKHESAP WHERE RECORD_NO = %1").arg(b.open)).toInt(), 3);
}

TEST(CorrectionRefusals, Goods)
{
    Books b;
    // Reads the goods list, replaces one column of the drug's row and saves that row. The column
    // has to be one of goodsColumns(), since its position there is the index into values; for an
    // unknown name indexOf gives -1, which size_t turns into a huge index.
    const auto goods = [&](const char* column, const QVariant& value) {
        return [&b, column, value] {
            std::vector<repair::GoodsRow> rows;
            {
                Transaction reader(b.db.connection(), TransactionParams::reader());
                rows = repair::readGoods(reader);
            }
            for (repair::GoodsRow& row : rows) {
                if (row.recordNo != b.drug)
                    continue;
                row.values[size_t(repair::goodsColumns().indexOf(QLatin1String(column)))] = value;
                return repair::saveGoods(b.db.connection(), row);
            }
            return data::Outcome();
        };
    };
    // Inserting and then deleting an item gives a number that did belong to a row and no longer
    // does. Both happen before the table runs, so they are already part of its first picture of
    // the books.
    const int gone = books::goods(b.db, {{"ADI", QStringLiteral("Silinen")}});
    b.db.exec(QStringLiteral("DELETE FROM MAL WHERE RECORD_NO = %1").arg(gone));
    // 29 December 1899 is refused although the day after it, the zero date, is accepted further
    // down. Deleting the vanished item is answered with Changed, not Refused: the request was
    // sound, but the row is no longer there.
    expectRefused(b.db, {
        {"no name", goods("ADI", QStringLiteral(" ")), repair::kMalAdiAyniYaDaBos},
        {"another item's name", goods("ADI", QStringLiteral("İlaç B")), repair::kMalAdiAyniYaDaBos},
        {"another item's barcode", goods("BARKOD", QStringLiteral("222")), repair::kMalBarkoduAyni},
        {"VAT 150", goods("KDVORANI", 150.0), documents::kKdvOraniAraligi},
        {"VAT -18", goods("KDVORANI", -18.0), documents::kKdvOraniAraligi},
        {"no VAT", goods("KDVORANI", QVariant()), documents::kKdvOraniAraligi},
        {"licence dated 2106", goods("RUHSAT_TARIHI", QDate(2106, 4, 15)), documents::kTarihAraligi},
        {"licence dated 1899", goods("RUHSAT_TARIHI", QDate(1899, 12, 29)), documents::kTarihAraligi},
        {"invoicing mark 2", goods("FATURA_SEKLI", 2), repair::kFaturalamaGecersiz},
        {"listing mark -1", goods("LISTE_SEKLI", -1), repair::kListelemeGecersiz},
        {"delete of an item deleted meanwhile", [&] { return repair::deleteGoods(b.db.connection(), gone); },
         data::recordChangedMessage(255)->text, Status::Changed},
    });
    // The zero date older books keep for none passes as none.
    EXPECT_TRUE(goods("RUHSAT_TARIHI", QDate(1899, 12, 30))().written());
    EXPECT_TRUE(goods("KDVORANI", 8.0)().written());
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT KDVORANI FROM MAL WHERE RECORD_NO = %1").arg(b.drug)).toDouble(), 8.0);
}

TEST(CorrectionRefusals, LineAndGoodsPanel)
{
    Books b;
    // The line is a parameter so that the same valid data can be tried on the open and on the
    // closed season's line.
    const auto saleLine = [&](int line, const std::function<void(repair::LineData&)>& spoil) {
        return [&b, line, spoil] {
            repair::LineData d{QStringLiteral("Yaprak biti"), QStringLiteral("S-1"), QDate(2025, 1, 1), QDate(2027, 1, 1)};
            spoil(d);
            QDateTime stamp = b.stamp(QStringLiteral("SATISKALEM"), line);
            return repair::saveLineData(b.db.connection(), repair::LineTable::Sale, line, stamp, d);
        };
    };
    const auto purchaseLine = [&](const std::function<void(repair::LineData&)>& spoil) {
        return [&b, spoil] {
            repair::LineData d{{}, QStringLiteral("A-1"), QDate(2025, 1, 1), QDate(2027, 1, 1)};
            spoil(d);
            QDateTime stamp = b.stamp(QStringLiteral("ALISKALEM"), b.purchase);
            return repair::saveLineData(b.db.connection(), repair::LineTable::Purchase, b.purchase, stamp, d);
        };
    };
    // The panel is read from the database, so it describes the drug as stored. The spoil function
    // runs after the firm is set and has the last word on every field.
    const auto panel = [&](const std::function<void(repair::GoodsPanel&)>& spoil) {
        return [&b, spoil] {
            repair::GoodsPanel p;
            {
                Transaction reader(b.db.connection(), TransactionParams::reader());
                p = repair::readGoodsPanel(reader, b.drug);
            }
            p.ruhsatFirmasi = QStringLiteral("Tarım AŞ");
            spoil(p);
            return repair::saveGoodsPanel(b.db.connection(), p);
        };
    };
    // Leaves the data valid. With it the closed season's line is refused and the open one's is
    // saved below, so the season alone makes the difference.
    const auto none = [](auto&) {};
    expectRefused(b.db, {
        {"a closed season's line", saleLine(b.closedLine, none), data::kSezonKapaliDegismez},
        {"made 2106", saleLine(b.openLine, [](auto& d) { d.made = QDate(2106, 1, 1); }), documents::kTarihAraligi},
        {"expires 1899", saleLine(b.openLine, [](auto& d) { d.expires = QDate(1899, 12, 31); }), documents::kTarihAraligi},
        {"purchase made 2100", purchaseLine([](auto& d) { d.made = QDate(2100, 1, 1); }), documents::kTarihAraligi},
        {"panel without a name", panel([](auto& p) { p.adi.clear(); }), repair::kMalAdiAyniYaDaBos},
        {"panel with another item's name", panel([](auto& p) { p.adi = QStringLiteral("İlaç B"); }),
         repair::kMalAdiAyniYaDaBos},
        {"panel with another item's barcode", panel([](auto& p) { p.barkod = QStringLiteral("222"); }),
         repair::kMalBarkoduAyni},
        {"licence dated 2100", panel([](auto& p) { p.ruhsatTarihi = QDate(2100, 1, 1); }), documents::kTarihAraligi},
    });
    EXPECT_TRUE(saleLine(b.openLine, none)().written());
    // A null manufacture date is accepted even though the line keeps an expiry date; only a date
    // that is given has to lie in the range.
    EXPECT_TRUE(purchaseLine([](auto& d) { d.made = QDate(); })().written());
    EXPECT_TRUE(panel([](auto& p) { p.ruhsatTarihi = QDate(1899, 12, 30); })().written());
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT SARZNUMARASI FROM SATISKALEM WHERE RECORD_NO = %1").arg(b.openLine)).toString(),
              QStringLiteral("S-1"));

    // The line correction never offers a closed season's line.
    Transaction reader(b.db.connection(), TransactionParams::reader());
    // Both sale lines are of 1 March 2025 and of the same drug, so the closed line is missing for
    // its season and not for its date. The open line is still offered after the save above.
    // Comparing whole vectors also catches a line offered twice.
    Query lines(reader, repair::saleLinesSql());
    lines.bind(QStringLiteral("AFTER"), repair::kLastUncorrectedDay);
    std::vector<int> offered;
    for (lines.exec(); !lines.eof(); lines.next())
        offered.push_back(int(lines.asInt(QStringLiteral("RECORD_NO"))));
    EXPECT_EQ(offered, std::vector<int>{b.openLine});
}

TEST(CorrectionRefusals, RegulatoryData)
{
    Books b;
    // The list as it was before the season end closed the sub-account.
    const auto listed = [&](int line) {
        // The sub-account is opened before the reader starts, so the listing sees it open, and
        // closed again before the lines are returned. The caller thus holds a list that was right
        // when read and has since gone out of date, which the write itself must notice.
        b.db.exec(QStringLiteral("UPDATE EKHESAP SET RECORD_CODE = 1 WHERE RECORD_NO = %1").arg(b.closed));
        std::vector<repair::BulkFillLine> all;
        {
            Transaction reader(b.db.connection(), TransactionParams::reader());
            all = repair::listBulkFill(reader, {b.drug, {}, {}, {}});
        }
        b.db.exec(QStringLiteral("UPDATE EKHESAP SET RECORD_CODE = %1 WHERE RECORD_NO = %2")
                      .arg(data::kEkHesapClosed).arg(b.closed));
        std::vector<repair::BulkFillLine> one;
        for (const repair::BulkFillLine& l : all)
            if (l.recordNo == line)
                one.push_back(l);
        return one;
    };
    const std::vector<repair::BulkFillLine> closedLine = listed(b.closedLine);
    // Without this check an empty list would reach the bulk fill, and the case would say nothing
    // about closed seasons.
    ASSERT_EQ(closedLine.size(), 1u);
    const std::vector<repair::BulkFillLine> openLine = listed(b.openLine);
    repair::BulkFillValues batch;
    batch.batch = QStringLiteral("B-9");
    repair::BulkFillValues late;
    late.made = QDate(2106, 1, 1);
    late.expires = QDate(2108, 1, 1);
    // The manufacture date is valid here, so only the expiry date can cause the refusal. In the
    // values above, both dates are out of range.
    repair::BulkFillValues expiresLate;
    expiresLate.made = QDate(2025, 1, 1);
    expiresLate.expires = QDate(2100, 1, 1);
    // Lines and values are captured by copy, so a write keeps the list as it was read, however the
    // books change before it runs.
    const auto fill = [&](const std::vector<repair::BulkFillLine>& lines, const repair::BulkFillValues& values) {
        return [&b, lines, values] { return repair::transferBulkFill(b.db.connection(), lines, values); };
    };
    const auto assign = [&](const QDate& made, const QDate& expires) {
        return [&b, made, expires] { return repair::assignManufactureDates(b.db.connection(), made, expires); };
    };
    expectRefused(b.db, {
        {"a pest of goods not there", [&] { return documents::addPest(b.db.connection(), 999999, QStringLiteral("Akar")); },
         documents::kMalBulunamadi},
        {"bulk fill onto a closed season's line", fill(closedLine, batch), data::kSezonKapaliDegismez},
        {"bulk fill made 2106", fill(openLine, late), documents::kTarihAraligi},
        {"bulk fill expiring 2100", fill(openLine, expiresLate), documents::kTarihAraligi},
        {"manufacture date 1899", assign(QDate(1899, 12, 31), QDate(1901, 12, 31)), documents::kTarihAraligi},
    });

    // The fills pass the closed season by: its line is neither listed,
    // counted nor filled.
    {
        Transaction reader(b.db.connection(), TransactionParams::reader());
        EXPECT_EQ(repair::listBulkFill(reader, {b.drug, {}, {}, {}}).size(), 1u);
        // Neither sale line was given a manufacture date, and the fills above were refused, so a
        // count of 1 means that the closed season's line was left out.
        EXPECT_EQ(repair::countMissingManufacture(reader), 1);
    }
    const data::Outcome assigned = repair::assignManufactureDates(b.db.connection(), QDate(2025, 1, 1), QDate(2027, 1, 1));
    ASSERT_TRUE(assigned.written());
    // The key of this outcome holds the number of lines filled: 1, the open season's line. The
    // closed one keeps its null date.
    EXPECT_EQ(assigned.key, 1);
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT IMALTARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(b.closedLine)),
              QVariant());
    // The line is listed anew because assigning the dates has changed the stored row since
    // openLine was read.
    EXPECT_TRUE(fill(listed(b.openLine), batch)().written());
    EXPECT_TRUE(documents::addPest(b.db.connection(), b.drug, QStringLiteral("Akar")).written());
}

TEST(CorrectionRefusals, SubAccountGroupRows)
{
    Books b;
    const auto add = [&](const QString& name) {
        // Only the name varies between the calls, so the accepted one below shows that the
        // refusals hang on the name alone.
        return [&b, name] { return repair::addGroupRow(b.db.connection(), 1, name, 1); };
    };
    expectRefused(b.db, {
        {"an empty value", add(QString()), repair::kBosGrupAdi},
        {"blanks", add(QStringLiteral("  ")), repair::kBosGrupAdi},
    });
    EXPECT_EQ(add(QStringLiteral("Elma"))().key, 1);
}

// A pest added while another clerk deletes its goods item: the pest waits
// for the delete and is refused when the item went, never left naming it.
TEST(CorrectionRefusals, APestIsNeverAddedToGoodsDeletedMeanwhile)
{
    Books b;
    // An item of its own, because the fixture's drug is named by sale and purchase lines and this
    // one by none.
    const int unused = books::goods(b.db, {{"ADI", QStringLiteral("Kullanılmayan")}});
    data::Outcome added;
    {
        // The block ends the helper's life before the checks below, so they look at the books
        // after the other clerk's delete is over.
        testsupport::CardDeletedMeanwhile deleted(b.db.params(), QStringLiteral("MAL"), unused);
        added = documents::addPest(b.db.connection(), unused, QStringLiteral("Akar"));
    }
    EXPECT_EQ(added.status, Status::Refused);
    EXPECT_EQ(added.check ? added.check->text : QString(), documents::kMalBulunamadi);
    // The refusal alone is not enough: the count shows that no ZARARLI row was left behind with
    // the number of the deleted item.
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZARARLI WHERE MALRECORDNO = %1").arg(unused)).toInt(), 0);
}

}  // namespace

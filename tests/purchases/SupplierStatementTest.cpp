// A supplier's statement on a fixture with one movement of every kind: each
// block's lines with the document and drill-down they carry, the balance
// panels, the dates as a range; then the supplier's and a goods item's
// opening entries written, changed and deleted.
#include "PurchaseDetailFixture.h"

#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/text/Money.h"
#include "purchases/engine/Openings.h"
#include "purchases/engine/OrderReturn.h"
#include "purchases/engine/SupplierStatement.h"
#include "documents/engine/WriteChecks.h"
#include "WriteRefusals.h"

#include <cmath>

#include <latch>
#include <thread>

using namespace purchases;

// Books a supplier account through the fixture, reads it back as statement lines and panel totals,
// and compares them with exact text, keys and amounts. The statement tests share everyKind(),
// which fills the account and leaves the keys of its documents in the members, so it must run
// before an expectation uses those keys. The opening tests follow a cycle instead: read the entry,
// change the figures, save with the state that was read, then query the tables directly. A save
// made with an out-of-date read is refused, so a step that is meant to succeed reads again first.
class SupplierStatementTest : public PurchaseDetailTest {
protected:
    // Books one account movement and returns its key. The account in borclu is debited and the one
    // in alacakli credited; 0 means no account on that side. ref1 carries the key of the supplier,
    // document or paper the statement should lead to, and the second reference is the supplier
    // whatever the kind.
    int movement(int kind, int borclu, int alacakli, int ref1, double meblag, const QString& date,
                 const QString& aciklama = {}, const QString& evrak = {})
    {
        // The text must be an ISO date such as 2026-01-20; anything else parses to an invalid
        // QDate. The same day serves as the movement date and the insert date.
        const QDate day = QDate::fromString(date, Qt::ISODate);
        return books::movement(db, {{"RECORD_CODE", kind}, {"BORCLUCARIRECORDNO", borclu},
                                    {"ALACAKLICARIRECORDNO", alacakli}, {"REFERANS1RECORDNO", ref1},
                                    {"REFERANS2RECORDNO", firma}, {"MEBLAG", meblag}, {"ISLEMTARIHI", day},
                                    {"INSERTDATE", day}, {"EVRAK", evrak}, {"ACIKLAMA", aciklama}});
    }

    // One movement of every kind the statement tells apart.
    void everyKind()
    {
        // The bank record is named ZİRAAT and the bank's account ZİRAAT BANKASI. The names differ
        // so that the expected text shows which one was read: the cheque line prints the bank
        // record, the transfer line the account.
        banka = books::bank(db, {{"RECORD_ID", 5}, {"ID", "B5"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                 {"SUBEKODU", "1"}, {"HESAPNO", "1"}});
        bankaCari = books::account(db, {{"RECORD_CODE", 33}, {"RECORD_ID", -905}, {"ID", "BM000905"},
                                        {"ADI", "ZİRAAT BANKASI"}, {"REFERANSRECORDNO", banka}});
        // The movements are booked in ascending date order, from 1 to 27 January, and the expected
        // blocks stand in the same order. A new movement belongs at its date, with its block at
        // the matching place in the expected list.
        opening = movement(60, cari, 0, firma, 1500, "2026-01-01", "Eski bakiye", "Devir İşlemi");
        // 20 x 5 gives the 100,00 of the order block. The invoice below is 2 x 10 = 20 net, and 18
        // % VAT of 3,60 brings it to 23,60.
        order = purchase(Track::Order, {.lines = {{.adet = 20, .fiyat = 5}}, .date = {2026, 1, 10}});
        invoice = purchase(Track::Invoiced, {.lines = {{.adet = 2, .fiyat = 10}}, .date = {2026, 1, 11}});
        // With the net price at 0 the statement has to work the unit price from the list price.
        // Without this step the expected 11,80000 would not test that path.
        for (int line : lineKeys)
            books::set(db, "ALISKALEM", line, {{"NETFIYAT", 0.0}});
        // The return goes through the engine's own write rather than a bare movement, because its
        // block also needs a goods line to print. Its amount, 3 x 5 = 15, is set by hand on the
        // line next to the quantity and price.
        PurchaseHeader h;
        h.firma = firma;
        h.firmaCari = cari;
        h.faturaTarihi = QDate(2026, 1, 15);
        h.faturaNo = "77";
        PurchaseLines lines(Track::Order);
        lines.line(1).mal = mal;
        lines.line(1).adet = 3;
        lines.line(1).fiyat = 5;
        lines.line(1).tutar = 15;
        iade = writeOrderReturn(db.connection(), h, lines, {"TEST", "MERKEZ", 1}).key;
        // Cash has no document behind it, so the first reference is 0 and the statement leads to
        // the movement's own key, which it also prints as the slip number. The transfer below is
        // treated the same way, without the slip number.
        cash = movement(303, cari, 0, 0, 50, "2026-01-20", "Nakit ödeme");
        transfer = movement(304, cari, bankaCari, 0, 60, "2026-01-21", {}, "EFT-1");
        // A cheque takes two rows: the paper with its due date, bank and number, and a movement
        // that refers to it. The statement prints the due date, 1 March, and not the movement's 22
        // January.
        cheque = books::givenPaper(db, {{"FIRMARECORDNO", firma}, {"BANKARECORDNO", banka}, {"EVRAKNO", 12345},
                                        {"ISLEMTARIHI", QDate(2026, 1, 22)}, {"VADETARIHI", QDate(2026, 3, 1)},
                                        {"MEBLAG", 200.0}});
        movement(301, cari, bankaCari, cheque, 200, "2026-01-22");
        // A note has no bank, and its number is 0, so its expected line shows neither of them.
        note = books::givenPaper(db, {{"RECORD_CODE", 2}, {"FIRMARECORDNO", firma}, {"EVRAKNO", 0},
                                      {"ISLEMTARIHI", QDate(2026, 1, 23)}, {"VADETARIHI", QDate(2026, 4, 1)},
                                      {"MEBLAG", 75.0}});
        movement(302, cari, 0, note, 75, "2026-01-23");
        // An endorsed paper carries its bank as plain text and its number in EVRAK, unlike the
        // given cheque, which refers to a bank record and has a numeric EVRAKNO.
        paper = books::paper(db, {{"MEBLAG", 40.0}, {"VADESI", QDate(2026, 5, 1)}, {"DURUMU", 3}, {"EVRAK", "Ç-9"},
                                  {"BANKA", "HALKBANK"}});
        movement(320, cari, 0, paper, 40, "2026-01-24");
        // Kind 7 is one the statement has no text for. Its amount of 1 still counts in the debit
        // total, so the panels show that the movement was not dropped.
        strangePaper = books::paper(db, {{"RECORD_CODE", 7}, {"MEBLAG", 1.0}, {"VADESI", QDate(2026, 5, 1)},
                                         {"DURUMU", 3}});
        movement(320, cari, 0, strangePaper, 1, "2026-01-25");
        // 10 net and 1,80 VAT make 11,80, the amount the movement below debits. The invoice row
        // alone would not reach the account.
        returnInvoice = books::invoice(db, {{"RECORD_CODE", 5}, {"FATURASERINO", 1}, {"FATURATARIHI", QDate(2026, 1, 26)},
                                            {"INSERTDATE", QDate(2026, 1, 26)}, {"MUSTERIRECORDNO", firma},
                                            {"MUSTERIADI", "X"}, {"TOPLAM", 10.0}, {"TOPLAMKDV", 1.8},
                                            {"GENELTOPLAM", 11.8}});
        movement(131, cari, 0, returnInvoice, 11.8, "2026-01-26");
        // This kind matches no drill-down type: the block prints the note and amount, keeps 4242
        // as its value and has type None. The account is on the credit side here, so the amount
        // goes into the credit total.
        movement(513, 0, cari, 4242, 9.5, "2026-01-27", "Virman");
    }

    // Keys of the rows everyKind() writes, 0 until it has run. The expected blocks compare them
    // with the value each statement line carries.
    int banka = 0, bankaCari = 0, opening = 0, order = 0, invoice = 0, iade = 0, cash = 0, transfer = 0;
    int cheque = 0, note = 0, paper = 0, strangePaper = 0, returnInvoice = 0;
};

TEST_F(SupplierStatementTest, OneBlockPerMovementKindWithItsDrillDown)
{
    everyKind();
    // No range is given, so the whole account is read.
    const std::vector<StatementLine> lines = readSupplierStatement(dm->ReadTransaction(), cari, std::nullopt);
    const QString sep = statementSeparator();
    EXPECT_EQ(sep.size(), 103);

    // One expected block: its first line, the goods lines under it if there are some, and the key
    // and type that those lines share. The separator closing a block is not listed, since the loop
    // checks it itself.
    struct Block {
        QString text;   // the block's first line
        int deger;
        StatementTur tur;
        QStringList goods = {};
    };
    // Twelve blocks, each with a first line and a separator, and three of them with one goods
    // line, make 27 lines in all. The texts are compared character by character, so column widths
    // count as much as figures.
    const std::vector<Block> want = {
        {" Devir      Tarih : 01-01-2026   Eski bakiye                                 Meblag :       1.500,00",
         firma, StatementTur::Opening},
        {" S_ALIŞ     Tarih :10-01-2026                                                   Meblag :         100,00",
         order, StatementTur::OrderPurchase,
         {"          GÜBRE 25                               20           5,00000    TUTAR  :         100,00"}},
        // Net price 0: the list price with VAT (10 + 18 %).
        {" ALIŞ       Tarih :11-01-2026  KDV :            3,60                          Meblag :          23,60",
         invoice, StatementTur::InvoicedPurchase,
         {"          GÜBRE 25                                2          11,80000    TUTAR  :          23,60"}},
        {" S_İADE     Tarih :15-01-2026                                                   Meblag :          15,00",
         iade, StatementTur::OrderReturn,
         {"          GÜBRE 25                                3           5,00000    TUTAR  :          15,00"}},
        {QStringLiteral(" NAKİT    Fiş No :%1 Tarih :20-01-2026   Nakit ödeme                      Meblag :     "
                        "     50,00").arg(cash, 6), cash, StatementTur::SupplierCash},
        {" HAVALE   Tarih :21-01-2026  Banka :ZİRAAT BANKASI  Evrak No:EFT-1           Meblag :          60,00",
         transfer, StatementTur::Transfer},
        {" ÇEK      Vade :01-03-2026  Banka :ZİRAAT          Seri No:12345              Meblag :         200,00",
         cheque, StatementTur::GivenCheque},
        {" SENET    Vade :01-04-2026                                             Meblag :          75,00", note,
         StatementTur::GivenNote},
        {" Ciro_ÇEK Vade :01-05-2026  Banka :HALKBANK        Seri No:Ç-9            Meblag :          40,00", paper,
         StatementTur::Endorsed},
        // A paper of an unexpected kind: an empty line that still leads to it.
        {"", strangePaper, StatementTur::Endorsed},
        {" İADE       Tarih :26-01-2026  KDV :            1,80                          Meblag :          11,80",
         returnInvoice, StatementTur::ReturnInvoice},
        {"            Tarih : 27-01-2026   Virman                                      Meblag :           9,50",
         4242, StatementTur::None},
    };
    // i walks the real lines while the loop walks the expected blocks, so one line too many or too
    // few shows up at the block where it happens.
    std::size_t i = 0;
    for (const Block& b : want) {
        // An assertion and not an expectation, as the lines below index with i and would read past
        // the end of a short statement.
        ASSERT_LT(i, lines.size());
        EXPECT_EQ(lines[i].Str, b.text) << "block " << int(b.tur);
        EXPECT_EQ(lines[i].Deger, b.deger) << "block " << int(b.tur);
        EXPECT_EQ(lines[i].Tur, b.tur) << b.text.toStdString();
        ++i;
        // A goods line has the type and key of its document, so the drill-down works from it just
        // as from the first line.
        for (const QString& g : b.goods) {
            ASSERT_LT(i, lines.size());
            EXPECT_EQ(lines[i].Str, g);
            EXPECT_EQ(lines[i].Tur, b.tur);
            EXPECT_EQ(lines[i].Deger, b.deger);
            ++i;
        }
        ASSERT_LT(i, lines.size());
        // The separator leads nowhere: value 0 and type None. The 513 block also has type None but
        // keeps a value, so the type alone does not tell the two apart.
        EXPECT_EQ(lines[i].Str, sep);
        EXPECT_EQ(lines[i].Deger, 0);
        EXPECT_EQ(lines[i].Tur, StatementTur::None);
        ++i;
    }
    // Catches lines left over after the last expected block, which the loop would not see.
    EXPECT_EQ(i, lines.size());
    // Turkish letters count as one character each: "Meblag" stands where
    // the cash format puts it (18 + 6 + 8 + 10 + 3 + 20 + 13) whatever the letters.
    EXPECT_EQ(lines[11].Str.indexOf("Meblag"), 78);
    EXPECT_TRUE(lines[11].Str.startsWith(" NAKİT"));

    // The panels hold the whole account whatever the range: debits 1500 +
    // 15 + 50 + 60 + 200 + 75 + 40 + 1 + 11.8, credits 100 + 23.6 + 9.5.
    const std::optional<StatementHeader> h = readStatementHeader(dm->ReadTransaction(), cari);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->adi, "TOHUM A.Ş.");
    EXPECT_DOUBLE_EQ(h->C_BORC, 1952.8);
    EXPECT_DOUBLE_EQ(h->C_ALACAK, 133.1);
    // Debits exceed credits by 1952,80 - 133,10 = 1819,70, hence the debit mark B.
    EXPECT_EQ(h->C_B_A, "B");
}

// A purchase's goods lines add to the document they stand under: each
// line's amount as the invoice works it, the net rounded first and its VAT
// on that (30,5 x 5,25 = 160,125: 160,12 + 28,82 = 188,94, where 30,5 x
// 6,195 rounded once is 188,95).
TEST_F(SupplierStatementTest, AStatementsGoodsLinesAddToTheirDocument)
{
    // The first line is chosen so that the two ways of rounding differ by a cent. The second adds
    // 23,60, so the document has to show 188,94 + 23,60 = 212,54.
    purchase(Track::Invoiced, {.lines = {{.adet = 30.5, .fiyat = 5.25}, {.adet = 2, .fiyat = 10}},
                               .date = {2026, 1, 11}});
    const std::vector<StatementLine> lines = readSupplierStatement(dm->ReadTransaction(), cari, std::nullopt);
    // Reads the amount printed after a label and turns it into cents: dots go as thousands marks,
    // the comma becomes the decimal point, so "1.500,00" is read as 1500.00. Cents let the sum be
    // compared exactly. The label must occur in the text, and the amount must be the last thing on
    // the line.
    const auto figure = [](const QString& text, const QString& after) {
        QString f = text.mid(text.indexOf(after) + after.size()).trimmed();
        return platform::text::toCents(f.remove(u'.').replace(u',', u'.').toDouble());
    };
    // The first line and two goods lines are indexed below, so a shorter statement has to stop the
    // test here.
    ASSERT_GE(lines.size(), 3u);
    ASSERT_TRUE(lines[0].Str.startsWith(" ALIŞ")) << lines[0].Str.toStdString();
    EXPECT_TRUE(lines[1].Str.endsWith("188,94")) << lines[1].Str.toStdString();
    EXPECT_EQ(figure(lines[1].Str, "TUTAR  :") + figure(lines[2].Str, "TUTAR  :"), figure(lines[0].Str, "Meblag :"));
}

TEST_F(SupplierStatementTest, TheDateRangeKeepsItsMovementsOnly)
{
    everyKind();
    // Both ends belong to the range: cash on the 20th and the transfer on the 21st are kept, the
    // return of the 15th and the cheque of the 22nd are not.
    const auto range = std::make_pair(QDate(2026, 1, 20), QDate(2026, 1, 21));
    const std::vector<StatementLine> lines = readSupplierStatement(dm->ReadTransaction(), cari, range);
    // Two blocks of a text line and a separator each. The lines at 0 and 2 are the texts, those at
    // 1 and 3 the separators.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Tur, StatementTur::SupplierCash);
    EXPECT_EQ(lines[2].Tur, StatementTur::Transfer);
    // A range without movements gives no lines at all, not even a separator.
    EXPECT_TRUE(readSupplierStatement(dm->ReadTransaction(), cari, std::make_pair(QDate(2027, 1, 1), QDate(2027, 1, 2)))
                    .empty());
    // An account that is no account: no panels, no lines.
    EXPECT_FALSE(readStatementHeader(dm->ReadTransaction(), 987654));
    EXPECT_TRUE(readSupplierStatement(dm->ReadTransaction(), 987654, std::nullopt).empty());
}

TEST_F(SupplierStatementTest, SupplierOpeningWrittenChangedAndDeleted)
{
    // Puts the opening rows into one string in the order they were written, such as
    // "B1500.00:açılış:Devir İşlemi:" and the two references. B marks a row that debits the
    // supplier's account, A one that does not. A NULL in a joined column would make its row drop
    // out of the list, so the string also shows that these columns are filled.
    const auto openingRows = [&] {
        return db.scalar(QStringLiteral("SELECT LIST(IIF(BORCLUCARIRECORDNO = %1, 'B', 'A') || CAST(MEBLAG AS NUMERIC(15, 2)) || ':' || "
                                        "ACIKLAMA || ':' || EVRAK || ':' || REFERANS1RECORDNO || REFERANS2RECORDNO, '|') "
                                        "FROM (SELECT * FROM CARIISLEM WHERE RECORD_CODE = 60 ORDER BY RECORD_NO)")
                             .arg(cari)).toString();
    };
    // Both references of an opening row hold the supplier's key, and the query joins them without
    // a separator.
    const QString refs = QString::number(firma) + QString::number(firma);
    SupplierOpening read = readSupplierOpening(dm->ReadTransaction(), firma);
    // found tells that the supplier is there, not that it has an opening: the debit row's key is
    // still 0, which makes the save below an insert.
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.borc.RECORD_NO, 0);
    // The credit of 0 writes no row, so only the debit appears in the result.
    OpeningEdit e{.borc = 1500, .alacak = 0, .tarih = QDate(2026, 1, 1), .aciklama = "açılış"};
    ASSERT_TRUE(saveSupplierOpening(db.connection(), read, e, "TEST", "MERKEZ").written());
    EXPECT_EQ(openingRows(), "B1500.00:açılış:Devir İşlemi:" + refs);

    // A credit added, the debit's note changed: both rows carry the new note.
    read = readSupplierOpening(dm->ReadTransaction(), firma);
    // e still holds the debit of 1500 from the first save, so this save changes one row and adds
    // the other.
    e.alacak = 250;
    e.aciklama = "yeni";
    ASSERT_TRUE(saveSupplierOpening(db.connection(), read, e, "TEST", "MERKEZ").written());
    EXPECT_EQ(openingRows(), "B1500.00:yeni:Devir İşlemi:" + refs + "|A250.00:yeni:Devir İşlemi:" + refs);
    // The balance is debit less credit: 100 - 250 = -150 is printed without its sign behind the
    // credit mark. 1500 - 250 stays on the debit side and has no mark.
    EXPECT_EQ(openingBalanceText(100, 250), "(A) 150,00");
    EXPECT_TRUE(openingIsCredit(100, 250));
    EXPECT_EQ(openingBalanceText(1500, 250), "1.250,00");

    // Debit to 0: deleted, the credit stays; a negative credit writes nothing.
    read = readSupplierOpening(dm->ReadTransaction(), firma);
    // The two sides react differently: 0 removes the existing debit row, while -5 leaves the
    // existing credit at 250 instead of changing or deleting it.
    e.borc = 0;
    e.alacak = -5;
    ASSERT_TRUE(saveSupplierOpening(db.connection(), read, e, "TEST", "MERKEZ").written());
    EXPECT_EQ(openingRows(), "A250.00:yeni:Devir İşlemi:" + refs);

    // Another user changed the credit row since it was read: nothing is written.
    read = readSupplierOpening(dm->ReadTransaction(), firma);
    // Only the credit row is left by now, so this changes just that one, after read was filled.
    db.exec("UPDATE CARIISLEM SET ACIKLAMA = 'başkası' WHERE RECORD_CODE = 60");
    e.alacak = 300;
    // A new debit is asked for in the same save. It must not be booked either when the credit
    // fails, as the two sides are written together or not at all.
    e.borc = 10;
    const data::Outcome out = saveSupplierOpening(db.connection(), read, e, "TEST", "MERKEZ");
    EXPECT_FALSE(out.written());
    // Two messages come back: the first is known by its help context, the second names the side
    // and the action that failed.
    ASSERT_EQ(out.told.size(), 2u);
    EXPECT_EQ(out.told[0].helpContext, 1006);
    EXPECT_EQ(out.told[1].text, "Alacak Değiştirme işlemi yapılamadı.\n\r Bir Hata oluştu .");
    // Neither the 300 nor the debit of 10 is there, and the other user's note is kept.
    EXPECT_EQ(openingRows(), "A250.00:başkası:Devir İşlemi:" + refs);
}

// Two clerks open the opening entry of a supplier that has none, each on a
// workstation of its own, and save 500 and 700: one opening is booked, the
// other clerk is told in Turkish and nothing of theirs is written (a goods
// item's opening likewise, held by its goods row); then the same at once
// from two threads, round after round on new suppliers.
TEST_F(SupplierStatementTest, SupplierOpeningSavedOnceFromTwoWorkstations)
{
    // Joins the opening debits of one account, so a double booking would read "500.00|700.00" and
    // fail the comparison with a single amount.
    const auto debits = [&](int account) {
        return db.scalar(QStringLiteral("SELECT LIST(CAST(MEBLAG AS NUMERIC(15, 2)), '|') FROM CARIISLEM WHERE "
                                        "RECORD_CODE = 60 AND BORCLUCARIRECORDNO = %1").arg(account)).toString();
    };
    // The reading transaction is confined to this call. The save comes later on its own, as when a
    // clerk keeps the window open for a while.
    const auto readOn = [](platform::db::Connection& connection, int supplier) {
        platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
        return readSupplierOpening(reader, supplier);
    };
    const auto save = [](platform::db::Connection& connection, const SupplierOpening& read, double amount) {
        return saveSupplierOpening(connection, read, {.borc = amount, .tarih = QDate(2026, 1, 1)}, "TEST", "MERKEZ");
    };

    platform::db::Connection second(db.params());
    // Both reads come before either save, so both see a supplier without an opening. With the
    // second read after the first save there would be no conflict to test.
    const SupplierOpening first = readOn(db.connection(), firma);
    const SupplierOpening other = readOn(second, firma);
    ASSERT_TRUE(save(db.connection(), first, 500).written());
    const data::Outcome out = save(second, other, 700);
    // There was no row the second clerk could have found changed, so the refusal comes as a check
    // with its own text.
    EXPECT_EQ(out.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(out.check);
    EXPECT_EQ(out.check->text, kDevirAradaKaydedildi);
    EXPECT_EQ(debits(cari), "500.00");
    // Read again, the entry shows 500 and mends it to 600: still one row.
    ASSERT_TRUE(save(second, readOn(second, firma), 600).written());
    EXPECT_EQ(debits(cari), "600.00");

    // A goods item's opening read by both: the second save finds the goods
    // row changed, and one opening movement stays.
    const auto goodsOn = [&](platform::db::Connection& connection) {
        platform::db::Transaction reader(connection, platform::db::TransactionParams::reader());
        return readGoodsOpening(reader, Track::Invoiced, mal);
    };
    // Both hold the goods row as it was before the first save. That save writes the opening
    // columns of the row, which is how the second one notices.
    const GoodsOpening goodsFirst = goodsOn(db.connection());
    const GoodsOpening goodsOther = goodsOn(second);
    ASSERT_TRUE(saveGoodsOpening(db.connection(), goodsFirst, 10, 2.5, 1, QDate(2026, 3, 10)).written());
    EXPECT_EQ(saveGoodsOpening(second, goodsOther, 12, 2.5, 1, QDate(2026, 3, 10)).status,
              data::Outcome::Status::Changed);
    // A second opening movement would appear here as another amount after a comma.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIST(CAST(ADET AS NUMERIC(15, 2))) FROM DEPOISLEM WHERE RECORD_CODE = 85 "
                                       "AND MALRECORDNO = %1").arg(mal)).toString(), "10.00");

    const platform::db::ConnectionParams params = db.params();
    // How two threads interleave differs from run to run, so the race is repeated. Each round
    // needs a supplier without an opening, hence the new record numbers from 500 up.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int supplier = books::firm(db, {{"RECORD_ID", 500 + round}, {"ID", QStringLiteral("R%1").arg(round)},
                                              {"ADI", QStringLiteral("YARIŞ %1").arg(round)}});
        // The account refers to the supplier just created; the opening is booked on this account,
        // and debits() looks for it there.
        const int account = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", 500 + round},
                                                {"ID", QStringLiteral("RC%1").arg(round)},
                                                {"ADI", QStringLiteral("YARIŞ %1").arg(round)},
                                                {"REFERANSRECORDNO", supplier}});
        // Holds each thread until both have read, so that neither can see the other's saved
        // opening. Both must arrive, or the one waiting would never go on.
        std::latch ready(2);
        // Sized before the threads start: each writes only its own element, so no lock is needed
        // and the vector does not grow under them.
        std::vector<data::Outcome> outcomes(2);
        const auto clerk = [&](int i) {
            // Each thread opens its own connection, as a separate workstation would.
            platform::db::Connection connection(params);
            const SupplierOpening read = readOn(connection, supplier);
            ready.arrive_and_wait();
            outcomes[size_t(i)] = save(connection, read, i == 0 ? 500 : 700);
        };
        std::thread a(clerk, 0), b(clerk, 1);
        // Both joins come before the outcomes are read, and before the locals the threads refer to
        // go out of scope.
        a.join();
        b.join();
        // Exactly one: two would be a double booking, none would mean both clerks lost their
        // entry.
        EXPECT_EQ(int(outcomes[0].written()) + int(outcomes[1].written()), 1);
        const QString booked = debits(account);
        EXPECT_TRUE(booked == "500.00" || booked == "700.00") << booked.toStdString();
        for (const data::Outcome& o : outcomes)
            if (!o.written()) {
                // Told in Turkish: saved meanwhile, or held by the other save.
                const QString text = o.check ? o.check->text : o.error ? platform::db::ownMessageOf(*o.error) : QString();
                // An outcome with neither a check nor an error gives an empty text and fails here,
                // since the clerk would be told nothing.
                EXPECT_FALSE(text.isEmpty());
                EXPECT_TRUE(testsupport::englishWords(text).isEmpty()) << text.toStdString();
            }
    }
}

TEST_F(SupplierStatementTest, GoodsOpeningOfBothTracks)
{
    // Lists the goods item's movements of one kind as warehouse:quantity:direction, so "1:10.00:1"
    // is 10 pieces into warehouse 1.
    const auto movements = [&](int kind) {
        return db.scalar(QStringLiteral("SELECT LIST(DEPORECORDNO || ':' || CAST(ADET AS NUMERIC(15, 2)) || ':' || GIRISCIKIS) FROM DEPOISLEM "
                                        "WHERE RECORD_CODE = %1 AND MALRECORDNO = %2").arg(kind).arg(mal)).toString();
    };
    // The four opening columns of the goods row: quantity and cost of the invoiced track, then
    // quantity and cost of the order track.
    const auto columns = [&] {
        return db.scalar(QStringLiteral("SELECT CAST(DEVIRMIKTARI AS NUMERIC(15, 2)) || '/' || "
                                        "CAST(DEVIRMALIYETI AS NUMERIC(15, 2)) || '/' || CAST(DEVIRMIKTARIFATURASIZ AS "
                                        "NUMERIC(15, 2)) || '/' || CAST(DEVIRMALIYETIFATURASIZ AS NUMERIC(15, 2)) FROM MAL WHERE RECORD_NO = %1").arg(mal))
            .toString();
    };
    const QDate today(2026, 3, 10);
    // Taken before the first save, so the check below measures the 10 added and does not depend on
    // what the fixture stocked.
    const double before = stock(1);
    GoodsOpening g = readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal);
    ASSERT_TRUE(saveGoodsOpening(db.connection(), g, 10, 2.5, 1, today).written());
    EXPECT_EQ(columns(), "10.00/2.50/0.00/0.00");
    EXPECT_EQ(movements(85), "1:10.00:1");
    EXPECT_DOUBLE_EQ(stock(1), before + 10);

    // Correction: the movement follows into the current default warehouse.
    g = readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal);
    // The quantity goes from 10 to 12 and the warehouse from 1 to depo2 in one save. The old
    // movement is moved, not joined by a second one.
    ASSERT_TRUE(saveGoodsOpening(db.connection(), g, 12, 2.5, depo2, today).written());
    EXPECT_EQ(movements(85), QString::number(depo2) + ":12.00:1");
    // Only the cost: the movement stays where it is.
    g = readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal);
    // Warehouse 1 is passed, yet the movement stays in depo2: without a change of quantity the
    // warehouse given has no effect.
    ASSERT_TRUE(saveGoodsOpening(db.connection(), g, 12, 3, 1, today).written());
    EXPECT_EQ(columns(), "12.00/3.00/0.00/0.00");
    EXPECT_EQ(movements(85), QString::number(depo2) + ":12.00:1");

    // The order track touches only its own columns and kind; negative is an in-movement.
    GoodsOpening s = readGoodsOpening(dm->ReadTransaction(), Track::Order, mal);
    // The minus sign stays in the quantity and the direction remains 1; the movement is not turned
    // into an outgoing 4.
    ASSERT_TRUE(saveGoodsOpening(db.connection(), s, -4, 1, 1, today).written());
    EXPECT_EQ(columns(), "12.00/3.00/-4.00/1.00");
    EXPECT_EQ(movements(86), "1:-4.00:1");

    // A goods row changed since it was read refuses the write.
    g = readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal);
    // The name has nothing to do with the opening, but a change anywhere in the row since the read
    // is enough to refuse.
    db.exec(QStringLiteral("UPDATE MAL SET ADI = 'GÜBRE 50' WHERE RECORD_NO = %1").arg(mal));
    // A quantity of 0 asks for removal, which is why the message expected below is the one for a
    // failed removal.
    data::Outcome out = saveGoodsOpening(db.connection(), g, 0, 0, 1, today);
    EXPECT_FALSE(out.written());
    ASSERT_EQ(out.told.size(), 2u);
    EXPECT_EQ(out.told[1].text, kGoodsOpeningRemoveFailed);
    EXPECT_EQ(movements(85), QString::number(depo2) + ":12.00:1");

    // Removal: both columns 0, the movement gone.
    g = readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal);
    // The cost of 9 is ignored when the quantity is 0: both columns become 0. The order track's
    // columns keep their values.
    ASSERT_TRUE(saveGoodsOpening(db.connection(), g, 0, 9, 1, today).written());
    EXPECT_EQ(columns(), "0.00/0.00/-4.00/1.00");
    EXPECT_EQ(movements(85), "");

    // A removed movement makes a correction fail with the track's text.
    db.exec("DELETE FROM DEPOISLEM WHERE RECORD_CODE = 86");
    // Read after the delete, so the goods row itself is up to date. The save fails only because
    // the movement it has to correct is gone.
    s = readGoodsOpening(dm->ReadTransaction(), Track::Order, mal);
    out = saveGoodsOpening(db.connection(), s, 5, 1, 1, today);
    EXPECT_FALSE(out.written());
    EXPECT_EQ(out.told.back().text, goodsOpeningCorrectionFailed(Track::Order));
    // The goods row keeps -4 and 1: the columns must not change when the movement could not
    // follow.
    EXPECT_EQ(columns(), "0.00/0.00/-4.00/1.00");
}

// A goods opening straight to the engine is checked as the window cannot
// give it: a warehouse or goods not there, figures that are none.  Goods
// never there are told so, not as deleted by someone else.
TEST_F(SupplierStatementTest, AGoodsOpeningRefusesWhatNoWindowCouldGive)
{
    // The arguments of one save, with defaults that are valid, so each bad case spoils a single
    // value.
    struct Opening {
        GoodsOpening read;
        double miktar = 10;
        double maliyet = 2.5;
        int depo = 1;
    };
    const Opening good{readGoodsOpening(dm->ReadTransaction(), Track::Invoiced, mal)};
    // 1e300 is a finite number but far too large, and NaN compares false with everything, so a
    // plain range test could let it through. Both are tried for that reason.
    const std::vector<books::BadInput<Opening>> cases = {
        {"a warehouse not there", [](Opening& o) { o.depo = 999; }},
        {"goods not there", [](Opening& o) { o.read.mal = 999999; }},
        {"quantity 1e300", [](Opening& o) { o.miktar = 1e300; }},
        {"quantity not a number", [](Opening& o) { o.miktar = std::nan(""); }},
        {"cost -2,5", [](Opening& o) { o.maliyet = -2.5; }},
        {"cost 1e300", [](Opening& o) { o.maliyet = 1e300; }},
    };
    const auto save = [&](const Opening& o) {
        return saveGoodsOpening(db.connection(), o.read, o.miktar, o.maliyet, o.depo, QDate(2026, 3, 10));
    };
    // Made from a copy, so good stays valid for the last call.
    Opening missing = good;
    missing.read.mal = 999999;
    const data::Outcome out = save(missing);
    ASSERT_TRUE(out.check.has_value());
    // Goods that cannot be found could also look like a row changed since the read; the text pins
    // down which of the two is told.
    EXPECT_EQ(out.check->text, documents::kMalBulunamadi);
    books::expectRefusedThenWritten<Opening>(db, good, cases, save);
}

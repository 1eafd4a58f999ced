// The purchase detail's engine on saved purchases of both tracks: a date
// change moving the lines and the account movement but no stock row, the
// quantity's change landing in the default warehouse, stale rows stopping
// everything, deletes all or nothing, and the refusals.
#include "HeldCards.h"
#include "PurchaseDetailFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Money.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "purchases/engine/PurchaseSave.h"

#include <functional>
#include <limits>

using namespace purchases;

namespace {

// Stores purchases in a test database, runs the detail's read, save and delete on them, and checks
// both the messages told and the rows left behind. A test usually stores with purchase(), takes a
// SavedPurchase with read(), edits a copy of its document and hands both to savePurchase, so the
// engine has the state as read beside the state wanted. lineKeys holds the line keys of the
// purchase stored last, so a test that still needs older keys must keep them before storing
// another. Stock and balance add up over all purchases a test has stored, so the expected figures
// depend on the order of steps. texts() reduces an outcome to its messages, in the order they were
// told.
QStringList texts(const data::Outcome& out)
{
    QStringList t;
    for (const auto& m : out.told)
        t << m.text;
    return t;
}

}  // namespace

TEST_F(PurchaseDetailTest, ReadsThePurchaseIntoTheEntrysModel)
{
    TestPurchase bought{.lines = {{.adet = 3, .fiyat = 1.23456, .isk1 = 10}, {.adet = 2, .fiyat = 7}}};
    bought.costs[0] = {"NAKLİYE", 12.5, 18};
    const int key = purchase(Track::Invoiced, bought);
    const SavedPurchase s = read(Track::Invoiced, key);
    EXPECT_EQ(s.firmaAdi, "TOHUM A.Ş.");
    EXPECT_EQ(s.read.faturaNo, "4711");
    EXPECT_EQ(s.read.costs[0].adi, "NAKLİYE");
    EXPECT_EQ(s.read.costs[1].adi, "");
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.read.lines.line(1).adi, "GÜBRE 25");
    // 1.23456 less 10 % is 1.111104, which the model holds rounded to four decimals.
    EXPECT_EQ(s.read.lines.line(1).netFiyat, 1.1111);
    EXPECT_EQ(s.read.lines.line(1).sarzNo, "S1");
    // Only two lines were stored; a position past them reads as an empty line and not as an error.
    EXPECT_TRUE(s.read.lines.line(3).empty());
    // Opening and leaving at once asks nothing.
    EXPECT_FALSE(asksBeforeLeaving(s, s.read));
    // Edits go into a copy because s has to stay as read: the leave question is decided by
    // comparing the two.
    PurchaseDocument moved = s.read;
    moved.faturaNo = "4712";
    EXPECT_TRUE(asksBeforeLeaving(s, moved));
}

TEST_F(PurchaseDetailTest, QuantityIsEditableByTheSettingOrADevirSupplier)
{
    // The setting counts only as exactly EVET, so lower case or a trailing space turns it off. The
    // supplier's name may hold the word anywhere, but only in the spellings Devir, DEVİR or devir;
    // the mixed " devİr " does not count.
    const struct {
        const char* setting;
        const char* name;
        bool editable;
    } cases[] = {
        {"EVET", "TOHUM A.Ş.", true},   {"evet", "TOHUM A.Ş.", false},  {"HAYIR", "Devir Firması", true},
        {"HAYIR", "DEVİR 2005", true},  {"HAYIR", "eski devir", true},  {"HAYIR", " devİr ", false},
        {"HAYIR", "DEVRE", false},      {"EVET ", "TOHUM", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quantityEditable(c.setting, c.name), c.editable) << c.setting << " / " << c.name;
}

// Runs the same edit on both tracks, since each has its own header and line tables and its own
// record codes in the shared movement tables.
TEST_F(PurchaseDetailTest, DateOnlyChangeMovesLinesAndAccountButNoStockRowNorBalance)
{
    for (const Track track : {Track::Invoiced, Track::Order}) {
        // Amounts that do not fall on whole cents, such as 7 x 0.335 = 2.345, so that any
        // recalculation during a date change could show up as a shifted total.
        TestPurchase bought{.lines = {{.adet = 3, .fiyat = 1.23456, .isk1 = 10}, {.adet = 7, .fiyat = 0.335}}};
        bought.costs[0] = {"NAKLİYE", 12.45, track == Track::Invoiced ? 18.0 : 0.0};
        const int key = purchase(track, bought);
        const double before = balance();
        const SavedPurchase s = read(track, key);
        PurchaseDocument edited = s.read;
        // The fixture's date is 10 March 2026, so this gives 5 March, the date written out in the
        // queries below.
        edited.FATURATARIHI = bought.date.addDays(-5);
        ASSERT_TRUE(savePurchase(dm->IBDatabase_ZELP, s, edited, 1).written());

        const bool inv = track == Track::Invoiced;
        const QString h = inv ? "ALISFATURA" : "ALISGFATURA", l = inv ? "ALISKALEM" : "ALISGKALEM";
        const QString ref = inv ? "ALISFATURARECORDNO" : "ALISGFATURARECORDNO";
        EXPECT_EQ(db.scalar(QString("SELECT FATURATARIHI FROM %1 WHERE RECORD_NO = %2").arg(h).arg(key)).toDate(),
                  edited.FATURATARIHI);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND FATURATARIHI = '2026-03-05'")
                            .arg(l, ref).arg(key)), 2);
        // CARIISLEM holds the movements of both tracks; the record code, 65 for the invoiced and
        // 129 for the order track, keeps a row with the same reference number from the other track
        // out of the count.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND "
                                "ISLEMTARIHI = '2026-03-05' AND RECORD_CODE = %2").arg(key).arg(inv ? 65 : 129)), 1);
        // Counts by the old date: a stock row that had moved along with the header would drop out
        // and leave fewer than 2.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO IN (%1, %2) AND "
                                "ISLEMTARIHI = '2026-03-10' AND RECORD_CODE = %3")
                            .arg(lineKeys[0]).arg(lineKeys[1]).arg(inv ? 3 : 5)), 2);
        // Compared in cents, because the balance is a sum of doubles and may differ in its last
        // bits after the movement is rewritten.
        EXPECT_EQ(platform::text::toCents(balance()), platform::text::toCents(before)) << int(track);
        EXPECT_EQ(db.scalar(QString("SELECT GENELTOPLAM FROM %1 WHERE RECORD_NO = %2").arg(h).arg(key)).toDouble(),
                  s.GENELTOPLAM);
    }
}

TEST_F(PurchaseDetailTest, QuantityChangeLandsInTheDefaultWarehouse)
{
    // Line 1 all in the default warehouse; line 2 all sent to warehouse 2.
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10}, {.adet = 10, .shares = {{depo2, 10}}}}});
    const auto defaultRow = [this](int line) {
        // In less out: a lowered quantity with no row to lower is an out-movement.
        return db.scalar(QString("SELECT SUM(IIF(GIRISCIKIS = 1, ADET, -ADET)) FROM DEPOISLEM WHERE "
                                 "REFERANSRECORDNO = %1 AND DEPORECORDNO = 1 AND RECORD_CODE = 3").arg(line));
    };
    // Reads afresh on every call. The previous save has changed the stored rows, and an older copy
    // would be refused as stale.
    const auto change = [&](int n, double adet) {
        const SavedPurchase s = read(Track::Invoiced, key);
        PurchaseDocument edited = s.read;
        PurchaseLine& l = edited.lines.line(n);
        // The edit replaces all eight values of the line at once, so the ones meant to stay are
        // passed back as they are.
        applyLineEdit(l, {l.fiyat, adet, l.isk1, l.isk2, l.isk3, l.sarzNo, l.imal, l.sonKul});
        const data::Outcome out = savePurchase(dm->IBDatabase_ZELP, s, edited, 1);
        EXPECT_TRUE(out.written()) << texts(out).join("|").toStdString();
    };
    change(1, 12);
    EXPECT_EQ(defaultRow(lineKeys[0]).toDouble(), 12);
    change(1, 7);
    EXPECT_EQ(defaultRow(lineKeys[0]).toDouble(), 7);
    // After going from 10 to 12 to 7 there is still one row: the existing movement is adjusted and
    // no correction rows pile up.
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO = %1").arg(lineKeys[0])), 1);
    change(2, 7);
    EXPECT_EQ(defaultRow(lineKeys[1]).toDouble(), -3);
    EXPECT_EQ(stock(1), 4);
    EXPECT_EQ(stock(depo2), 10);
    EXPECT_EQ(stock(), 14);
    // The header and the account follow the new amounts.
    const SavedPurchase s = read(Track::Invoiced, key);
    EXPECT_EQ(s.read.lines.line(2).tutar, 17.5);
    EXPECT_EQ(balance(), s.GENELTOPLAM);
    // Both lines now stand at 7 pieces of 2.50: 35.00, and with 18 % VAT 41.30.
    EXPECT_EQ(platform::text::toCents(s.GENELTOPLAM), platform::text::toCents((7 + 7) * 2.5 * 1.18));
    EXPECT_FALSE(asksBeforeLeaving(s, s.read));
}

TEST_F(PurchaseDetailTest, PriceAndDiscountChangeRewritesTheLineWithTheEntrysArithmetic)
{
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 3, .fiyat = 10}}});
    const SavedPurchase s = read(Track::Invoiced, key);
    PurchaseDocument edited = s.read;
    // The three discounts apply one after the other, not as a sum: 100 becomes 90, then 81, then
    // 72.9. Taken together as 30 % they would give 70.
    applyLineEdit(edited.lines.line(1), {100, 3, 10, 10, 10, "YENİ", QDate(2026, 1, 1), QDate(2028, 1, 1)});
    EXPECT_EQ(edited.lines.line(1).netFiyat, 72.9);
    // A cost with an amount but no name is accepted; the check on MASRAF2ADI below shows that its
    // empty name is stored as a single space.
    edited.costs[1] = {"", 0.5, 0};
    ASSERT_TRUE(savePurchase(dm->IBDatabase_ZELP, s, edited, 1).written());
    const SavedPurchase after = read(Track::Invoiced, key);
    const PurchaseLine& l = after.read.lines.line(1);
    EXPECT_EQ(l.fiyat, 100);
    // The line amount is quantity times the undiscounted price, 3 x 100; the discounts show only
    // in netFiyat.
    EXPECT_EQ(l.tutar, 300);
    EXPECT_EQ(l.netFiyat, 72.9);
    EXPECT_EQ(l.sarzNo, "YENİ");
    EXPECT_EQ(l.sonKul, QDate(2028, 1, 1));
    // The stored total must equal what the edited document worked out before the save, so the
    // window and the database agree exactly.
    EXPECT_EQ(after.GENELTOPLAM, edited.totals().genelToplam());
    EXPECT_EQ(db.scalar(QString("SELECT MASRAF2ADI FROM ALISFATURA WHERE RECORD_NO = %1").arg(key)).toString(), " ");
    EXPECT_EQ(balance(), after.GENELTOPLAM);
    EXPECT_EQ(stock(1), 3);
}

TEST_F(PurchaseDetailTest, ARowChangedByAnotherConnectionStopsTheSave)
{
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10}, {.adet = 4}}});
    const double before = balance();
    const struct {
        QString touch;
        QString message;
    } cases[] = {
        {QString("UPDATE ALISKALEM SET SARZNUMARASI = 'X' WHERE RECORD_NO = %1").arg(lineKeys[1]),
         detailTexts(Track::Invoiced).lineChanged},
        {QString("UPDATE ALISFATURA SET ACIKLAMA = 'X' WHERE RECORD_NO = %1").arg(key),
         "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"},
        {QString("DELETE FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[1]),
         detailTexts(Track::Invoiced).lineMissing},
    };
    for (const auto& c : cases) {
        const SavedPurchase s = read(Track::Invoiced, key);
        PurchaseDocument edited = s.read;
        // The header date and both lines are edited, so a save that stopped only part of the way
        // would show in one of the checks below.
        edited.FATURATARIHI = edited.FATURATARIHI.addDays(-1);
        for (int n : {1, 2}) {
            PurchaseLine& l = edited.lines.line(n);
            applyLineEdit(l, {3, l.adet + 1, 0, 0, 0, l.sarzNo, l.imal, l.sonKul});
        }
        // The touch falls between the read and the save; made before the read, it would simply be
        // part of the copy and stop nothing.
        db.exec(c.touch);
        const data::Outcome out = savePurchase(dm->IBDatabase_ZELP, s, edited, 1);
        EXPECT_FALSE(out.written());
        EXPECT_TRUE(texts(out).contains(c.message)) << texts(out).join("|").toStdString();
        EXPECT_EQ(db.scalar(QString("SELECT FATURATARIHI FROM ALISFATURA WHERE RECORD_NO = %1").arg(key)).toDate(),
                  QDate(2026, 3, 10));
        EXPECT_EQ(db.scalar(QString("SELECT ADET FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(),
                  10);
        // 10 + 4 holds in the last case too: the touch removes only the ALISKALEM row, and its
        // stock movement stays.
        EXPECT_EQ(stock(1), 14);
        EXPECT_EQ(balance(), before);
    }
}

TEST_F(PurchaseDetailTest, DeleteTakesEverythingOrNothing)
{
    for (const Track track : {Track::Invoiced, Track::Order}) {
        const bool inv = track == Track::Invoiced;
        const int key = purchase(track, {.lines = {{.adet = 10, .shares = {{depo2, 4}}}, {.adet = 5}}});
        const QString h = inv ? "ALISFATURA" : "ALISGFATURA", l = inv ? "ALISKALEM" : "ALISGKALEM";
        // The query takes in the line keys as text here, so the same count can be repeated after
        // the delete, when the lines themselves are gone.
        const QString stockRows = QString("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO IN (%1, %2) "
                                          "AND RECORD_CODE = %3").arg(lineKeys[0]).arg(lineKeys[1]).arg(inv ? 3 : 5);
        const QString accountRows =
            QString("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = %2")
                .arg(key).arg(inv ? 65 : 129);
        EXPECT_EQ(stock(depo2), 4);
        EXPECT_EQ(stock(1), 11);
        const double credit = balance();
        EXPECT_GT(credit, 0);

        // The last line changed after the read: the rows deleted before it
        // come back, nothing goes.
        const SavedPurchase s = read(track, key);
        // Writes the 5 that is already there. The delete must notice that the row was written
        // since the read, not merely that its quantity differs.
        db.exec(QString("UPDATE %1 SET ADET = 5 WHERE RECORD_NO = %2").arg(l).arg(lineKeys[1]));
        data::Outcome out = deletePurchase(dm->IBDatabase_ZELP, s);
        EXPECT_FALSE(out.written());
        ASSERT_FALSE(out.told.empty());
        // The general failure message comes last, after the one that names the cause.
        EXPECT_EQ(texts(out).back(), detailTexts(track).deleteFailed);
        EXPECT_TRUE(texts(out).contains("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"));
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE RECORD_NO = %2").arg(h).arg(key)), 1);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE RECORD_NO IN (%2, %3)").arg(l).arg(lineKeys[0])
                            .arg(lineKeys[1])), 2);
        EXPECT_EQ(count(stockRows), 3);
        EXPECT_EQ(count(accountRows), 1);
        EXPECT_EQ(stock(depo2), 4);
        EXPECT_EQ(balance(), credit);

        // A new read takes in the touched row, and the same delete then goes through.
        out = deletePurchase(dm->IBDatabase_ZELP, read(track, key));
        EXPECT_TRUE(out.written()) << texts(out).join("|").toStdString();
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE RECORD_NO = %2").arg(h).arg(key)), 0);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE RECORD_NO IN (%2, %3)").arg(l).arg(lineKeys[0])
                            .arg(lineKeys[1])), 0);
        EXPECT_EQ(count(stockRows), 0);
        EXPECT_EQ(count(accountRows), 0);
        // Nothing may remain of the first track's purchase, also because the next round expects
        // its own 11 and 4 as the whole stock.
        EXPECT_EQ(stock(), 0);
        EXPECT_EQ(stock(depo2), 0);
        EXPECT_EQ(balance(), 0);
    }
}

TEST_F(PurchaseDetailTest, PaymentsAndSalesInvoicesRefuse)
{
    // An order purchase with payments is not deleted.
    const int order = purchase(Track::Order, {.lines = {{.adet = 10}}});
    books::set(db, "ALISGFATURA", order, {{"ODENEN", 5.0}});
    data::Outcome out = deletePurchase(dm->IBDatabase_ZELP, read(Track::Order, order));
    EXPECT_FALSE(out.written());
    // The list is compared whole: this refusal gives its reason alone, without the general failure
    // message that a stale row brings.
    EXPECT_EQ(texts(out), QStringList{kOdemeVar});
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM ALISGKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])), 1);

    // An invoice whose line sales invoices drew 4 of: no delete, no quantity
    // below 4.
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10}}});
    books::set(db, "ALISKALEM", lineKeys[0], {{"FATURALANANMIKTAR", 4.0}});
    const SavedPurchase s = read(Track::Invoiced, key);
    out = deletePurchase(dm->IBDatabase_ZELP, s);
    EXPECT_EQ(texts(out), QStringList{kSatilmisSilinemez});
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM ALISFATURA WHERE RECORD_NO = %1").arg(key)), 1);

    PurchaseDocument edited = s.read;
    PurchaseLine& l = edited.lines.line(1);
    // 3.99 lies just under the 4 drawn, so a comparison on rounded quantities would let it
    // through.
    applyLineEdit(l, {l.fiyat, 3.99, 0, 0, 0, l.sarzNo, l.imal, l.sonKul});
    out = savePurchase(dm->IBDatabase_ZELP, s, edited, 1);
    EXPECT_EQ(texts(out), QStringList{kSatilanAltinda});
    // The first 10 belong to the order purchase whose delete was refused above; it is still in
    // stock beside the invoice's 10.
    EXPECT_EQ(stock(1), 10 + 10);
    // l refers into edited, so this replaces the refused 3.99. Exactly the drawn quantity is
    // allowed: the limit itself is included.
    applyLineEdit(l, {l.fiyat, 4, 0, 0, 0, l.sarzNo, l.imal, l.sonKul});
    EXPECT_TRUE(savePurchase(dm->IBDatabase_ZELP, s, edited, 1).written());
    EXPECT_EQ(stock(1), 10 + 4);

    // A number of more than 9 digits is refused.
    const SavedPurchase again = read(Track::Invoiced, key);
    PurchaseDocument numbered = again.read;
    // Ten digits and a number holding a letter get the same message.
    for (const char* no : {"1234567890", "12a"}) {
        numbered.faturaNo = no;
        EXPECT_EQ(texts(savePurchase(dm->IBDatabase_ZELP, again, numbered, 1)), QStringList{kFaturaNoUzun});
    }
    // The leading zeros matter: the invoice keeps the number as 123, while the account movement
    // keeps the text as typed, 000123.
    numbered.faturaNo = "000123";
    ASSERT_TRUE(savePurchase(dm->IBDatabase_ZELP, again, numbered, 1).written());
    EXPECT_EQ(db.scalar(QString("SELECT FATURANO FROM ALISFATURA WHERE RECORD_NO = %1").arg(key)).toInt(), 123);
    EXPECT_EQ(db.scalar(QString("SELECT EVRAK FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = 65")
                            .arg(key)).toString(), "000123");
}

// Whoever calls the detail's save and delete, they go by the purchase as
// stored: what sales invoices drew and what was paid as they stand, the
// purchase's own lines, and figures the entry would take.  Each bad input
// is refused with its message and nothing written; the sound save then
// books the stored supplier, goods and VAT rates whatever the copy says.
TEST_F(PurchaseDetailTest, TheSaveAndTheDeleteGoByThePurchaseAsStored)
{
    // Every comparison with NaN is false, so a check written only as price < 0 would let it pass.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Each case on purchases of its own, read just before it: a line of 10
    // that sales invoices drew 4 of and an undrawn line of 5; one of two
    // lines drawn on by none; an order purchase with 5 paid.
    const auto drawn = [&] {
        const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10}, {.adet = 5}}});
        books::set(db, "ALISKALEM", lineKeys[0], {{"FATURALANANMIKTAR", 4.0}});
        return key;
    };
    const auto free = [&] { return purchase(Track::Invoiced, {.lines = {{.adet = 3}, {.adet = 2}}}); };
    const auto paid = [&] {
        const int key = purchase(Track::Order, {.lines = {{.adet = 6}}});
        books::set(db, "ALISGFATURA", key, {{"ODENEN", 5.0}});
        return key;
    };
    const int other = purchase(Track::Invoiced, {.lines = {{.adet = 7}}});
    // Kept now, because each case stores a purchase of its own and lineKeys then points to that
    // one.
    const int otherLine = lineKeys[0];
    const DetailTexts& t = detailTexts(Track::Invoiced);

    // What one call to the engine receives. A case may spoil the copy as read, the edited document
    // or the default warehouse, each on its own.
    struct Input {
        bool remove = false;   // the delete, else the save
        SavedPurchase saved;
        PurchaseDocument edited;
        int depo = 1;
    };
    const auto readFor = [&](Track track, int purchaseKey, bool remove) {
        Input in{remove, read(track, purchaseKey), PurchaseDocument(track)};
        // The edit starts equal to the copy, so whatever a case changes is the only difference the
        // engine sees.
        in.edited = in.saved.read;
        return in;
    };
    const auto line = [](Input& in, int n, double fiyat, double adet, double isk1 = 0) {
        PurchaseLine& l = in.edited.lines.line(n);
        applyLineEdit(l, {fiyat, adet, isk1, 0, 0, l.sarzNo, l.imal, l.sonKul});
    };
    struct Case {
        const char* name;
        // Gets the whole Input by reference, so a case can also replace it with a purchase of the
        // other track or switch it from save to delete.
        std::function<void(Input&)> spoil;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a quantity below the 4 drawn, the copy saying none was drawn",
         [&](Input& in) { in.saved.rows[0].FATURALANANMIKTAR = 0; line(in, 1, 2.5, 3); }, kSatilanAltinda},
        {"a quantity below the 4 drawn, the copy's quantity as read the new one",
         [&](Input& in) { in.saved.read.lines.line(1).adet = 3; line(in, 1, 2.5, 3); }, kSatilanAltinda},
        {"a negative quantity", [&](Input& in) { line(in, 2, 2.5, -5); }, documents::kAdetGecersiz},
        {"a zero quantity", [&](Input& in) { line(in, 2, 2.5, 0); }, kAdetSifir},
        {"a negative price", [&](Input& in) { line(in, 2, -2.5, 5); }, documents::kMeblagGecersiz},
        {"a price not a number", [&](Input& in) { line(in, 2, kNaN, 5); }, documents::kMeblagGecersiz},
        {"a zero price", [&](Input& in) { line(in, 2, 0, 5); }, kFiyatSifir},
        {"a discount of 150", [&](Input& in) { line(in, 2, 2.5, 5, 150); }, documents::kIskontoAraligi},
        {"a discount of -10", [&](Input& in) { line(in, 2, 2.5, 5, -10); }, documents::kIskontoAraligi},
        {"an expiry date in 2100",
         [&](Input& in) { in.edited.lines.line(2).sonKul = QDate(2100, 1, 1); }, documents::kTarihAraligi},
        {"a negative cost",
         [](Input& in) { in.edited.costs[0] = {QStringLiteral("NAKLİYE"), -5, 0}; }, documents::kMeblagGecersiz},
        {"a cost's VAT rate of 150",
         [](Input& in) { in.edited.costs[0] = {QStringLiteral("NAKLİYE"), 50, 150}; }, documents::kMeblagGecersiz},
        {"no invoice number", [](Input& in) { in.edited.faturaNo.clear(); }, kFaturaNoYok},
        {"a line the purchase does not have",
         [&](Input& in) {
             // The purchase has two stored lines; filling the third position makes a line with no
             // row behind it.
             in.edited.lines.line(3) = in.edited.lines.line(2);
             line(in, 3, 9, 9);
         },
         t.lineMissing},
        {"the copy without its second line",
         [&](Input& in) {
             in.saved.rows.pop_back();
             line(in, 1, 3, 10);
         },
         t.lineChanged},
        {"another purchase's line in the copy",
         [&](Input& in) {
             const SavedPurchase o = read(Track::Invoiced, other);
             // The foreign line is placed in the rows, in the document as read and in the edited
             // one. The copy then agrees with itself, and only a look at which purchase the stored
             // line belongs to can tell.
             in.saved.rows[1] = o.rows[0];
             in.saved.read.lines.line(2) = o.read.lines.line(1);
             in.edited.lines.line(2) = o.read.lines.line(1);
             line(in, 2, 99, 7);
         },
         t.lineMissing},
        {"a default warehouse not there", [&](Input& in) { line(in, 2, 2.5, 6); in.depo = 999; },
         documents::kDepoBulunamadi},
        {"an order purchase's quantity",
         [&](Input& in) {
             in = readFor(Track::Order, paid(), false);
             // Set directly on the model, past applyLineEdit, so the refusal has to come from the
             // save. The stored quantity is 6.
             in.edited.lines.line(1).adet = 9;
         },
         kSiparisAdetDegismez},
        {"deleting the drawn invoice, the copy saying none was drawn",
         [](Input& in) { in.remove = true; in.saved.rows[0].FATURALANANMIKTAR = 0; }, kSatilmisSilinemez},
        {"deleting the paid order purchase, the copy saying nothing was paid",
         [&](Input& in) {
             in = readFor(Track::Order, paid(), true);
             // The payment of 5 is on the stored header; the copy's zero must not be what the
             // delete goes by.
             in.saved.ODENEN = 0;
         },
         kOdemeVar},
        {"deleting a purchase with a copy short of a line",
         [&](Input& in) {
             in = readFor(Track::Invoiced, free(), true);
             in.saved.rows.pop_back();
         },
         t.lineChanged},
        {"deleting a purchase with another purchase's line in the copy",
         [&](Input& in) {
             in = readFor(Track::Invoiced, free(), true);
             // The opposite of the short copy: here the copy holds one row more than the purchase
             // has.
             in.saved.rows.push_back(read(Track::Invoiced, other).rows[0]);
         },
         t.lineChanged},
    };
    const auto run = [&](const Input& in) {
        return in.remove ? deletePurchase(dm->IBDatabase_ZELP, in.saved)
                         : savePurchase(dm->IBDatabase_ZELP, in.saved, in.edited, in.depo);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input in = readFor(Track::Invoiced, drawn(), false);
        c.spoil(in);
        // Taken after spoil, since some cases store further purchases there; taken earlier, those
        // would look like something the refused call had written.
        const books::BooksState before = books::booksState(db);
        const data::Outcome out = run(in);
        EXPECT_FALSE(out.written()) << "written: " << c.name;
        EXPECT_TRUE(texts(out).contains(c.text)) << c.name << ": " << texts(out).join("|").toStdString();
        EXPECT_EQ(books::booksState(db), before) << "stored: " << c.name;
    }
    EXPECT_EQ(db.scalar(QString("SELECT ADET FROM ALISKALEM WHERE RECORD_NO = %1").arg(otherLine)).toDouble(), 7);

    // A sound save: 4 of the first line (all that was drawn) and the second
    // at 3,00, from a copy naming another supplier, other goods and a VAT
    // rate of 150: the stored ones are booked.
    const int key = drawn();
    Input sound = readFor(Track::Invoiced, key, false);
    line(sound, 1, 2.5, 4);
    line(sound, 2, 3, 5);
    sound.saved.firma = 999999;
    sound.edited.lines.line(1).mal = 999999;
    sound.edited.lines.line(2).kdv = 150;
    // Read after drawn() has added its goods and just before the save, because the purchases of
    // all the cases above are still in stock.
    const double stockBefore = stock(1);
    const data::Outcome out = run(sound);
    ASSERT_TRUE(out.written()) << texts(out).join("|").toStdString();
    const double genel = db.scalar(QString("SELECT GENELTOPLAM FROM ALISFATURA WHERE RECORD_NO = %1").arg(key)).toDouble();
    EXPECT_NEAR(genel, (4 * 2.5 + 5 * 3) * 1.18, 1e-9);
    EXPECT_NEAR(db.scalar(QString("SELECT MEBLAG FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND RECORD_CODE = 65")
                              .arg(key)).toDouble(), genel, 1e-9);
    EXPECT_EQ(stock(1), stockBefore - 6);
}

// A warehouse deleted by another clerk while a quantity raised in the
// detail lands in it as the default warehouse: the save waits for the
// delete and is refused, no movement left in a warehouse that is gone.
TEST_F(PurchaseDetailTest, AWarehouseDeletedWhileAQuantityLandsInItIsNeverLeftWithIt)
{
    const int key = purchase(Track::Invoiced, {.lines = {{.adet = 10}}});
    // A warehouse of its own, apart from number 1 where the purchase's goods lie, so any row found
    // in it can only come from this save.
    const int depo3 = books::warehouse(db, {{"RECORD_ID", 3}, {"ADI", "YENİ DEPO"}});
    const SavedPurchase s = read(Track::Invoiced, key);
    PurchaseDocument edited = s.read;
    PurchaseLine& l = edited.lines.line(1);
    applyLineEdit(l, {l.fiyat, 12, 0, 0, 0, l.sarzNo, l.imal, l.sonKul});

    data::Outcome out;
    {
        // Lives in a block with just the save, so the helper is gone again before the checks below
        // read the database.
        testsupport::CardDeletedMeanwhile deleted(db.params(), QStringLiteral("DEPO"), depo3);
        out = savePurchase(dm->IBDatabase_ZELP, s, edited, depo3);
    }
    EXPECT_FALSE(out.written());
    EXPECT_TRUE(texts(out).contains(documents::kDepoBulunamadi)) << texts(out).join("|").toStdString();
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM DEPOISLEM WHERE DEPORECORDNO = %1").arg(depo3)), 0);
    // The line was to become 12; it stays at 10, so the refusal over the warehouse also undoes the
    // line's own change.
    EXPECT_EQ(db.scalar(QString("SELECT ADET FROM ALISKALEM WHERE RECORD_NO = %1").arg(lineKeys[0])).toDouble(), 10);
}
